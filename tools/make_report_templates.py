#!/usr/bin/env python3
"""Writes the report templates of data/reports/ (our own design).

A template is a little-endian 32-bit kind (20: A4 with one-inch margins; 23: followed by six
32-bit twip values, the left, top, right and bottom margins, the page height and width) and then
the document as Qt rich text, UTF-8. The program fills the placeholders ("(Location)" ...) and
the numbered fields: the table cells left empty here, counted from 1 in document order.

Run from the project folder:  python3 tools/make_report_templates.py
"""

import struct
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "data" / "reports"

INK = "#1b2530"
BAND = "#14283e"
GOLD = "#c9a227"
RULE = "#9aa7b4"

# A4 with half-inch side margins, for the wide results lists.
WIDE = (720, 1080, 720, 1080, 16837, 11906)
# A4 across (landscape), for the lists with many columns.
ACROSS = (1080, 1080, 1080, 1080, 11906, 16837)


def header(layout=None):
    if layout is None:
        return struct.pack("<I", 20)
    return struct.pack("<I6i", 23, *layout)


def band(title, *subtitles):
    """The heading band across the top of every report, a line for each subtitle."""
    sub = "".join(f'<p style="color:#ffffff; font-size:11pt; margin-top:2px;">{subtitle}</p>'
                  for subtitle in subtitles)
    return (f'<table width="100%" cellpadding="10" cellspacing="0" '
            f'style="background-color:{BAND};"><tr><td>'
            f'<p style="color:#ffe42b; font-size:20pt; font-weight:bold;">{title}</p>{sub}'
            f'</td></tr></table>'
            f'<p style="background-color:{GOLD}; font-size:3pt;">&nbsp;</p>')


def page(body):
    return (f'<html><body style="font-family:\'DejaVu Sans\'; font-size:10pt; color:{INK};">'
            f'{body}'
            f'<p style="color:{RULE}; font-size:8pt; margin-top:18px;">Printed by Korvell 2001'
            f'</p></body></html>')


def results_block():
    """Where the results of a card, a tournament or a schedule go, as a table a bout a line."""
    return '<p>(Results)</p>'


def list_report(title, placeholder, columns, subject=None, font="9pt"):
    """A list as a table: a heading per column (a number column right-aligned, marked "#"; a
    width in percent after a "|"), then one row whose single cell holds the placeholder. The
    program gives each line of the list a row of its own, a tab-separated field to a column,
    aligned as its heading."""
    heads = ""
    for column in columns:
        name, _, width = column.partition("|")
        attributes = (' align="right"' if name.startswith("#") else "") + (
            f' width="{width}%"' if width else "")
        heads += (f'<td{attributes} style="font-weight:bold; color:#ffffff; '
                  f'background-color:{BAND};">{name.lstrip("#")}</td>')
    subtitles = ([subject] if subject else []) + ["(Today’s Date)"]
    return page(band(title, *subtitles) +
                f'<table width="100%" cellpadding="3" cellspacing="0" border="1" '
                f'style="border-color:{RULE}; font-size:{font}; margin-top:10px;"><tr>{heads}</tr>'
                f'<tr><td colspan="{len(columns)}">{placeholder}</td></tr></table>')


def bracket(fighters):
    """The names of a bracket: each level's fighters in one table, the champion last."""
    body = ""
    level = fighters
    titles = {16: "First round", 8: "Quarter-finals", 4: "Semi-finals", 2: "Final"}
    while level >= 2:
        cells = "".join(
            f'<tr><td width="8%" style="color:{RULE};">{n + 1}</td><td></td></tr>'
            for n in range(level))
        body += (f'<p style="font-weight:bold; color:#3b4a5a; margin-top:8px;">'
                 f'{titles[level]}</p>'
                 f'<table width="100%" cellpadding="3" cellspacing="0" border="1" '
                 f'style="border-color:{RULE}; margin-bottom:6px;">{cells}</table>')
        level //= 2
    body += ('<p style="font-weight:bold; color:#3b4a5a; margin-top:8px;">Champion</p>'
             '<table width="100%" cellpadding="4" cellspacing="0" border="1" '
             f'style="border-color:{GOLD};"><tr><td width="8%" style="color:{GOLD};">'
             '&#9733;</td><td style="font-weight:bold;"></td></tr></table>')
    return body


def tournament(fighters):
    return page(band("(TournamentName)", "(Location) &#8226; (Date)") +
                '<p style="font-size:13pt; font-weight:bold; margin-top:10px;">'
                'Champion: (Decision)</p>' + bracket(fighters) +
                '<p style="font-size:12pt; font-weight:bold; margin-top:14px;">Every bout</p>' +
                results_block())


# The rows of a bout's statistics on the result sheet, each with a field for either fighter:
# the tale of the tape as the bout ended, the bout's punches and damage, then both careers
# after the bout. The program fills them in this order (reports/reports.cpp).
FIGHT_STATISTICS = [
    "Control factor", "Hitting power", "Endurance", "Defense", "Punching", "Counterpunching",
    "Chin vs knockdown", "Chin vs knockout", "Recovery",
    "Jabs landed", "Hooks landed", "Crosses landed", "Combinations landed", "Uppercuts landed",
    "Punching accuracy", "Knockdowns scored", "Cuts suffered", "Points deducted",
    "Record", "Winning percentage", "Knockouts", "Technical knockouts", "KO / TKO percentage",
    "Performance rating", "Knockdowns for", "Knockdowns against", "Career accuracy",
    "Opponents' accuracy", "Cuts", "Opponents' cuts", "Total rounds",
]


def labelled(rows, width="30%"):
    """A table of label and one field."""
    cells = "".join(f'<tr><td width="{width}" style="font-weight:bold; color:#3b4a5a;">{label}'
                    f'</td><td></td></tr>' for label in rows)
    return (f'<table width="100%" cellpadding="3" cellspacing="0" border="1" '
            f'style="border-color:{RULE}; margin-bottom:12px;">{cells}</table>')


def score_card(judge):
    """One judge's card: the round numbers, then each fighter's scores and total."""
    rounds = "".join('<td align="center"></td>' for _ in range(15))
    scores = "".join('<td align="center"></td>' for _ in range(15))
    head = (f'<tr><td width="16%" style="font-weight:bold; color:#3b4a5a;">Round</td>{rounds}'
            '<td align="center" style="font-weight:bold; color:#3b4a5a;">Total</td></tr>')
    rows = "".join(f'<tr><td style="font-weight:bold;">{name}</td>{scores}'
                   '<td align="center" style="font-weight:bold;"></td></tr>'
                   for name in ("(FtrA)", "(FtrB)"))
    return (f'<p style="font-weight:bold; color:#3b4a5a; margin-top:6px;">Judge {judge}</p>'
            f'<table width="100%" cellpadding="2" cellspacing="0" border="1" '
            f'style="border-color:{RULE}; font-size:8pt; margin-bottom:8px;">{head}{rows}</table>')


def fight_results():
    statistics = "".join(
        f'<tr><td width="40%" style="color:#3b4a5a;">{label}</td>'
        '<td align="right"></td><td align="right"></td></tr>' for label in FIGHT_STATISTICS)
    return page(
        band("Fight Results") +
        labelled(["Location", "Date", "Decision"], "18%") +
        '<p style="font-size:12pt; font-weight:bold; margin-top:10px;">Tale of the tape</p>'
        f'<table width="100%" cellpadding="2" cellspacing="0" border="1" '
        f'style="border-color:{RULE}; font-size:9pt; margin-bottom:12px;">'
        '<tr><td style="font-weight:bold; color:#ffffff; background-color:#14283e;">Statistic</td>'
        '<td align="right" style="font-weight:bold; color:#ffffff; background-color:#14283e;">'
        '(FtrA)</td><td align="right" style="font-weight:bold; color:#ffffff; '
        f'background-color:#14283e;">(FtrB)</td></tr>{statistics}</table>'
        # The cards start a page of their own, so that none is parted from its heading.
        '<p style="font-size:12pt; font-weight:bold; page-break-before:always;">Score cards</p>' +
        labelled(["Printed", "Judge 1", "Judge 2", "Judge 3"], "18%") +
        "".join(score_card(j) for j in (1, 2, 3)) +
        # The program puts a table of the rounds fought in place of "(Rounds)".
        '<p style="font-size:12pt; font-weight:bold; margin-top:10px;">Round by round</p>'
        '<p>(Rounds)</p>'
        f'<p style="color:{RULE}; font-size:8pt;">Power: hooks, crosses, combinations and '
        'uppercuts. KDs: knockdowns scored. Pts: punch points of the round.</p>')


def commentary():
    return page(
        band("Commentary") + labelled(["Printed", "Bout", "Location", "Date"], "18%") +
        '<table width="100%" cellpadding="6" cellspacing="0" style="margin-top:10px;">'
        '<tr><td style="font-size:9pt;"></td></tr></table>')


# The fields of a fighter's record card in the order the program fills them
# (reports/reports.cpp): name; four coded attributes; the ratings; style and fouling; the
# punch shares; the career.
RECORD_SECTIONS = [
    ("Fighter", ["Name", "Handedness", "Career", "Heritage", "Sex"]),
    ("Ratings", ["Control vs boxer", "Control vs slugger", "Hitting power", "Chin vs knockdown",
                 "Chin vs knockout", "Recovery", "Resistance to cuts", "Absorb punishment",
                 "Killer instinct", "Aggressiveness", "Endurance", "Defense", "Fast starter",
                 "Fight on ropes", "Punching", "Counterpunching", "Punches missed", "Clinching",
                 "Conditioning", "Intellect", "Proficiency", "Fight inside", "Fight outside",
                 "Cover up", "Go for knockout", "Drawing power", "Style", "Fouls"]),
    ("Punches (2 pt / 3 pt)", ["Jabs 2 pt", "Jabs 3 pt", "Hooks 2 pt", "Hooks 3 pt",
                               "Crosses 2 pt", "Crosses 3 pt", "Combinations 2 pt",
                               "Combinations 3 pt", "Uppercuts 2 pt", "Uppercuts 3 pt"]),
    ("Career", ["Won", "Lost", "Drawn", "Knockouts", "TKOs", "Knockdowns for",
                "Knockdowns against", "Cuts", "Opponents' cuts", "Total rounds",
                "Winning percentage", "KO / TKO percentage", "Punching accuracy",
                "Opponents' accuracy", "Performance rating", "Overall rating",
                "Average rounds"]),
    ("Corner", ["Trainer", "Cut man"]),
]


def fighter_record():
    body = band("Fighter Record")
    for title, rows in RECORD_SECTIONS:
        # The first two sections fill the first page; the punches start the second.
        brk = " page-break-before:always;" if title.startswith("Punches") else ""
        body += (f'<p style="font-size:11pt; font-weight:bold; margin-top:8px;{brk}">{title}</p>' +
                 labelled(rows, "40%"))
    body += ('<p style="font-size:11pt; font-weight:bold; margin-top:8px;">Bouts</p>'
             '<p>(Results)</p>')
    return page(body)


TEMPLATES = {
    "fighter-record": (None, fighter_record()),
    "fight-results": (None, fight_results()),
    "commentary": (None, commentary()),
    "announcers": (None, list_report("Announcers", "(Announcers)", ["Name|60", "Status"])),
    "cornermen": (ACROSS, list_report("Corner Men", "(Cornermen)", [
        "Name|22", "Specialty|18", "#Discipline|8", "#Motivate|8", "#Strategy|8", "#Cuts|6",
        "#Swelling|8", "#Offense|7", "#Defense|7", "#Overall"])),
    "judges": (None, list_report("Judges", "(Judges)", ["Name|45", "Bias"])),
    "referees": (None, list_report("Referees", "(Referees)",
                                    ["Name|40", "Fouls", "Stoppage", "#Judgement"])),
    "locations": (None, list_report("Locations", "(Locations)",
                                      ["Arena|32", "City|20", "Country|18", "#Price index",
                                       "#Site rating"])),
    "groups": (None, list_report("Groups", "(Groups)", ["Group"])),
    "titles": (None, list_report("Titles", "(Titles)", ["Title"])),
    # "(Division)": the division and group ranked (its line left out when not given).
    "rankings": (None, list_report("Rankings", "(Rankings)",
                                    ["#Rank|7", "#Points|9", "Fighter|31", "#Rating|9",
                                     "Style|20", "Titles"], "(Division)")),
    "fight-card-results": (WIDE, page(
        band("(FightCardName)", "(Location) &#8226; (Date)") +
        '<p style="font-size:12pt; font-weight:bold; margin-top:10px;">Results</p>' +
        results_block())),
    "tournament-4": (WIDE, tournament(4)),
    "tournament-8": (WIDE, tournament(8)),
    "tournament-16": (WIDE, tournament(16)),
    "scheduler-results": (WIDE, page(
        band("(ScheduleName)") +
        '<p style="font-size:12pt; font-weight:bold; margin-top:10px;">Summary</p>'
        '<p style="font-family:\'DejaVu Sans Mono\'; font-size:9pt;">(Summary)</p>'
        '<p style="font-size:12pt; font-weight:bold; margin-top:14px;">Every bout</p>' +
        results_block())),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (layout, html) in TEMPLATES.items():
        (OUT / f"{name}.template").write_bytes(header(layout) + html.encode("utf-8"))
    print(f"wrote {len(TEMPLATES)} templates to {OUT}")


if __name__ == "__main__":
    main()
