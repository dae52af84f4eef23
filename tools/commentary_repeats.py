#!/usr/bin/env python3
"""Measures how often the commentary repeats itself over seeded bouts.

Fights bouts with `korvell-cli fight --seed S --rounds R` (seeds 1 to N, the default pairing or the
two fighters named) and
counts, over the lines of each bout's play-by-play, the lines that repeat an earlier line of the
same bout and those that repeat a line of the same round. Each repeat is traced back to the
group of templates it came from, so the groups that need more wordings show first.

    python3 tools/commentary_repeats.py [--cli PATH] [--home DIR] [--rounds R] [--bouts N]
                                        [--fighter1 ID] [--fighter2 ID]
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


def templates():
    """(group base, compiled pattern) for every variant of every group; placeholders match any
    text."""
    found = []
    for path in sorted(glob.glob(os.path.join(ROOT, "data", "commentary", "*.txt"))):
        base = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                heading = re.match(r"group (\d+)", line)
                if heading:
                    base = int(heading.group(1))
                elif line.startswith("- ") and base is not None:
                    pattern = re.escape(line[2:].rstrip("\n").strip('"'))
                    pattern = re.sub(r"\\\(\w+#?\\\)", ".*?", pattern)
                    found.append((base, re.compile("^" + pattern + "$")))
    return found


def group_of(line, known):
    for base, pattern in known:
        if pattern.match(line):
            return base
    return "other"


def play_by_play(text):
    """The lines of the bout, round by round: [(round, line)]."""
    body = text.split(DASHES + "\n" + DASHES)[0]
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
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "bin", "korvell-cli"))
    parser.add_argument("--home", default=None, help="program folder (default: a fresh one)")
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("--bouts", type=int, default=20)
    parser.add_argument("--fighter1", help="default: korvell-cli fight's default pairing")
    parser.add_argument("--fighter2")
    args = parser.parse_args()
    home = args.home or tempfile.mkdtemp(prefix="korvell-repeats-")
    known = templates()

    total = repeated = in_round = 0
    by_group = collections.Counter()
    for seed in range(1, args.bouts + 1):
        command = [args.cli, "--home", home, "fight", "--seed", str(seed), "--rounds",
                   str(args.rounds), "--quiet"]
        for option in ("fighter1", "fighter2"):
            if getattr(args, option):
                command += ["--" + option, getattr(args, option)]
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(run.stderr)
        with open(os.path.join(home, "Commentary.txt"), encoding="utf-8") as f:
            text = f.read().replace("\r\n", "\n")
        seen, this_round, current = set(), set(), 0
        for round_number, line in play_by_play(text):
            if round_number != current:
                current, this_round = round_number, set()
            total += 1
            if line in seen and not re.fullmatch(r"(One|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten)!", line):
                repeated += 1
                by_group[group_of(line, known)] += 1
                if line in this_round:
                    in_round += 1
            seen.add(line)
            this_round.add(line)

    print(f"{args.bouts} bouts of {args.rounds} rounds: {total} lines, {repeated} repeat an earlier "
          f"line of their bout ({100 * repeated / max(total, 1):.1f} %), {in_round} one of their "
          f"round")
    for group, count in by_group.most_common(12):
        print(f"  group {group}: {count}")


if __name__ == "__main__":
    main()
