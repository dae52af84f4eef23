#!/usr/bin/env python3
"""Measures how the commentary reads over seeded bouts: repeats, and whether it tells one story.

Fights bouts with `korvell-cli fight --seed S --rounds R` (seeds 1 to N, the default pairing or
the two fighters named, or every pairing of --pairings in turn) and reads each bout's
Commentary.txt. Every line is traced back to the group and variant of templates it came from, so
the figures below can be counted:

- repeats: lines that repeat an earlier line of the same bout, and of the same round;
- tempo after a hurt: lines that call the action quiet, cautious or slow said after a hurting
  punch or a knockdown in the same round;
- follow-up after a hurt: hurting punches whose next line follows them up (the puncher pressing,
  the hurt fighter holding, covering, backing off or steadying) rather than something else;
- damage stoppages: bouts stopped on a swelling, a cut or an injury, and how many of them told
  of that damage before the stoppage line;
- rounds with a closing verdict, of the rounds that ended at the bell;
- corner talk after the round's first action, and rounds with more than one corner line per
  fighter;
- crowd and arena colour: its share of all lines and how often two colour lines run together;
- distinct wordings of the most frequent events (names taken out), and the share of the last
  bout's lines already said in the bouts before it (a session, names taken out);
- long distinctive lines (a joke, a crowd anecdote: 70 characters or more, names taken out) and
  the share of bouts that have each, the most common first.

The lists of quiet and colour filler variants are read from commentary/pvt_commentary1.cpp, so
the tool and the program agree on them.

With --pool it fights nothing and reports instead, for each frequent event, how many distinct
wordings the text table of --data (default: the program's data/commentary) can produce: whole
wordings and composed lines in every combination of their pieces and punch names, each counted
once with and once after every second sentence that may follow it (n x (1 + m)).

    python3 tools/commentary_repeats.py [--cli PATH] [--home DIR] [--rounds R] [--bouts N]
                                        [--fighter1 ID] [--fighter2 ID] [--pairings A:B,C:D]
                                        [--show KIND]
    python3 tools/commentary_repeats.py --pool [--data DIR]
"""
import argparse
import collections
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DASHES = "-" * 80
COUNT_LINE = re.compile(r"(One|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten)!")

FILLER = 500
# A filler line put together from pieces: an opening now and then, a move, its purpose. Such a
# line is counted as group COMPOSED, with the variant of its move.
OPENINGS, COMPOSED, PURPOSES = 6740, 6760, 6800
# Composed punch lines: a miss is a lead-in and how it missed; a landed punch a verb (full or
# light), where it landed (by kind of punch) and what it did (full or light).
MISS_LEADS, MISS_OUTCOMES = 8100, 8140
FULL_VERBS, LIGHT_VERBS, TARGETS, FULL_EFFECTS, LIGHT_EFFECTS = 8200, 8230, 8260, 8360, 8390
# Landed punch groups by punch type: types 1 to 5 are full, 6 to 10 their lighter kinds.
LANDED = {1: 730, 2: 790, 3: 850, 4: 910, 5: 970, 6: 700, 7: 760, 8: 820, 9: 880, 10: 940}
HURT_GROUPS = {3700}
KNOCKDOWN_GROUPS = {4300}
FLASH_GROUPS = {10100}
FOLLOW_UP_GROUPS = {6100, 1900, 4500, 10120, 10130, 4430, 4470, 3900}
CORNER = 2400
VERDICT = 6200
SWELLING_LINES = {6300}
CUT_LINES = set(range(1130, 1600)) | {6400, 6410, 6420, 6430, 6440}
INJURY_LINES = {4600, 4620, 4640, 4660, 4680, 4700, 4720, 4740, 6500}
STOPPAGES = {5450: "swelling", 5500: "cut", 5530: "cut", 5550: "cut", 5570: "cut",
             5600: "injury", 5620: "injury", 5640: "injury", 5680: "injury", 5700: "injury",
             5720: "injury"}
# The lines that end a bout inside a round: knockouts, referee stoppages, disqualifications, three
# knockdowns, head-butt cuts.
OTHER_ENDINGS = {4400, 5400, 5740, 5760, 5800, 5830, 5860}
FREQUENT = {"landed punches": set(LANDED.values()) | {FULL_VERBS, LIGHT_VERBS},
            "misses": {1800, MISS_LEADS},
            "exchanges": {2050}, "movement": {100, 200, 300, 3300}, "clinches": {400, 3500},
            "filler": {FILLER, COMPOSED}, "ring position": {4050, 4150}}


def variant_set(name):
    """The variant numbers of a VariantSet constant in the action commentary's source."""
    with open(os.path.join(ROOT, "commentary", "pvt_commentary1.cpp"), encoding="utf-8") as f:
        source = f.read()
    found = re.search(r"VariantSet " + name + r"\s*=\s*\{([^}]*)\}", source)
    return {int(v) for v in re.findall(r"\d+", found.group(1))} if found else set()


def templates():
    """(group base, variant, compiled pattern) for every variant of every group; placeholders
    match any text. Longer templates first, so that a line is not taken for a shorter one that
    it starts with."""
    found = []
    for path in sorted(glob.glob(os.path.join(ROOT, "data", "commentary", "*.txt"))):
        base = None
        variant = 0
        with open(path, encoding="utf-8") as f:
            for line in f:
                heading = re.match(r"group (\d+)", line)
                if heading:
                    base, variant = int(heading.group(1)), 0
                elif line.startswith("- ") and base is not None:
                    variant += 1
                    text = line[2:].rstrip("\n").strip('"')
                    pattern = re.escape(text)
                    pattern = re.sub(r"\\\(\w+(?:\\#)?\\\)", ".*?", pattern)
                    found.append((len(text), base, variant, re.compile("^" + pattern + "$")))
    found.sort(key=lambda t: -t[0])
    return [(base, variant, pattern) for _, base, variant, pattern in found]


# Groups of second sentences that may follow a line of another group.
TAILS = {7100, 7200, 7300, 7400, 7500, 7600, 7700, 6830}


class Classifier:
    """The group and variant of the template a line starts with ("other", 0 for none)."""

    def __init__(self):
        known = templates()
        self.known = [t for t in known if t[0] not in TAILS]
        self.tails = [re.compile("^(.*) " + p.pattern[1:].lstrip("\\ ").lstrip())
                      for base, _, p in known if base in TAILS]

        def pieces(group):
            return "(?:" + "|".join(p.pattern[1:-1] for b, _, p in known if b == group) + ")"
        self.composed = [(v, re.compile("^" + pieces(OPENINGS) + "?" + p.pattern[1:-1] +
                                        pieces(PURPOSES) + "$"))
                         for b, v, p in known if b == COMPOSED]
        # Composed punch lines, counted as the group and variant of their first piece.
        targets = "(?:" + "|".join(pieces(TARGETS + 20 * kind)[3:-1] for kind in range(5)) + ")"
        self.punches = [(b, v, re.compile("^" + p.pattern[1:-1] + rest + "$"))
                        for b, v, p in known
                        for rest in {MISS_LEADS: [pieces(MISS_OUTCOMES)],
                                     FULL_VERBS: [targets + pieces(FULL_EFFECTS)],
                                     LIGHT_VERBS: [targets + pieces(LIGHT_EFFECTS)]}.get(b, [])]
        # Templates that end with a space open a line another template finishes (a stoppage's
        # first part, a prefix): such a line is counted as the group of its first part.
        self.openers = [(b, v, re.compile(p.pattern[:-1])) for b, v, p in self.known
                        if p.pattern.endswith("\\ $")]
        self.cache = {}
        self.whole = set()  # lines that are one template, with no second sentence or pieces

    def __call__(self, line):
        if line not in self.cache:
            self.cache[line] = ("other", 0)
            for text in [line] + [m.group(1) for t in self.tails for m in [t.match(line)] if m]:
                found = next(((b, v) for b, v, p in self.known if p.match(text)), None) or \
                    next(((b, v) for b, v, p in self.punches if p.match(text)), None)
                if found:
                    self.cache[line] = found
                    if text == line:
                        self.whole.add(line)
                    break
            else:
                move = next((v for v, p in self.composed if p.match(line)), None)
                opener = next(((b, v) for b, v, p in self.openers if p.match(line)), None)
                if move:
                    self.cache[line] = (COMPOSED, move)
                elif opener:
                    self.cache[line] = opener
        return self.cache[line]




def group_sizes(data):
    """The number of variants of every group, and the single texts, of a data directory."""
    sizes, singles = collections.Counter(), {}
    for path in sorted(glob.glob(os.path.join(data, "*.txt"))):
        base = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                heading = re.match(r"group (\d+)", line)
                single = re.match(r"(\d+): (.*)$", line)
                if heading:
                    base = int(heading.group(1))
                    sizes[base] += 0
                elif line.startswith("- ") and base is not None:
                    sizes[base] += 1
                elif single:
                    singles[int(single.group(1))] = single.group(2).strip()
    return sizes, singles


def head_punch_outcomes():
    """Variants of how a miss missed that only a jab, a hook or a cross can have."""
    with open(os.path.join(ROOT, "commentary", "pvt_commentary1.cpp"), encoding="utf-8") as f:
        source = f.read()
    return {int(i) - MISS_OUTCOMES for i in re.findall(r"\{(\d+), PieceClaim::HeadPunch\}", source)}


def pool(data):
    """Distinct wordings the table can produce for each frequent event."""
    n, singles = group_sizes(data)
    # The names "(punch)" reads for each kind of punch (a combination has two).
    names = {1: [3801], 2: [3802], 3: [3803], 4: [3804, 3805], 5: [3806]}
    names = {kind: [singles.get(i, str(i)) for i in ids] for kind, ids in names.items()}
    landed = 0
    for punch, base in LANDED.items():
        kind, full = (punch - 1) % 5 + 1, punch <= 5
        verbs, effects = (FULL_VERBS, FULL_EFFECTS) if full else (LIGHT_VERBS, LIGHT_EFFECTS)
        composed = n[verbs] * len(names[kind]) * n[TARGETS + 20 * (kind - 1)] * n[effects]
        landed += n[base] * (1 + n[7100 if full else 7200]) + composed
    head_only = {k for k in head_punch_outcomes() if k <= n[MISS_OUTCOMES]}
    composed = sum(n[MISS_LEADS] * (n[MISS_OUTCOMES] - (0 if kind <= 3 else len(head_only)))
                   for kind, spelled in names.items() for _ in spelled)
    misses = (n[1800] + composed) * (1 + n[7300])
    movement = n[100] * (1 + n[7400]) + n[200] * (1 + n[7500]) + \
        (n[300] + n[3300]) * (1 + n[7600])
    clinches = (n[400] + n[3500]) * (1 + n[7700])
    return {"landed punches": landed, "misses": misses, "movement": movement,
            "clinches": clinches}


def play_by_play(text):
    """The lines of the bout, round by round: [(round, line)], and the result block."""
    body, _, result = text.partition(DASHES + "\r\n" + DASHES if "\r\n" in text else
                                     DASHES + "\n" + DASHES)
    lines = []
    round_number = 0
    for raw in body.splitlines():
        line = raw.strip()
        if not line or line.startswith("-----"):
            continue
        header = re.match(r"ROUND (\d+)$", line)
        if header:
            round_number = int(header.group(1))
        elif round_number:
            lines.append((round_number, line))
    return lines, result


def without_names(line, names):
    return re.sub(r"\b(" + "|".join(map(re.escape, names)) + r")\b", "#", line) if names else line


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "bin", "korvell-cli"))
    parser.add_argument("--home", default=None, help="program folder (default: a fresh one)")
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--bouts", type=int, default=20)
    parser.add_argument("--fighter1", help="default: korvell-cli fight's default pairing")
    parser.add_argument("--fighter2")
    parser.add_argument("--pairings", help="A:B,C:D,... fought in turn, seed after seed")
    parser.add_argument("--show",
                        help="print the passages of one kind: hurt, unfollowed, verdicts, swelling, "
                             "close, long, repeats")
    parser.add_argument("--pool", action="store_true",
                        help="report the distinct wordings the text table can produce")
    parser.add_argument("--data", default=os.path.join(ROOT, "data", "commentary"),
                        help="the text table's folder for --pool")
    args = parser.parse_args()
    if args.pool:
        for event, size in pool(args.data).items():
            print(f"wordings the table can produce, {event}: {size:,}")
        return
    home = args.home or tempfile.mkdtemp(prefix="korvell-repeats-")
    classify = Classifier()
    quiet = variant_set("kFillerQuiet")
    colour = variant_set("kFillerColour")
    pairings = [p.split(":") for p in args.pairings.split(",")] if args.pairings else \
        [(args.fighter1, args.fighter2)]

    total = repeated = in_round = 0
    by_group = collections.Counter()
    hurts = followed = tempo_after_hurt = 0
    stoppages = collections.Counter()
    stoppages_told = collections.Counter()
    bell_rounds = verdict_rounds = 0
    corner_lines = corner_late = corner_crowded = 0
    colour_lines = colour_runs = 0
    wordings = collections.defaultdict(set)
    said = collections.Counter()  # lines of each frequent event
    long_lines = collections.Counter()  # bouts in which each long line was said
    session = set()
    last_share = None
    late_shares = []  # the same share for each bout of the session's last quarter
    for seed in range(1, args.bouts + 1):
        fighter1, fighter2 = pairings[(seed - 1) % len(pairings)]
        command = [args.cli, "--home", home, "fight", "--seed", str(seed), "--rounds",
                   str(args.rounds), "--quiet"]
        if fighter1:
            command += ["--fighter1", fighter1, "--fighter2", fighter2]
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(run.stderr)
        with open(os.path.join(home, "Commentary.txt"), encoding="utf-8") as f:
            text = f.read()
        header = re.findall(r"^\s*(\S.*?) VS\. (.*?)\s*$", text, re.M)[0]
        names = {w.strip('"').title() for full in header for w in full.split()
                 if len(w.strip('"')) > 2}
        lines, _ = play_by_play(text)
        rounds = {r for r, _ in lines}
        last_round = max(rounds) if rounds else 0
        kinds = [classify(line) for _, line in lines]

        seen, this_round, current = set(), set(), 0
        hurt_in_round = False
        start_of_round = 0
        corners_by_round = collections.Counter()
        stopped_on = None
        for i, ((round_number, line), (group, variant)) in enumerate(zip(lines, kinds)):
            if round_number != current:
                current, this_round, hurt_in_round, start_of_round = round_number, set(), False, i
            total += 1
            if line in seen and not COUNT_LINE.fullmatch(line):
                repeated += 1
                by_group[group] += 1
                if line in this_round:
                    in_round += 1
            seen.add(line)
            this_round.add(line)
            for event, groups in FREQUENT.items():
                if group in groups:
                    wordings[event].add(without_names(line, names))
                    said[event] += 1
            if group in HURT_GROUPS | KNOCKDOWN_GROUPS | FLASH_GROUPS:
                hurt_in_round = True
            if group in HURT_GROUPS:
                hurts += 1
                after = kinds[i + 1][0] if i + 1 < len(kinds) and \
                    lines[i + 1][0] == round_number else None
                if after in FOLLOW_UP_GROUPS or after in KNOCKDOWN_GROUPS:
                    followed += 1
                if args.show == "hurt" and after in FOLLOW_UP_GROUPS:
                    print(f"seed {seed}, round {round_number}:\n  {line}\n  {lines[i + 1][1]}\n")
                if args.show == "unfollowed" and after not in FOLLOW_UP_GROUPS | KNOCKDOWN_GROUPS:
                    following = lines[i + 1][1] if i + 1 < len(lines) else "(end)"
                    print(f"seed {seed}, round {round_number}:\n  {line}\n  {following}\n")
            # A quiet filler line, or a round closed as a quiet one (group 5950).
            if hurt_in_round and ((group == FILLER and variant in quiet) or group == 5950):
                tempo_after_hurt += 1
            if group == FILLER and variant in colour:
                colour_lines += 1
                if i > 0 and kinds[i - 1][0] == FILLER and kinds[i - 1][1] in colour:
                    colour_runs += 1
            if group == CORNER:
                corner_lines += 1
                corners_by_round[round_number] += 1
                earlier = kinds[start_of_round + 1:i]
                if any(g != CORNER for g, _ in earlier):
                    corner_late += 1
            if group in STOPPAGES:
                stopped_on = (STOPPAGES[group], i)
        corner_crowded += sum(1 for n in corners_by_round.values() if n > 2)
        stopped_round = lines[stopped_on[1]][0] if stopped_on else None
        # A bout that ended inside its last round: a knockout, or any stoppage line.
        ended_early = stopped_on is not None or any(
            g in OTHER_ENDINGS for g, _ in kinds[-6:])
        for r in rounds:
            if ended_early and r == last_round:
                continue
            bell_rounds += 1
            if any(g == VERDICT for (rr, _), (g, _) in zip(lines, kinds) if rr == r):
                verdict_rounds += 1
            elif args.show == "verdicts":
                print(f"seed {seed}, round {r} has no verdict:\n  " +
                      "\n  ".join(line for rr, line in lines if rr == r)[-600:] + "\n")
        if stopped_on:
            kind, at = stopped_on
            stoppages[kind] += 1
            damage = {"swelling": SWELLING_LINES, "cut": CUT_LINES, "injury": INJURY_LINES}[kind]
            if any(g in damage for g, _ in kinds[:at]):
                stoppages_told[kind] += 1
            if args.show == "swelling" and kind == "swelling":
                told = [line for (r, line), (g, _) in zip(lines, kinds) if g in damage]
                print(f"seed {seed} (round {stopped_round}):\n  " + "\n  ".join(told) +
                      "\n  " + lines[at][1] + "\n")
        if args.show == "close":
            for i, (g, _) in enumerate(kinds):
                if g == VERDICT:
                    print(f"seed {seed}:\n  " + "\n  ".join(l for _, l in lines[i - 1:i + 3]) +
                          "\n")
                    break
        bout = {without_names(line, names) for _, line in lines if not COUNT_LINE.fullmatch(line)}
        # Whole lines of one template, not a punch's line with a second sentence.
        long_lines.update(without_names(line, names) for (_, line), (group, _) in zip(lines, kinds)
                          if len(without_names(line, names)) >= 70 and line in classify.whole and
                          group in (FILLER, 1900, 4000, 4050, 4150))
        if seed > 1 and 4 * seed > 3 * args.bouts:
            late_shares.append(len(bout & session) / max(len(bout), 1))
        if seed == args.bouts and seed > 1:
            last_share = len(bout & session) / max(len(bout), 1)
            seen_by_group = collections.Counter(
                group for (_, line), (group, _) in zip(lines, kinds)
                if without_names(line, names) in session)
            lines_by_group = collections.Counter(group for group, _ in kinds)
        session |= bout

    print(f"{args.bouts} bouts of {args.rounds} rounds: {total} lines, {repeated} repeat an earlier "
          f"line of their bout ({100 * repeated / max(total, 1):.1f} %), {in_round} one of their "
          f"round")
    for group, count in by_group.most_common(8):
        print(f"  group {group}: {count}")
    print(f"tempo lines after a hurt or knockdown in the round: {tempo_after_hurt}")
    print(f"hurting punches followed up by the next line: {followed} of {hurts}")
    for kind in ("swelling", "cut", "injury"):
        print(f"{kind} stoppages with an earlier line about the damage: "
              f"{stoppages_told[kind]} of {stoppages[kind]}")
    print(f"rounds ended at the bell with a closing verdict: {verdict_rounds} of {bell_rounds}")
    print(f"corner lines: {corner_lines}, after the round's first action: {corner_late}; "
          f"rounds with more than two: {corner_crowded}")
    print(f"crowd and arena colour: {colour_lines} lines ({100 * colour_lines / max(total, 1):.1f} "
          f"%), {colour_runs} straight after another")
    for event, found in wordings.items():
        print(f"distinct wordings, {event}: {len(found)} in {said[event]} lines")
    if long_lines:
        shares = [(n, line) for line, n in long_lines.items()]
        shares.sort(reverse=True)
        over = sum(1 for n, _ in shares if 4 * n > args.bouts)
        print(f"long distinctive lines: {len(shares)}, in more than a quarter of bouts: {over}; "
              f"the most common in {100 * shares[0][0] / args.bouts:.0f} % of bouts")
        if args.show == "long":
            for n, line in shares[:10]:
                print(f"  {100 * n / args.bouts:3.0f} %  {line}")
    if last_share is not None:
        print(f"lines of bout {args.bouts} already said in the bouts before it: "
              f"{100 * last_share:.0f} %; in the last quarter of the session's bouts on average "
              f"{100 * sum(late_shares) / len(late_shares):.0f} %")
        if args.show == "repeats":
            for group, n in seen_by_group.most_common(12):
                print(f"  group {group}: {n} of {lines_by_group[group]} already said")


if __name__ == "__main__":
    main()
