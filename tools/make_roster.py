#!/usr/bin/env python3
"""Writes the seed roster under data/roster/ (groups, titles, fighters and the other records).

The JSON files it writes are the source a person edits; this script only produced their first
version. It is deterministic (a fixed seed, fixed name pools, sorted output), so running it again
reproduces the same files and overwrites hand edits made since. Every name here is invented.

Usage: python3 tools/make_roster.py [output folder, default data/roster]

How a fighter is made: each fighter gets a quality q in 0..1 from his place in the division
(champion highest, unranked lowest) plus a little noise; the ratings follow q, the style
(0 boxer, 1 slugger, 2 either) and the weight (heavier divisions hit harder, lighter ones throw
more and last longer). The career record is then drawn to fit: better fighters have more wins,
harder hitters more wins inside the distance, weaker chins more knockdowns against, better
defense a lower opponents' accuracy. Lower is better for ChinVsKnockdown, ChinVsKnockout,
Recovery, ResistanceToCuts, AbsorbPunishment, Defense, FastStarter and FightOnRopes.

Heritage 0..3 follows the origin of the name: 0 European or Anglo, 1 African, 2 Asian,
3 Hispanic. Officials use Era 0 for retired and 1 for active; locations Era 0 for modern
venues and 1 for classic ones.
"""

import datetime
import json
import random
import sys
from pathlib import Path

FORMAT = "korvell-roster"
VERSION = 1
SEED = 2001
RIVAL_DRAWS = 200
TOP_PAIR_REDRAWS = 500

DIVISIONS = [
    "Heavyweight", "Cruiserweight", "Light Heavyweight", "Super Middleweight", "Middleweight",
    "Super Welterweight", "Welterweight", "Super Lightweight", "Lightweight",
    "Super Featherweight", "Featherweight", "Super Bantamweight", "Bantamweight",
    "Super Flyweight", "Flyweight", "Light Flyweight", "Minimumweight",
]

# --- invented names, grouped by origin --------------------------------------------------------
# Each origin: heritage code, male first names, female first names, surnames. The surnames are
# made up (or rare compounds) so that no full name belongs to a known person.
ORIGINS = {
    "anglo": (0, [
        "Dale", "Corbin", "Wade", "Rory", "Declan", "Travis", "Garrett", "Boyd", "Lyle", "Emmett",
        "Nolan", "Curtis", "Brody", "Silas", "Reid", "Hollis", "Jasper", "Keegan", "Dorian",
        "Owen", "Calvin", "Merritt", "Tobias", "Callum", "Ambrose", "Clement",
    ], [
        "Tessa", "Maren", "Shelby", "Brynn", "Kerrigan", "Delia", "Rowan", "Hadley",
    ], [
        "Brackwell", "Colterby", "Dunmarsh", "Gorsedge", "Hallowmere", "Quarrington",
        "Thistlewood", "Wexmoor", "Ravensholt", "Pellingham", "Stroudley", "Marrowby",
        "Ockenden", "Blythecombe", "Cranmoor", "Tallowby", "Harrowfield", "Westerlow",
        "Duskwell", "Farrowby", "Greythorne", "Norbrook", "Ashgrave", "Kettleburn", "Larkmoor",
        "Rookfield", "Stonecrake", "Whitlowe", "Yarlington", "Bramhollow", "Elmscott",
        "Fallowfield", "Dray", "Hearthly", "Quillon", "Mossington", "Penhallow", "Threlkirk",
        "Wickerby", "Catterbrook", "Brindlecott", "Sowerbutt", "Endicote", "Harkaway",
        "Gillingborough", "Tredwin",
    ]),
    "irish": (0, [
        "Cillian", "Padraig", "Eoin", "Ruairi", "Tadhg", "Niall", "Cormac", "Lorcan", "Fergus",
    ], [
        "Saoirse", "Aoife", "Niamh", "Orla",
    ], [
        "O'Fallowan", "Dunleavane", "O'Brasker", "O'Cullaine", "O'Rinnagh", "Ballymere",
        "O'Lanagan", "Kinvarrow", "Ardcullen", "Carrickdale", "Dunmorrow",
    ]),
    "scottish": (0, [
        "Ewan", "Angus", "Dughall", "Finlay", "Hamish", "Alasdair",
    ], [
        "Isla", "Eilidh", "Morag",
    ], [
        "MacCrindle", "MacTavell", "Glenarrow", "MacQuorran", "MacFeodan", "MacBriosta",
        "Strathmorrow", "Kinlochan",
    ]),
    "hispanic": (3, [
        "Rafael", "Ignacio", "Teodoro", "Emiliano", "Aurelio", "Leandro", "Cristobal", "Osvaldo",
        "Fermin", "Joaquin", "Rodrigo", "Esteban", "Anselmo", "Hector", "Mateo", "Eliseo",
        "Valentin", "Gerardo", "Abelardo", "Nicanor", "Ramiro", "Lisandro", "Adan", "Evaristo",
        "Saul", "Bernardo",
    ], [
        "Marisol", "Yesenia", "Lucia", "Ximena", "Paloma", "Rocio", "Itzel", "Catalina",
    ], [
        "Quintaval", "Balvidez", "Echevarren", "Villamonte", "Ostravez", "Marquelo",
        "Santocruz", "Penalta", "Oyarzal", "Escalvo", "Tovarez", "Lumbrera", "Guzmaro",
        "Cienfuertes", "Barranquel", "Mendoval", "Solarrieta", "Altamiro", "Coralejo",
        "Fuentemar", "Riobravo", "Zamorel", "Iturrial", "Calderoza", "Navaluz", "Sepulvera",
        "Arrabalde", "Montejano", "Velarrio", "Candeleza", "Urquidazo", "Tamaral", "Ocampero",
        "Bustarra", "Galindoza", "Pedregal", "Alcaniz", "Berrocosa", "Corvalanes", "Duranzo",
        "Esparvel", "Figueral", "Hinojal", "Larrazabel", "Maldonero", "Nogaleda", "Olivenza",
        "Quevedal", "Rincovar", "Tejadillo", "Valcarcel", "Zurbanos",
    ]),
    "west_african": (1, [
        "Kwame", "Kofi", "Obinna", "Chidi", "Tunde", "Babajide", "Kwabena", "Emeka", "Yaw",
        "Segun", "Ifeanyi", "Kojo",
    ], [
        "Adaeze", "Amara", "Folake", "Abena",
    ], [
        "Okafundi", "Obarewa", "Akinwole", "Mensawu", "Ezeanyo", "Oyelaro", "Oluwande",
        "Nkemefo", "Sowande", "Ampofoh", "Adewumiro", "Banjokoro", "Ekwuribe", "Gyamfuah",
        "Nwachibe", "Ofosuah",
    ]),
    "south_african": (1, [
        "Thabo", "Sipho", "Lwazi", "Bongani", "Mandla", "Themba", "Jabulani",
    ], [
        "Thandeka", "Zanele", "Nomvula",
    ], [
        "Mbeluso", "Ndalowe", "Tshibanzi", "Dukabeni", "Kamarundi", "Mbatheko", "Dlamvula",
        "Khumbalo", "Mthembiso", "Zondwayo", "Ngcobeni",
    ]),
    "african_american": (1, [
        "Darnell", "Marquis", "Desmond", "Jamal", "Terrell", "Andre", "Lamont", "Cedric",
        "Malik", "Jerome", "Reginald", "Isaiah", "Otis", "Dante", "Quentin", "Roderick",
        "Cornell", "Tavon", "Maurice", "Elijah",
    ], [
        "Imani", "Keisha", "Danielle", "Tamika", "Jasmine", "Renita",
    ], [
        "Dorsettle", "Hollowell", "Bramlowe", "Pruitton", "Wellbourne", "Kingsmore",
        "Lathbury", "Gaddington", "Redbourne", "Maybrook", "Greenlow", "Tillinghurst",
        "Pettiford-Hale", "Sallisaw", "Cobbwright", "Brightwater", "Merriweld", "Fairbanksley",
        "Oglesworth", "Holloway-Grant", "Birchette", "Summerow", "Ashcraftley", "Bellwether",
        "Claymoore", "Dunnigale", "Freemanton", "Greaveson", "Hatchley", "Overstreet-Lyle",
    ]),
    "east_slavic": (0, [
        "Dmitri", "Oleksiy", "Bogdan", "Vitaly", "Andrei", "Stanislav", "Arkady", "Yevgeny",
        "Artem", "Pavel", "Taras", "Kirill",
    ], [
        "Oksana", "Darya", "Yulia", "Alyona",
    ], [
        "Zhelyabin", "Molorenko", "Grushevets", "Tavrichuk", "Varrenko", "Dobrashkin",
        "Kolesnar", "Brovatsky", "Ostrovar", "Vashkevar", "Teplenko", "Skorodum", "Balabanyuk",
        "Yarovets", "Lisnevich", "Gorbanak", "Petrushan", "Volkhovar", "Chernolesky", "Drobnyak",
        "Kovarenko", "Mazurchak", "Prokopyak",
    ]),
    "balkan": (0, [
        "Goran", "Dragan", "Nikola", "Emil", "Radoslav", "Miroslav", "Lubomir", "Zoran",
    ], [
        "Milena", "Ivana", "Zorana", "Kalina",
    ], [
        "Mrazovic", "Zabrovic", "Belozan", "Horvatinec", "Novoselac", "Dzhurak", "Stojakovar",
        "Petrovacki", "Vukadinov", "Maricevac",
    ]),
    "japanese": (2, [
        "Haruki", "Daisuke", "Ryota", "Takumi", "Kazuya", "Shota", "Kenji", "Tomoya", "Jun",
        "Yusuke",
    ], [
        "Haruka", "Rina", "Aiko", "Sayaka", "Mei",
    ], [
        "Tsubomiya", "Hanazaki", "Kurobane", "Asakuro", "Yukisada", "Kiritaka", "Shimobara",
        "Tamakura", "Hozumiya", "Nakasorai", "Fujimakiya", "Sakuragawa", "Amamizuka",
        "Enokizawa", "Higurashiro", "Isozakura", "Kanzakiyo", "Morinobe", "Okumiyama",
        "Takanoura", "Umegashi",
    ]),
    "filipino": (2, [
        "Reynaldo", "Arnel", "Jericho", "Marlon", "Danilo", "Romeo", "Ariel", "Rodel", "Jonrey",
        "Melvin",
    ], [
        "Maricel", "Jovelyn", "Rhea", "Analyn",
    ], [
        "Balagtasin", "Manalastro", "Dumalagan", "Sarmientez", "Magdaluyo", "Esguerrado",
        "Tolentiro", "Bituinan", "Calumpitan", "Dalisayo", "Lagumbay", "Panganorin",
        "Bacolodan", "Salvatierro", "Maglanque", "Tupasino",
    ]),
    "thai": (2, [
        "Somchai", "Kittipong", "Wichai", "Anan", "Thanawat", "Pongsak", "Chatchai",
    ], [
        "Ploy", "Siriporn", "Nattaya",
    ], [
        "Chaiwongsa", "Boonsiriwat", "Thanakornchai", "Kanlayasorn", "Wattanaphan",
        "Suansaeng", "Phromwichai", "Sakdarunrat", "Intharaphong", "Rungroebsuk",
    ]),
    "italian": (0, [
        "Luca", "Matteo", "Enzo", "Giancarlo", "Dario", "Salvatore",
    ], [
        "Giulia", "Chiara",
    ], [
        "Bellacosta", "Vantorini", "Marchetello", "Dellapietra", "Rastellini", "Casamarra",
        "Bernardotti", "Lombardelli", "Vallecorsa",
    ]),
    "french": (0, [
        "Marcel", "Julien", "Thierry", "Fabrice", "Aurelien", "Gaspard",
    ], [
        "Elodie", "Ines",
    ], [
        "Duvallon", "Lemarquet", "Vercorsin", "Montferrande", "Chastagnier", "Rochefaure",
    ]),
    "north_european": (0, [
        "Lukas", "Anders", "Henrik", "Sven", "Torben", "Jannik",
    ], [
        "Freya", "Annika", "Liesel",
    ], [
        "Brauenfeld", "Hollgruber", "Lindqvale", "Sandemark", "Kjellborg", "Falkenrode",
        "Brunvoll", "Aldenhoven", "Grevenbroich",
    ]),
}

NICKNAMES = [
    '"The Hammer"', '"Iron Mask"', '"Sandstorm"', '"The Professor"', '"Timber"',
    '"Quicksilver"', '"The Lamplighter"', '"The Clockmaker"', '"Mad Dog"', '"The Surgeon"',
    '"Bulldozer"', '"Kettle Drum"', '"The Matador"', '"Ironwood"', '"Little Giant"',
    '"The Locomotive"', '"Silk"',
    '"Copperhead"', '"The Tide"', '"Steamroller"', '"The Lantern"', '"Foghorn"', '"Cannonball"',
    '"Stonewall"', '"The Bishop"', '"Dynamite"', '"El Toro"', '"Slick"', '"The Viper"',
    '"Chopper"', '"Zero Gravity"', '"The Anvil"', '"Lightning"', '"Gravedigger"', '"Red Fox"',
    '"Hard Times"', '"Northern Star"', '"The Gentleman"', '"Wildfire"', '"Kid Dynamo"',
]
SUFFIXES = ["Jr.", "II", "III"]


class NamePool:
    """Hands out invented names: no surname or nickname twice, first names spread evenly over
    their pool, and no first name twice since the last call to new_field (one division of one
    group, or the officials)."""

    def __init__(self, rng):
        self.rng = rng
        self.surnames = {key: list(origin[3]) for key, origin in ORIGINS.items()}
        for names in self.surnames.values():
            rng.shuffle(names)
        self.nicknames = list(NICKNAMES)
        rng.shuffle(self.nicknames)
        self.first_names_in_field = set()
        self.first_name_uses = {}

    def new_field(self):
        self.first_names_in_field = set()

    def draw(self, origins, female=False):
        keys = [key for key in origins if self.surnames[key]]
        key = self.rng.choice(keys)
        heritage, males, females, _ = ORIGINS[key]
        pool = females if female else males
        firsts = [name for name in pool if name not in self.first_names_in_field] or pool
        least = min(self.first_name_uses.get(name, 0) for name in firsts)
        first = self.rng.choice([n for n in firsts if self.first_name_uses.get(n, 0) == least])
        self.first_names_in_field.add(first)
        self.first_name_uses[first] = self.first_name_uses.get(first, 0) + 1
        return first, self.surnames[key].pop(), heritage

    def nickname(self):
        return self.nicknames.pop() if self.nicknames else ""


def clamp(value, low, high):
    return max(low, min(high, value))


def rint(value):
    """Rounds half away from zero, so the output does not depend on float ties."""
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def even(value, low, high):
    return clamp(2 * rint(value / 2), low, high)


# --- fighters ---------------------------------------------------------------------------------

# Relative punch mixes by style (two-point and three-point share of each punch kind). The
# two-point jab scores nothing and counts both as landed and as a miss: it is the pawing, blocked
# jab that makes up much of a real fighter's output. It takes about two thirds of the mix: each
# one adds two counted punches for the clock of one miss, so the punch counts reach a real round's
# volume, and no points, so the rounds' points stay where the judges score most rounds 10-9 and
# few rounds reach the 20 points that start a swelling. THREE_POINT_WEIGHT trims the scoring
# kinds for the same reason, and POWER_SCALE (with a small offset) the hitting power, see ratings().
THREE_POINT_WEIGHT = 0.67
POWER_SCALE = 0.83
PUNCH_KINDS = ["Jabs", "Hooks", "Crosses", "Combinations", "Uppercuts"]
# The scoring (three-point) jab is kept small: with the pawing jabs and the jabs of every even
# exchange, jabs are still the most landed punch, but no longer half of all punches landed. Its
# weight went to the three-point cross, which scores the same.
PUNCH_MIX = {
    0: {"Jabs": (178, 2), "Hooks": (10, 10), "Crosses": (12, 22), "Combinations": (6, 6),
        "Uppercuts": (4, 4)},
    1: {"Jabs": (134, 1), "Hooks": (14, 18), "Crosses": (10, 17), "Combinations": (6, 6),
        "Uppercuts": (7, 9)},
    2: {"Jabs": (156, 1), "Hooks": (12, 14), "Crosses": (11, 20), "Combinations": (6, 6),
        "Uppercuts": (5, 7)},
}


def punch_shares(rng, style, q):
    """Ten shares in quarter percents that sum to exactly 100; better fighters land more of the
    three-point kind."""
    weights = {}
    for kind in PUNCH_KINDS:
        two, three = PUNCH_MIX[style][kind]
        weights[kind + "2Pt"] = two * rng.uniform(0.75, 1.25) * (1.15 - 0.3 * q)
        weights[kind + "3Pt"] = (three * THREE_POINT_WEIGHT * rng.uniform(0.75, 1.25)
                                 * (0.85 + 0.3 * q))
    total = sum(weights.values())
    exact = {key: 400 * w / total for key, w in weights.items()}
    quarters = {key: int(v) for key, v in exact.items()}
    # Largest remainders take the quarters lost to truncation.
    order = sorted(exact, key=lambda k: (-(exact[k] - quarters[k]), k))
    for key in order[: 400 - sum(quarters.values())]:
        quarters[key] += 1
    shares = {}
    for kind in PUNCH_KINDS:
        for points in ("2Pt", "3Pt"):
            value = quarters[kind + points] / 4
            shares[kind + points] = int(value) if value == int(value) else value
    return shares


def ratings(rng, style, q, weight):
    """weight: 0 for the heaviest division, 1 for the lightest."""
    g = rng.gauss
    r = {}
    base = 4 + 8 * q
    r["CFvsBoxer"] = clamp(rint(base + {0: 1.5, 1: -0.5, 2: 0.5}[style] + g(0, 0.8)), 1, 15)
    r["CFvsSlugger"] = clamp(rint(base + {0: 0.5, 1: 1.0, 2: 0.5}[style] + g(0, 0.8)), 1, 15)
    r["HittingPower"] = clamp(
        # The heavyweight has no upper limit, so its hardest hitters stand a step above the rest.
        # POWER_SCALE: a power punch costs two punches' clock and scores 4 or 5 points at once, so
        # fewer of them (each with a larger knockdown share, see PowerPunchResult) keep the
        # rounds' points even without losing knockdowns.
        rint(POWER_SCALE * (2.5 + 4.5 * q + 3.5 * (1 - weight) + (1 if weight == 0 else 0)
                            + {0: -1.5, 1: 2.5, 2: 0.5}[style] + g(0, 0.8) + 0.9)),
        0, 13)
    r["ChinVsKnockdown"] = clamp(rint(7 - 5.5 * q + g(0, 1.1)), 0, 10)
    r["ChinVsKnockout"] = clamp(r["ChinVsKnockdown"] + rng.choice([-1, 0, 0, 1]), 0, 10)
    r["Recovery"] = clamp(rint(7 - 5 * q + g(0, 1.1)), 0, 10)
    r["ResistanceToCuts"] = clamp(rint(3.4 - 2 * q + g(0, 0.6)), 1, 4)
    r["AbsorbPunishment"] = clamp(
        rint(4.2 - 3 * q + (-0.4 if style == 1 else 0) + g(0, 0.6)), 1, 5)
    r["KillerInstinct"] = clamp(rint(3 + 5 * q + {0: -1, 1: 1.5, 2: 0}[style] + g(0, 0.9)), 2, 10)
    r["Aggressiveness"] = clamp(rint({0: 4, 1: 8, 2: 6}[style] + g(0, 1.0)), 1, 10)
    r["Endurance"] = clamp(rint(5.5 + 2.5 * q + 1.8 * weight + g(0, 0.6)), 5, 10)
    r["Defense"] = even({0: -3, 1: 1, 2: -1}[style] - 5 * (q - 0.5) + g(0, 1.2), -6, 6)
    r["FastStarter"] = clamp(rint(2.8 - 2.5 * q + g(0, 0.8)), 0, 4)
    r["FightOnRopes"] = clamp(rint(2.8 - 2.5 * q + (-0.5 if style == 0 else 0.3) + g(0, 0.8)), 0, 4)
    r["Punching"] = even(28 + 12 * q + {0: 3, 1: -2, 2: 1}[style] + 3 * weight + g(0, 1.8), 22, 46)
    r["Counterpunching"] = even(15 + 12 * q + {0: 3, 1: -3, 2: 0}[style] + g(0, 1.8), 22, 46)
    # Counterpunching sits low: every miss may be countered, and with the two-point jab's many
    # misses a higher rating handed the round's loser enough points to make close rounds common.
    # The action roll reads Punching, then PunchesMissed, then Clinching as rising thresholds:
    # the miss band sits above Punching (plus the opponent's Defense) and the clinch band above it.
    # Misses outnumber clinches and moves, which spend the round's clock on nothing that is
    # counted; the clinch band is narrow and the rest of the roll is movement.
    miss_band = rint(19.5 - 8 * q + {0: -2, 1: 3, 2: 0}[style] + g(0, 1.5))
    r["PunchesMissed"] = clamp(r["Punching"] + max(miss_band, 9), 20, 71)
    clinch_band = rint(0.24 * ({0: 6, 1: 3, 2: 4}[style] + 2 * (1 - q)) + g(0, 1.0))
    r["Clinching"] = clamp(r["PunchesMissed"] + max(clinch_band, 2), 20, 78)
    r["Conditioning"] = clamp(rint(5 + 6 * q + g(0, 1.2)), 1, 12)
    r["Intellect"] = clamp(rint(3 + 5 * q + {0: 1, 1: -1, 2: 0}[style] + g(0, 1.0)), 1, 10)
    r["Proficiency"] = clamp(4 + 2 * rint(3 * q + g(0, 0.4)), 4, 10)
    r["FightInside"] = clamp(rint({0: 1, 1: 3, 2: 2}[style] + g(0, 0.7)), 0, 4)
    r["FightOutside"] = clamp(rint({0: 3, 1: 1, 2: 2}[style] + g(0, 0.7)), 0, 4)
    r["CoverUp"] = clamp(rint(1.5 + g(0, 0.9)), 0, 4)
    r["GoForKnockout"] = clamp(rint({0: 1, 1: 3, 2: 2}[style] + 0.8 * q + g(0, 0.7)), 0, 4)
    r["DrawPower"] = clamp(rint(1.5 + 7 * q + (0.8 if style == 1 else 0) + g(0, 0.9)), 1, 10)
    r["Fouls"] = rng.choices([0, 1, 2], weights=[5, 3, 2] if style == 1 else [7, 2, 1])[0]
    return r


def counted_misses(landed, accuracy):
    """The record counts punches as a bout does, and the program shows a record's accuracy as 60 %
    of its counted landed share (ShownAccuracy in outside/fighter.h): the counted misses are those
    that make landed / (landed + missed) x 0.6 the fighter's connect rate."""
    return rint(landed * (0.6 / accuracy - 1))


def career(rng, r, q, experience, weight):
    """A career record that fits the ratings. experience scales the number of bouts."""
    g = rng.gauss
    bouts = max(4, rint((8 + 30 * q + g(0, 5)) * experience))
    loss_rate = clamp(0.34 - 0.32 * q + g(0, 0.04), 0.0, 0.5)
    losses = rint(bouts * loss_rate)
    draws = sum(1 for _ in range(bouts) if rng.random() < 0.03)
    wins = max(bouts - losses - draws, 1)
    bouts = wins + losses + draws
    stoppage_rate = clamp(0.12 + 0.055 * r["HittingPower"] + g(0, 0.06), 0.05, 0.92)
    inside = min(wins, rint(wins * stoppage_rate))
    knockouts = rint(inside * rng.uniform(0.4, 0.65))
    tkos = inside - knockouts
    stopped = min(losses, rint(losses * clamp(0.15 + 0.06 * r["ChinVsKnockout"], 0, 0.9)))
    # Early bouts are short: scheduled length grows with experience.
    scheduled = 4 + 7 * min(1.0, bouts / 30)
    rounds = rint((wins - inside + losses - stopped + draws) * scheduled
                  + (inside + stopped) * scheduled * rng.uniform(0.4, 0.55))
    thrown_per_round = 44 + 22 * weight + 2.5 * (r["Aggressiveness"] - 5) + g(0, 3)
    accuracy = clamp(0.19 + 0.007 * (r["Punching"] - 22) + 0.04 * q + g(0, 0.015), 0.18, 0.5)
    thrown = rint(rounds * thrown_per_round)
    landed = rint(thrown * accuracy)
    op_thrown = rint(rounds * (46 + 20 * weight + g(0, 3)))
    op_accuracy = clamp(0.31 + 0.012 * r["Defense"] - 0.05 * q + g(0, 0.015), 0.16, 0.45)
    op_landed = rint(op_thrown * op_accuracy)
    opponent_rating = 35 + 30 * q
    return {
        "Wins": wins, "Losses": losses, "Draws": draws, "Knockouts": knockouts, "TKOs": tkos,
        "KnockdownsFor": rint(inside * 1.3 + (wins - inside) * 0.15 + g(0, 1)) if inside else 0,
        "KnockdownsAgainst": max(0, rint(stopped * 1.4 + bouts * 0.02 * r["ChinVsKnockdown"]
                                         + g(0, 0.8))),
        "TotalPl": landed, "TotalPm": counted_misses(landed, accuracy),
        "OpTotalPl": op_landed, "OpTotalPm": counted_misses(op_landed, op_accuracy),
        "Cuts": max(0, rint(bouts * 0.04 * r["ResistanceToCuts"] + g(0, 0.8))),
        "OpCuts": max(0, rint(bouts * 0.05 * (1 + r["HittingPower"] / 6) + g(0, 0.8))),
        "TotalRounds": rounds,
        "PerformanceRating": rint(wins * (opponent_rating + 10) + losses * (opponent_rating - 15)
                                  + draws * (opponent_rating / 2 + 5)),
    }


FIGHTER_DEFAULTS = {
    "FighterId": 0, "FirstName": "", "LastName": "", "ThirdName": "", "GroupId": 0,
    "Division": 0, "Rank": 0, "TitleIds": "", "PicturePath": "", "TrainerId": 1, "CutManId": 3,
}


# The ratings that decide an even bout, each with its editor range: a first contender's are drawn
# close to his champion's (see make_fighter).
RIVAL_RATINGS = {"CFvsBoxer": 14 / 4, "CFvsSlugger": 14 / 4, "Punching": 24, "Counterpunching": 24,
                 "HittingPower": 13, "ChinVsKnockdown": 10, "ChinVsKnockout": 10, "Defense": 12,
                 "PunchesMissed": 52, "Endurance": 5, "AbsorbPunishment": 4, "Recovery": 10,
                 "KillerInstinct": 8, "Aggressiveness": 9, "Clinching": 58, "Conditioning": 11,
                 "ResistanceToCuts": 3, "FastStarter": 4}


# The ratings OverallRating is made of, and the tendencies that steer a bout (who takes the
# initiative, which strategy a fighter picks, how his preparation goes): the champion and his first
# contender end with the same values, the middle of the champion's and the contender's closest
# draw, so that they are level by the measure the program ranks them with and in everything that
# weighs in their bout. The closest draw alone left several pairings at 62-66 % for one side, and
# sharing the OverallRating part alone still one at 62 % (an edge in Aggressiveness and tendencies).
# They still differ in cut resistance, starting speed, work on the ropes, clinching, crowd appeal,
# fouls, handedness, corner and record.
RIVAL_SHARED = ["CFvsBoxer", "CFvsSlugger", "Punching", "Counterpunching", "HittingPower",
                "ChinVsKnockdown", "ChinVsKnockout", "Defense", "Endurance", "PunchesMissed",
                "Recovery", "KillerInstinct", "Aggressiveness", "Intellect", "Conditioning",
                "Proficiency", "FightInside", "FightOutside", "CoverUp", "GoForKnockout",
                "AbsorbPunishment"]


def rival_distance(r, rival):
    return sum(abs(r[key] - rival[key]) / span for key, span in RIVAL_RATINGS.items())


# OverallRating as the program computes it (CFighter::OverallRating in outside/fighter.cpp): the
# calibration suite and the pickers rank a division by it, so the generator must agree with it.
def better(value, worst, best):
    return clamp((value - worst) / (best - worst), 0.0, 1.0)


def overall_rating(r):
    score = (0.24 * better((r["CFvsBoxer"] + r["CFvsSlugger"]) / 2, 1, 15)
             + 0.14 * better(r["Punching"], 22, 46)
             + 0.06 * better(r["Counterpunching"], 22, 46)
             + 0.13 * better(r["HittingPower"], 0, 13)
             + 0.10 * better(r["ChinVsKnockdown"], 10, 0)
             + 0.04 * better(r["ChinVsKnockout"], 10, 0)
             + 0.09 * better(r["Defense"], 6, -6)
             + 0.08 * better(r["Endurance"], 5, 10)
             + 0.05 * better(r["PunchesMissed"], 78, 20)
             + 0.04 * better(r["Recovery"], 10, 0)
             + 0.03 * better(r["KillerInstinct"], 2, 10))
    return rint(100 * score)


def keep_pair_on_top(placed, weight):
    """placed: (fighter, q, experience) of one division, champion and first contender first.
    The two best by OverallRating are the division's even pairing, so the rest must rate below
    both; rating noise can lift a lower-ranked fighter past them, and he then meets one of them
    as a clear favourite or underdog. Such a fighter keeps his quality and style and takes the
    first of fresh rating draws that rates below the pair (from a side generator, so the rest of
    the roster stays as it is), with a career record drawn again to fit."""
    floor = min(overall_rating(f) for f, _, _ in placed[:2])
    for f, q, experience in placed[2:]:
        if overall_rating(f) < floor:
            continue
        side = random.Random(SEED * 1000 + f["FighterId"])
        for _ in range(TOP_PAIR_REDRAWS):
            r = ratings(side, f["Style"], q, weight)
            if overall_rating(r) < floor:
                break
        else:
            raise RuntimeError("no rating draw below the top pair for fighter %d" % f["FighterId"])
        f.update(r)
        f.update(career(side, r, q, experience, weight))


# The weakest fighter of each main-group division meets its champion in the calibration suite's
# mismatch. His control factors decide how many rounds he can take from the champion, and rating
# noise alone left those bouts anywhere from a fair contest to a walkover, so they are set this
# many points below the champion's; then he is given a puncher's chance (UNDERDOG_PUNCH_STEPS).
# The gaps were measured with `korvell-cli stats --division D` over several seeds so that the
# champion wins nine bouts in ten or a little more in every division, and wins most decisions on
# every card. (Raising the control factors lifts the fighter's OverallRating; in several
# divisions another fighter then becomes the weakest, which is why some gaps look out of step
# with their neighbours.) The gaps of divisions 1, 2, 3, 13 and 15 were narrowed when their
# champions' chins were steadied (fit_knockdown_risk), which took their mismatches near 98 %;
# division 14's went from 4 to 3 when its favourite reached 98.1 % on a run of its own.
UNDERDOG_CONTROL_GAP = [6, 5, 3, 0, 0, 7, 2, 0, 0, 4, 5, 0, 0, 4, 3, 0, 7]

# Upsets of clear favourites mostly come inside the distance: the weakest fighter of a division
# hits harder than his rating would suggest, by up to this many steps of HittingPower, as far as
# he stays the division's weakest. This lets him win by knockout now and then without winning
# more rounds, so mismatch decisions stay one-sided on the cards.
UNDERDOG_PUNCH_STEPS = 3


def set_underdog_control(placed, gap):
    """placed: (fighter, q, experience) of one division, champion first."""
    champion = placed[0][0]
    underdog = min((f for f, _, _ in placed), key=overall_rating)
    for key in ("CFvsBoxer", "CFvsSlugger"):
        underdog[key] = clamp(champion[key] - gap, 1, 15)


def give_underdog_a_punch(placed, steps):
    """placed: (fighter, q, experience) of one division. Raises the weakest fighter's
    HittingPower by up to `steps`, one step at a time, while he stays strictly the weakest."""
    underdog = min((f for f, _, _ in placed), key=overall_rating)
    floor = min(overall_rating(f) for f, _, _ in placed if f is not underdog)
    for _ in range(steps):
        if underdog["HittingPower"] >= 13:
            break
        underdog["HittingPower"] += 1
        if overall_rating(underdog) >= floor:
            underdog["HittingPower"] -= 1
            break


# How often the champion and his first contender floor each other follows their HittingPower (the
# share of punches thrown as power punches, out of 20) times the knockdown share of a power punch
# against their ChinVsKnockdown (5 + 6 chin + chin squared per mille, PowerPunchResult). With the
# chin drawn for each fighter, that product ran from 60 to 320 across the divisions, and the even
# bouts from 22 % to 74 % with a knockdown. The pair's shared chin is therefore the nearest to its
# draw that keeps the product inside this window; the heavyweights' is wider, as their bands for
# stoppages and knockdowns are.
PAIR_KNOCKDOWN_RISK = (70, 140)
HEAVYWEIGHT_KNOCKDOWN_RISK = (70, 330)


def knockdown_risk(hitting_power, chin):
    return hitting_power * (5 + 6 * chin + chin * chin)


def fit_knockdown_risk(shared, division):
    """shared: the ratings the champion and his first contender share. Moves their ChinVsKnockdown
    (and ChinVsKnockout with it) to the nearest value whose knockdown risk is inside the window."""
    low, high = HEAVYWEIGHT_KNOCKDOWN_RISK if division == 0 else PAIR_KNOCKDOWN_RISK
    drawn = shared["ChinVsKnockdown"]
    fitting = [c for c in range(11) if low <= knockdown_risk(shared["HittingPower"], c) <= high]
    if not fitting:
        return
    chin = min(fitting, key=lambda c: (abs(c - drawn), c))
    shared["ChinVsKnockout"] = clamp(shared["ChinVsKnockout"] + chin - drawn, 0, 10)
    shared["ChinVsKnockdown"] = chin


def make_fighter(rng, names, ids, origins, group, division, rank, title_ids, q, female,
                 retired, experience, corner, rival=None):
    """rival: the champion, for the first contender. Independent noise on a dozen ratings leaves
    two fighters of the same quality far apart in the ratings that decide their bout, so the
    contender's ratings are the closest to the champion's of many draws (from a side generator,
    so that the rest of the roster stays as it is), and the two then share the middle values of
    the ratings in RIVAL_SHARED (the champion's ratings change in place; his career stays)."""
    style = rng.choices([0, 1, 2], weights=[4, 4, 3])[0]
    if rival is not None:
        style = rival["Style"]
    first, last, heritage = names.draw(origins, female)
    weight = division / 16
    f = dict(FIGHTER_DEFAULTS)
    f.update({"FighterId": next(ids), "FirstName": first, "LastName": last, "GroupId": group,
              "Division": division, "Rank": rank, "TitleIds": title_ids})
    roll = rng.random()
    if roll < 0.22:
        f["ThirdName"] = names.nickname()
    elif roll < 0.27 and not female:
        f["ThirdName"] = rng.choice(SUFFIXES)
    f["TrainerId"], f["CutManId"] = corner(q)
    r = ratings(rng, style, q, weight)
    if rival is not None:
        side = random.Random(SEED * 100 + f["FighterId"])
        draws = [r] + [ratings(side, style, q, weight) for _ in range(RIVAL_DRAWS)]
        r = min(draws, key=lambda d: rival_distance(d, rival))
        shared = {key: rint((r[key] + rival[key]) / 2) for key in RIVAL_SHARED}
        for key in ("Punching", "Counterpunching", "Defense", "Proficiency"):
            shared[key] = 2 * rint(shared[key] / 2)
        fit_knockdown_risk(shared, division)
        for target in (r, rival):
            band = target["Clinching"] - target["PunchesMissed"]
            target.update(shared)
            target["Clinching"] = clamp(target["PunchesMissed"] + band, 20, 78)
    f.update(r)
    f["Handedness"] = 1 if rng.random() < 0.2 else 0
    f["CareerStatus"] = 1 if retired else 0
    f["Heritage"] = heritage
    f["IsFemale"] = 1 if female else 0
    f["Style"] = style
    shares = punch_shares(rng, style, q)
    if rival is not None:
        # The same style and quality: the champion's punch mix, which sets his points per punch.
        shares = {key: rival[key] for key in shares}
    f.update(shares)
    f.update(career(rng, r, q, experience, weight))
    f["Modified"] = False
    return f


# The day the roster's careers are written up to. A new store moves every last bout by the same
# number of days so that this day becomes the day it is made (MoveLastFightsTo).
ROSTER_DATE = datetime.date(2001, 6, 30)


def last_fight_date(f):
    """The day of a career's last bout, from a side generator (the rest of the roster stays as it
    is): the active fought within the last ten months, champions and ranked men a little more
    recently than the unranked; the retired legends last fought decades before."""
    side = random.Random(SEED * 10000 + f["FighterId"])
    if f["CareerStatus"] == 1:
        days = side.randint(20 * 365, 40 * 365)
    elif f["Rank"] != 0:
        days = side.randint(30, 240)
    else:
        days = side.randint(60, 300)
    return (ROSTER_DATE - datetime.timedelta(days=days)).isoformat()


def division_field(rng, size, champion_title, extra_titles, ranked, top=0.95, bottom=0.405):
    """Ranks, titles and qualities for one division, best first: the champion (rank -1) when
    champion_title is set, then ranks 1..ranked, then unranked fighters (rank 0)."""
    field = []
    for place in range(size):
        # The champion and the first contender are close, so that the division's best pairing is
        # an even one; the rest fall away evenly to the weakest.
        step = (top - bottom - 0.03) / max(size - 2, 1)
        q = top if place == 0 else top - 0.03 - step * (place - 1)
        q = clamp(q + rng.gauss(0, 0.02), 0.05, 1.0)
        if champion_title:
            rank = -1 if place == 0 else (place if place <= ranked else 0)
        else:
            rank = place + 1 if place < ranked else 0
        titles = ""
        if place == 0 and champion_title:
            titles = "|%d|" % champion_title
        elif place - (1 if champion_title else 0) < len(extra_titles):
            titles = "|%d|" % extra_titles[place - (1 if champion_title else 0)]
        field.append((rank, titles, q))
    return field


# --- officials, cornermen, places -------------------------------------------------------------

def person(record_id, first, last, era, **fields):
    record = {"Id": record_id, "Name": (first + " " + last).strip(), "FirstName": first,
              "LastName": last, "Era": era}
    record.update(fields)
    return record


def make_cornermen(rng, names):
    men = [
        person(1, "generic", "trainer", 1, Discipline=5, Specialty=0, Motivate=5, Strategy=5,
               CloseCuts=5, ReduceSwelling=7, TrainingOffense=5, TrainingDefense=5,
               TrainingAverage=6),
        person(2, "generic", "cornerman", 1, Discipline=5, Specialty=2, Motivate=5, Strategy=5,
               CloseCuts=6, ReduceSwelling=8, TrainingOffense=5, TrainingDefense=5,
               TrainingAverage=6),
        person(3, "generic", "cut man", 1, Discipline=5, Specialty=1, Motivate=4, Strategy=4,
               CloseCuts=7, ReduceSwelling=9, TrainingOffense=3, TrainingDefense=3,
               TrainingAverage=3),
    ]
    # (specialty, quality, era): seven trainers, five cut men, three who do both.
    plan = [(0, 0.95, 1), (0, 0.85, 1), (0, 0.75, 1), (0, 0.65, 1), (0, 0.55, 1), (0, 0.9, 0),
            (0, 0.7, 0), (1, 0.95, 1), (1, 0.8, 1), (1, 0.65, 1), (1, 0.9, 0), (1, 0.55, 1),
            (2, 0.8, 1), (2, 0.6, 1), (2, 0.75, 0)]
    all_origins = list(ORIGINS)
    for specialty, q, era in plan:
        first, last, _ = names.draw(all_origins)
        g = rng.gauss
        trainer_q = q if specialty != 1 else q * 0.45
        cut_q = q if specialty != 0 else q * 0.45
        offense = clamp(rint(10 * trainer_q + g(0, 0.8)), 0, 10)
        defense = clamp(rint(10 * trainer_q + g(0, 0.8)), 0, 10)
        men.append(person(
            len(men) + 1, first, last, era,
            Discipline=clamp(rint(3 + 7 * q + g(0, 0.8)), 0, 10), Specialty=specialty,
            Motivate=clamp(rint(2 + 8 * trainer_q + g(0, 0.8)), 0, 10),
            Strategy=clamp(rint(2 + 8 * trainer_q + g(0, 0.8)), 0, 10),
            CloseCuts=clamp(rint(2 + 11 * cut_q + g(0, 0.6)), 0, 13),
            # Swelling treatment is what a cut man is for: nearly every one is at the top of the
            # scale, and a swollen eye is brought down on the rounds he gets to treat it.
            ReduceSwelling=clamp(rint(10 + 4 * cut_q + g(0, 0.6)), 0, 10),
            TrainingOffense=offense, TrainingDefense=defense,
            TrainingAverage=clamp(rint((offense + defense) / 2 * 1.2), 0, 12)))
    return men


def corner_picker(rng, cornermen, era):
    """Better fighters get named cornermen of their own era; the rest the generic ones."""
    trainers = [c["Id"] for c in cornermen
                if c["Specialty"] in (0, 2) and "generic" not in c["Name"] and c["Era"] == era]
    cutmen = [c["Id"] for c in cornermen
              if c["Specialty"] in (1, 2) and "generic" not in c["Name"] and c["Era"] == era]

    def pick(q):
        trainer = rng.choice(trainers) if rng.random() < q else rng.choice([1, 1, 2])
        cutman = rng.choice(cutmen) if rng.random() < q * 0.9 else rng.choice([3, 3, 2])
        return trainer, cutman
    return pick


def make_referees(rng, names):
    referees = []
    for index in range(12):
        era = 0 if index < 4 else 1
        first, last, _ = names.draw(list(ORIGINS))
        referees.append(person(
            index + 1, first, last, era, Fouls=rng.choice([0, 1, 1, 1, 2]),
            Stoppage=rng.choice([0, 1, 1, 2]),
            Judgement=clamp(rint(rng.uniform(1, 9) + (3 if era == 0 else 0)), 0, 100)))
    return referees


def make_judges(rng, names):
    judges = []
    biases = [0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 0, 1, 5]
    for index, bias in enumerate(biases):
        first, last, _ = names.draw(list(ORIGINS), female=index % 5 == 2)
        judges.append(person(index + 1, first, last, 0 if index % 4 == 3 else 1, Bias=bias))
    return judges


def make_announcers(rng, names):
    return [person(index + 1, *names.draw(list(ORIGINS), female=index in (3, 6))[:2],
                   0 if index < 2 else 1)
            for index in range(8)]


# (arena, city, country, era, price index, site rating); era 0 modern, 1 classic venues.
LOCATIONS = [
    ("Meridian Dome", "Las Vegas", "USA", 0, 5, 100),
    ("Harborline Arena", "New York", "USA", 0, 5, 95),
    ("Copperleaf Pavilion", "Atlantic City", "USA", 0, 4, 85),
    ("Solano Events Center", "Los Angeles", "USA", 0, 4, 80),
    ("Northgate Coliseum", "Manchester", "England", 0, 4, 85),
    ("Riverstone Arena", "Glasgow", "Scotland", 0, 3, 75),
    ("Palacio Sol Naciente", "Mexico City", "Mexico", 0, 3, 90),
    ("Arena Tres Rios", "Monterrey", "Mexico", 0, 2, 70),
    ("Kaminari Hall", "Tokyo", "Japan", 0, 4, 85),
    ("Bayfront Sports Dome", "Manila", "Philippines", 0, 2, 75),
    ("Halle am Kanal", "Hamburg", "Germany", 0, 3, 80),
    ("Sandveld Arena", "Johannesburg", "South Africa", 0, 2, 70),
    ("Old Foundry Hall", "Philadelphia", "USA", 1, 2, 70),
    ("Gaslight Garden", "Chicago", "USA", 1, 3, 85),
    ("Pier Nine Athletic Club", "Boston", "USA", 1, 1, 55),
    ("Blackwater Armory", "Detroit", "USA", 1, 2, 65),
    ("Wharfside Arena", "Liverpool", "England", 1, 2, 70),
    ("Teatro Coliseo Azul", "Havana", "Cuba", 1, 1, 60),
    ("Kestrel Park Stadium", "Cardiff", "Wales", 1, 3, 75),
    ("Salle Vernier", "Marseille", "France", 1, 2, 60),
    ("Estadio Pampa Grande", "Buenos Aires", "Argentina", 1, 3, 80),
    ("Municipal Ring", "Port Seraphine", "Isla Serafina", 1, 1, 40),
]


# --- assembling the roster --------------------------------------------------------------------

GROUPS = [(1, "World Circuit"), (2, "Golden Era Legends"), (3, "Women's Pro Tour")]
# Title names are read inside sentences ("will defend the World title", "and new Intercontinental
# Lightweight champion"), so they carry no word of their own for "title" or "belt".
TITLES = [(1, "World"), (2, "Intercontinental"), (3, "Continental"), (4, "National"),
          (5, "Youth World"), (6, "Legends"), (7, "Women's World")]


def build(rng):
    names = NamePool(rng)
    cornermen = make_cornermen(rng, names)
    ids = iter(range(1, 100000))
    fighters = []
    modern_corner = corner_picker(rng, cornermen, 1)
    classic_corner = corner_picker(rng, cornermen, 0)

    # Where the fighters of a division tend to come from, heaviest to lightest.
    heavy = ["anglo", "african_american", "east_slavic", "balkan", "west_african",
             "south_african", "irish", "scottish", "north_european", "hispanic", "italian"]
    middle = ["anglo", "african_american", "hispanic", "east_slavic", "irish", "scottish",
              "italian", "french", "west_african", "hispanic"]
    light = ["hispanic", "hispanic", "japanese", "filipino", "thai", "anglo", "irish",
             "african_american", "south_african", "hispanic", "italian", "french"]

    def origins_for(division):
        return heavy if division <= 3 else middle if division <= 8 else light

    # The main group: every division, a champion, ranks 1..7 or more, a couple unranked.
    for division in range(17):
        names.new_field()
        size = 10 if division in (0, 4, 6, 8) else 8
        # The champion holds the world title; the best contenders hold one to three lesser ones.
        field = division_field(rng, size, champion_title=1,
                               extra_titles=[2, 3, 4][:1 + division % 3], ranked=size - 2)
        placed = []
        for place, (rank, titles, q) in enumerate(field):
            experience = 1.0 if rank != 0 else 0.6
            rival = fighters[-1] if place == 1 else None
            fighters.append(make_fighter(rng, names, ids, origins_for(division), 1, division,
                                         rank, titles, q, False, False, experience,
                                         modern_corner, rival))
            placed.append((fighters[-1], q, experience))
        keep_pair_on_top(placed, division / 16)
        set_underdog_control(placed, UNDERDOG_CONTROL_GAP[division])
        give_underdog_a_punch(placed, UNDERDOG_PUNCH_STEPS)

    # The legends: retired greats in six divisions, long careers, unranked.
    for division in (0, 2, 4, 6, 8, 10):
        names.new_field()
        for place in range(4):
            q = clamp(0.97 - 0.07 * place + rng.gauss(0, 0.03), 0.5, 1.0)
            titles = "|6|" if place == 0 else ""
            fighters.append(make_fighter(rng, names, ids, origins_for(division), 2, division, 0,
                                         titles, q, False, True, 1.35, classic_corner))

    # The women's tour: three divisions, each with a champion and ranked contenders.
    female_origins = ["anglo", "hispanic", "african_american", "east_slavic", "balkan",
                      "japanese", "filipino", "thai", "italian", "french", "north_european",
                      "irish", "scottish", "west_african", "south_african"]
    for division in (6, 10, 12):
        names.new_field()
        for rank, titles, q in division_field(rng, 6, champion_title=7, extra_titles=[],
                                              ranked=5, top=0.9):
            fighters.append(make_fighter(rng, names, ids, female_origins, 3, division, rank,
                                         titles, q, True, False, 0.75, modern_corner))

    for f in fighters:
        f["LastFightDate"] = last_fight_date(f)

    names.new_field()
    referees = make_referees(rng, names)
    judges = make_judges(rng, names)
    announcers = make_announcers(rng, names)
    return {
        "groups": [{"Id": gid, "Name": name} for gid, name in GROUPS],
        "titles": [{"Id": tid, "Name": name} for tid, name in TITLES],
        "fighters": fighters,
        "cornermen": cornermen,
        "referees": referees,
        "judges": judges,
        "announcers": announcers,
        "locations": [
            {"Id": index + 1, "Name": arena + ", " + city, "Arena": arena, "City": city,
             "Country": country, "Era": era, "PriceIndex": price, "SiteRating": rating}
            for index, (arena, city, country, era, price, rating) in enumerate(LOCATIONS)],
    }


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent.parent / "data/roster"
    out.mkdir(parents=True, exist_ok=True)
    roster = build(random.Random(SEED))
    for kind, records in roster.items():
        text = json.dumps({"format": FORMAT, "version": VERSION, kind: records}, indent=2,
                          ensure_ascii=False)
        (out / (kind + ".json")).write_text(text + "\n", encoding="utf-8")
        print("%-11s %4d records" % (kind, len(records)))


if __name__ == "__main__":
    main()
