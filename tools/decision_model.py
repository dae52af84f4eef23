#!/usr/bin/env python3
"""How the judges' table turns a mix of round margins into unanimous, split and majority
decisions, apart from the engine.

A bout is 12 independent rounds between two level fighters: each round goes to either man with
even odds and is won by a margin of points drawn from a mix, and three impartial judges score it
by the ten-point table (a margin of 1-5 on each judge's own roll: 10-9 for the winner half the
time, for the loser three times in ten, 10-10 twice; 21-23 and 26-27 on a roll between two
scores; the rest the same on every card). Knockdowns, stoppages and biased judges are left out.

  decision_model.py MIX           one mix, e.g. "0=0.02 1-5=0.25 6-20=0.6 21-23=0.08 24-25=0.03
                                  26-27=0.01 28+=0.01" (shares of rounds, summing to 1)
  decision_model.py --search [N]  N random mixes that keep the round figures inside their bands
                                  (10-9 at least 80 %, 10-8 at most 10 %, 10-10 at most 8 %) and
                                  give split decisions of 10 % or more, lowest majority first

The shares printed are of decisions with a winner; draws are of all bouts.
"""

import random
import sys

BUCKETS = ["0", "1-5", "6-20", "21-23", "24-25", "26-27", "28+"]
ROUNDS = 12


def judge_margin(bucket, rng):
    """The card's margin for the round's winner (negative: the loser took the round)."""
    if bucket == "0":
        return 0
    if bucket == "1-5":
        roll = rng.randint(1, 100)
        return 1 if roll <= 50 else -1 if roll <= 80 else 0
    if bucket == "6-20":
        return 1
    if bucket == "21-23":
        return 2 if rng.randint(1, 100) <= 50 else 1
    if bucket == "24-25":
        return 2
    if bucket == "26-27":
        return 3 if rng.randint(1, 100) <= 50 else 2
    return 3


def fight(mix, bouts, seed):
    rng = random.Random(seed)
    weights = [mix.get(b, 0.0) for b in BUCKETS]
    counts = {"unanimous": 0, "split": 0, "majority": 0, "draw": 0}
    for _ in range(bouts):
        cards = [0, 0, 0]
        for _ in range(ROUNDS):
            side = 1 if rng.random() < 0.5 else -1
            bucket = rng.choices(BUCKETS, weights)[0]
            for j in range(3):
                cards[j] += side * judge_margin(bucket, rng)
        ones = sum(c > 0 for c in cards)
        twos = sum(c < 0 for c in cards)
        high, low = max(ones, twos), min(ones, twos)
        if high == 3:
            counts["unanimous"] += 1
        elif high == 2:
            counts["split" if low == 1 else "majority"] += 1
        else:
            counts["draw"] += 1
    decisions = bouts - counts["draw"]
    shares = {k: 100.0 * v / max(decisions, 1) for k, v in counts.items() if k != "draw"}
    shares["draw"] = 100.0 * counts["draw"] / bouts
    return shares


def round_scores(mix):
    """Shares of judges' round scores 10-10, 10-9, 10-8 and 10-7 the mix gives."""
    g = mix.get
    even = g("0", 0) + 0.2 * g("1-5", 0)
    one = 0.8 * g("1-5", 0) + g("6-20", 0) + 0.5 * g("21-23", 0)
    two = 0.5 * g("21-23", 0) + g("24-25", 0) + 0.5 * g("26-27", 0)
    three = 0.5 * g("26-27", 0) + g("28+", 0)
    return even, one, two, three


def describe(mix, shares):
    even, one, two, three = round_scores(mix)
    rounds = " ".join("%s=%.3f" % (b, mix.get(b, 0)) for b in BUCKETS)
    print("%s | cards 10-10 %.1f %%, 10-9 %.1f %%, 10-8 %.1f %%, 10-7 %.1f %% | unanimous %.1f %%, "
          "split %.1f %%, majority %.1f %%, draws %.1f %%"
          % (rounds, 100 * even, 100 * one, 100 * two, 100 * three, shares["unanimous"],
             shares["split"], shares["majority"], shares["draw"]))


def search(count):
    rng = random.Random(11)
    found = []
    for attempt in range(count):
        mix = {"0": rng.uniform(0, 0.05), "1-5": rng.uniform(0.18, 0.35),
               "21-23": rng.uniform(0, 0.12), "24-25": rng.uniform(0, 0.06),
               "26-27": rng.uniform(0, 0.08), "28+": rng.uniform(0, 0.08)}
        mix["6-20"] = 1 - sum(mix.values())
        if mix["6-20"] < 0:
            continue
        even, one, two, _ = round_scores(mix)
        if even > 0.08 or two > 0.10 or one < 0.80:
            continue
        shares = fight(mix, 4000, attempt)
        if shares["split"] >= 10:
            found.append((shares["majority"], mix, shares))
    found.sort(key=lambda f: f[0])
    for _, mix, shares in found[:10]:
        describe(mix, shares)
    print("%d mixes kept the round figures in band with split decisions of 10 %% or more" %
          len(found))


def main(args):
    if args and args[0] == "--search":
        search(int(args[1]) if len(args) > 1 else 500)
        return
    if not args:
        print(__doc__)
        sys.exit(2)
    mix = {}
    for item in args:
        bucket, _, share = item.partition("=")
        if bucket not in BUCKETS:
            sys.exit("decision_model.py: unknown margin '%s' (one of %s)" %
                     (bucket, ", ".join(BUCKETS)))
        mix[bucket] = float(share)
    if abs(sum(mix.values()) - 1) > 1e-6:
        sys.exit("decision_model.py: the shares add up to %.3f, not 1" % sum(mix.values()))
    describe(mix, fight(mix, 20000, 1))


if __name__ == "__main__":
    main(sys.argv[1:])
