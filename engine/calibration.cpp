/*
 * Builds a suite of test bouts from a roster and measures their results against bands drawn from
 * professional boxing. In each division, the two best-rated fighters of the main group make an
 * even pairing and the best against the worst a mismatch. Each pairing is prepared as the
 * pre-fight screens would prepare it, then fought as a batch with a seed derived from the suite
 * seed and its place in the list. CalibrationFigures then pools each spec's numerator and
 * denominator over the pairings it covers. It marks the figure Ok when the pooled value falls
 * inside the band, or for some figures when every single pairing does.
 */
#include "engine/calibration.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "outside/random_source.h"
#include "outside/roster.h"

namespace korvell {
namespace {

// Division 0 is the heavyweight division; InScope splits the pooled figures on it.
constexpr int kHeavyweight = 0;
// Every suite bout is scheduled for this many rounds, whatever the field's rules say.
constexpr Integer kSuiteRounds = 12;

// Finds the fighter's trainer and cut man by id among the cornermen. With duplicate ids the last
// match wins; with no match the combatant keeps the corner a new CCombatant has.
CCombatant BoutFighter(const CFighter& fighter, const std::vector<CCornerman>& cornermen) {
    CCombatant combatant;
    combatant.Fighter = fighter;
    for (const CCornerman& c : cornermen) {
        if (c.Id == fighter.TrainerId) combatant.Trainer = c;
        if (c.Id == fighter.CutManId) combatant.CutMan = c;
    }
    // A fighter of either style fights as the style his control factors favour.
    if (combatant.Fighter.Style == 2) {
        // A tie between the two control factors gives style 0.
        combatant.Fighter.Style = fighter.CFvsBoxer >= fighter.CFvsSlugger ? 0 : 1;
    }
    return combatant;
}

// Fighter 1 is always the higher-rated of the two, so the first-fighter and favourite figures both
// read fighter 1's wins.
CalibrationPairing MakePairing(const CalibrationField& field, const CFighter& favourite,
                               const CFighter& other, bool mismatch, std::uint64_t seed) {
    CalibrationPairing pairing;
    pairing.Division = favourite.Division;
    pairing.Mismatch = mismatch;
    pairing.Bout = field.Rules;
    pairing.Bout.ScheduledRounds = kSuiteRounds;
    pairing.Bout.NoDisplay = true;
    pairing.Bout.TitleId = 0;
    pairing.Fighter1 = BoutFighter(favourite, field.Cornermen);
    pairing.Fighter2 = BoutFighter(other, field.Cornermen);
    // The preparation the pre-fight screens would do, from its own stream of the suite's seed.
    SeededRandom preparation(SeededRandom::DeriveSeed(seed, 0xFFFFFFFFu));
    // Fighter 1 prepares against fighter 2 as it stands before any preparation, while fighter 2
    // then prepares against the already prepared fighter 1.
    const CCombatant opponent1 = pairing.Fighter2;
    pairing.Fighter1.Prepare(opponent1, pairing.Bout, true, preparation);
    pairing.Fighter2.Prepare(pairing.Fighter1, pairing.Bout, true, preparation);
    return pairing;
}

// Which divisions a figure pools.
enum class Scope { All, Lighter, Heavy };

// Any scope other than Lighter and Heavy counts every division.
bool InScope(Scope scope, int division) {
    switch (scope) {
        case Scope::Lighter:
            return division != kHeavyweight;
        case Scope::Heavy:
            return division == kHeavyweight;
        default:
            return true;
    }
}

using Ratio = std::pair<double, double>;  // numerator, denominator

// Specs() fills these fields by position in this order, so reordering or inserting a field
// silently shifts every entry's values; WholeBouts is last so that entries can leave it out.
struct FigureSpec {
    const char* Key;
    const char* Label;
    bool Mismatch;
    Scope Pooled;
    bool Percent;
    bool EachPairing;  // the band holds for every pairing on its own
    double Low;
    double High;
    std::function<Ratio(const BatchStatistics&)> Measure;
    // The figure is a share of bouts, decisions or stoppages: each bout counts once, so the share
    // has a binomial sampling error, and the figure gives the 95 % range it leaves. Rounds and
    // punches of one bout hang together, so their figures give none.
    bool WholeBouts = false;
};

constexpr bool kWholeBouts = true;

// These helpers turn counts into doubles so that each Measure can return them as a Ratio to be
// summed over pairings.
double Bouts(const BatchStatistics& s) {
    return static_cast<double>(s.Schedule.Bouts);
}
// Results is indexed by the bout result code, from 0 for none to 14 for technical draw.
double Result(const BatchStatistics& s, int code) {
    return static_cast<double>(s.Results[static_cast<std::size_t>(code)]);
}
double Stoppages(const BatchStatistics& s) {
    double stopped = 0;
    // Codes 7 to 13, knockout to three knockdowns, are the stoppages; the technical draw, 14,
    // counts among Draws instead.
    for (int code = 7; code <= 13; ++code) stopped += Result(s, code);
    return stopped;
}
double Draws(const BatchStatistics& s) {
    return Result(s, 4) + Result(s, 5) + Result(s, 6) + Result(s, 14);
}
// Only the decisions with a winner count here, with the decision draws left out, so the unanimous,
// split and majority shares add up to 100.
double Decisions(const BatchStatistics& s) {
    return Result(s, 1) + Result(s, 2) + Result(s, 3);
}
// The sum over every kind of round score is the denominator of each round-score share.
double RoundsScored(const BatchStatistics& s) {
    double all = 0;
    for (const Long n : s.RoundsScored) all += static_cast<double>(n);
    return all;
}
double Scored(const BatchStatistics& s, RoundScoreKind kind) {
    return static_cast<double>(s.RoundsScored[static_cast<std::size_t>(kind)]);
}
double Wins(const BatchStatistics& s, int fighter) {
    return static_cast<double>(s.Schedule.Wins[static_cast<std::size_t>(fighter)]);
}
double Landed(const BatchStatistics& s, int fighter) {
    return static_cast<double>(s.LandedBy[static_cast<std::size_t>(fighter)]);
}
double Missed(const BatchStatistics& s, int fighter) {
    return static_cast<double>(s.MissedBy[static_cast<std::size_t>(fighter)]);
}
// Punches thrown as the program's own figures tell them: the landed count divided by the punching
// accuracy the post-fight screen shows (ShownAccuracy), so that landed / thrown is that accuracy.
// The counted misses alone hold fewer punches than were thrown: see ShownAccuracy.
double Thrown(const BatchStatistics& s, int fighter) {
    return (Landed(s, fighter) + Missed(s, fighter)) / kShownAccuracyShare;
}
// Knockdowns or landed punches of one kind (1 jab .. 5 uppercut), both point values.
double ByKind(const std::array<Long, 11>& byType, int kind) {
    // For kind 2 it adds byType[2] and byType[7]; kinds run 1 to 5, so index 0 is never read.
    return static_cast<double>(byType[static_cast<std::size_t>(kind)] +
                               byType[static_cast<std::size_t>(kind + 5)]);
}
double AllKinds(const std::array<Long, 11>& byType) {
    double total = 0;
    for (int kind = 1; kind <= 5; ++kind) total += ByKind(byType, kind);
    return total;
}
// Each round is fought by two fighters, so a per-fighter-and-round figure divides by twice the
// rounds.
double FighterRounds(const BatchStatistics& s) {
    return 2.0 * static_cast<double>(s.Schedule.TotalRounds);
}

// The bands: what professional boxing records, widened to what a simulator of this grain can be
// held to. Percent figures are shares of bouts, of stoppages, of decisions with a winner or of
// rounds scored by all three judges; punches are per fighter and round as the ring panels show
// them (each simulated punch counted as four), the connect rate is the punching accuracy the
// post-fight screen shows and punches thrown are the landed ones divided by it.
const std::vector<FigureSpec>& Specs() {
    // Built once on the first call. Figures come out in this order, and each entry's Low and High
    // are in its own unit, percent or punches per round.
    static const std::vector<FigureSpec> specs = {
        {"even_inside_distance", "even: inside the distance (lighter divisions)", false,
         Scope::Lighter, true, false, 30, 50,
         [](const BatchStatistics& s) {
             return Ratio{Stoppages(s), Bouts(s)};
         },
         kWholeBouts},
        {"even_heavyweight_inside_distance", "even: inside the distance (heavyweight)", false,
         Scope::Heavy, true, false, 40, 65,
         [](const BatchStatistics& s) {
             return Ratio{Stoppages(s), Bouts(s)};
         },
         kWholeBouts},
        {"even_knockouts_among_stoppages", "even: knockouts among stoppages", false, Scope::All,
         true, false, 20, 45,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 7), Stoppages(s)};
         },
         kWholeBouts},
        {"even_draws", "even: draws", false, Scope::All, true, false, 2, 8,
         [](const BatchStatistics& s) {
             return Ratio{Draws(s), Bouts(s)};
         },
         kWholeBouts},
        {"even_unanimous", "even: unanimous among decisions", false, Scope::All, true, false, 55,
         80,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 1), Decisions(s)};
         },
         kWholeBouts},
        {"even_split", "even: split among decisions", false, Scope::All, true, false, 10, 28,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 2), Decisions(s)};
         },
         kWholeBouts},
        {"even_majority", "even: majority among decisions", false, Scope::All, true, false, 5, 15,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 3), Decisions(s)};
         },
         kWholeBouts},
        {"even_first_fighter_share", "even: first fighter's share of wins", false, Scope::All, true,
         true, 35, 65,
         [](const BatchStatistics& s) {
             // Even pairings put the higher-rated fighter first, so this band tests that neither
             // side wins too often; draws are left out of the denominator.
             return Ratio{Wins(s, 1), Wins(s, 1) + Wins(s, 2)};
         }},
        {"even_knockdown_bouts", "even: bouts with a knockdown (lighter divisions)", false,
         Scope::Lighter, true, false, 25, 50,
         [](const BatchStatistics& s) {
             return Ratio{static_cast<double>(s.BoutsWithKnockdown), Bouts(s)};
         },
         kWholeBouts},
        // Heavyweights stop more bouts (see its inside-the-distance band), and floor each other
        // more often on the way.
        {"even_heavyweight_knockdown_bouts", "even: bouts with a knockdown (heavyweight)", false,
         Scope::Heavy, true, false, 25, 60,
         [](const BatchStatistics& s) {
             return Ratio{static_cast<double>(s.BoutsWithKnockdown), Bouts(s)};
         },
         kWholeBouts},
        {"even_landed", "even: landed per fighter and round", false, Scope::All, false, false, 13,
         22,
         [](const BatchStatistics& s) {
             return Ratio{Landed(s, 1) + Landed(s, 2), FighterRounds(s)};
         }},
        {"even_thrown", "even: thrown per fighter and round (lighter)", false, Scope::Lighter,
         false, false, 40, 70,
         [](const BatchStatistics& s) {
             return Ratio{Thrown(s, 1) + Thrown(s, 2), FighterRounds(s)};
         }},
        {"even_heavyweight_thrown", "even: thrown per fighter and round (heavyweight)", false,
         Scope::Heavy, false, false, 35, 55,
         [](const BatchStatistics& s) {
             return Ratio{Thrown(s, 1) + Thrown(s, 2), FighterRounds(s)};
         }},
        {"even_connect_rate", "even: connect rate", false, Scope::All, true, false, 25, 40,
         [](const BatchStatistics& s) {
             return Ratio{Landed(s, 1) + Landed(s, 2), Thrown(s, 1) + Thrown(s, 2)};
         }},
        {"even_jabs_of_landed", "even: jabs among punches landed", false, Scope::All, true, false,
         30, 50,
         [](const BatchStatistics& s) {
             return Ratio{ByKind(s.LandedByPunch, 1), AllKinds(s.LandedByPunch)};
         }},
        {"even_jabs_of_knockdowns", "even: jabs among knockdown punches", false, Scope::All, true,
         false, 0, 10,
         [](const BatchStatistics& s) {
             return Ratio{ByKind(s.KnockdownsByPunch, 1), AllKinds(s.KnockdownsByPunch)};
         }},
        {"even_hooks_of_knockdowns", "even: hooks among knockdown punches", false, Scope::All, true,
         false, 30, 100,
         [](const BatchStatistics& s) {
             return Ratio{ByKind(s.KnockdownsByPunch, 2), AllKinds(s.KnockdownsByPunch)};
         }},
        {"even_crosses_of_knockdowns", "even: crosses among knockdown punches", false, Scope::All,
         true, false, 25, 100,
         [](const BatchStatistics& s) {
             return Ratio{ByKind(s.KnockdownsByPunch, 3), AllKinds(s.KnockdownsByPunch)};
         }},
        {"even_rounds_10_9", "even: rounds scored 10-9", false, Scope::All, true, false, 80, 100,
         [](const BatchStatistics& s) {
             return Ratio{Scored(s, kScoreOnePoint), RoundsScored(s)};
         }},
        {"even_rounds_10_8", "even: rounds scored 10-8", false, Scope::All, true, false, 2, 10,
         [](const BatchStatistics& s) {
             return Ratio{Scored(s, kScoreTwoPoints), RoundsScored(s)};
         }},
        {"even_rounds_10_10", "even: rounds scored 10-10", false, Scope::All, true, false, 0, 8,
         [](const BatchStatistics& s) {
             return Ratio{Scored(s, kScoreEven), RoundsScored(s)};
         }},
        {"even_disqualifications", "even: disqualifications", false, Scope::All, true, false, 0, 1,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 12), Bouts(s)};
         },
         kWholeBouts},
        {"even_cut_stoppages", "even: cut stoppages", false, Scope::All, true, false, 0, 4,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 10), Bouts(s)};
         },
         kWholeBouts},
        {"even_swelling_stoppages", "even: swelling stoppages", false, Scope::All, true, false, 0,
         4,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 9), Bouts(s)};
         },
         kWholeBouts},
        {"even_injury_stoppages", "even: injury stoppages", false, Scope::All, true, false, 0, 4,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 11), Bouts(s)};
         },
         kWholeBouts},
        {"even_technical_draws", "even: technical draws", false, Scope::All, true, false, 0, 4,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 14), Bouts(s)};
         },
         kWholeBouts},
        {"mismatch_inside_distance", "mismatch: inside the distance", true, Scope::All, true, false,
         55, 85,
         [](const BatchStatistics& s) {
             return Ratio{Stoppages(s), Bouts(s)};
         },
         kWholeBouts},
        {"mismatch_knockouts_among_stoppages", "mismatch: knockouts among stoppages", true,
         Scope::All, true, false, 20, 50,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 7), Stoppages(s)};
         },
         kWholeBouts},
        {"mismatch_draws", "mismatch: draws", true, Scope::All, true, false, 0, 3,
         [](const BatchStatistics& s) {
             return Ratio{Draws(s), Bouts(s)};
         },
         kWholeBouts},
        {"mismatch_unanimous", "mismatch: unanimous among decisions", true, Scope::All, true, false,
         85, 100,
         [](const BatchStatistics& s) {
             return Ratio{Result(s, 1), Decisions(s)};
         },
         kWholeBouts},
        {"mismatch_favourite_share", "mismatch: favourite's share of wins", true, Scope::All, true,
         true, 85, 98,
         [](const BatchStatistics& s) {
             // Fighter 1 is the division's best and fighter 2 its worst, and with EachPairing set,
             // every division's mismatch must land in the band on its own.
             return Ratio{Wins(s, 1), Wins(s, 1) + Wins(s, 2)};
         }},
        {"mismatch_knockdown_bouts", "mismatch: bouts with a knockdown", true, Scope::All, true,
         false, 50, 85,
         [](const BatchStatistics& s) {
             return Ratio{static_cast<double>(s.BoutsWithKnockdown), Bouts(s)};
         },
         kWholeBouts},
        {"mismatch_favourite_landed", "mismatch: favourite's landed per round", true, Scope::All,
         false, false, 15, 30,
         [](const BatchStatistics& s) {
             // Only the favourite's punches count here, so the rounds are not doubled.
             return Ratio{Landed(s, 1), static_cast<double>(s.Schedule.TotalRounds)};
         }},
        {"mismatch_favourite_connect_rate", "mismatch: favourite's connect rate", true, Scope::All,
         true, false, 35, 50,
         [](const BatchStatistics& s) {
             return Ratio{Landed(s, 1), Thrown(s, 1)};
         }},
        {"mismatch_rounds_10_8", "mismatch: rounds scored 10-8", true, Scope::All, true, false, 5,
         20,
         [](const BatchStatistics& s) {
             return Ratio{Scored(s, kScoreTwoPoints), RoundsScored(s)};
         }},
    };
    return specs;
}

// A zero or negative denominator yields 0 rather than a division by zero. Percent figures are
// scaled by 100, so 8 of 20 gives 40.
double Share(const Ratio& r, bool percent) {
    if (r.second <= 0) return 0;
    return r.first / r.second * (percent ? 100.0 : 1.0);
}

// Wilson's 95 % interval for `hits` of `n`, in percent; unlike the plain normal one it stays
// inside 0-100 and is honest for shares near either end, such as disqualifications.
std::pair<double, double> WilsonRange(double hits, double n) {
    // The two-sided 95 % normal quantile.
    constexpr double z = 1.959964;
    // Needs n above 0, which the caller ensures. For 0 of 100 bouts: p is 0, spread about 0.0384,
    // and centre and half both about 0.0185, so the range is 0 to about 3.7 %, where the plain
    // normal interval would be 0 to 0.
    const double p = hits / n;
    const double spread = z * z / n;
    const double centre = (p + spread / 2) / (1 + spread);
    const double half = z * std::sqrt(p * (1 - p) / n + spread / (4 * n)) / (1 + spread);
    return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

// Figures are compared as printed: to one decimal.
bool Inside(double value, double low, double high) {
    // Rounds half up at one decimal before comparing: 7.96 shows as 8.0 and passes a band ending
    // at 8, while 8.06 shows as 8.1 and fails.
    const double shown = static_cast<double>(static_cast<long long>(value * 10 + 0.5)) / 10;
    return shown >= low && shown <= high;
}

}  // namespace

// Takes the first group, referee, announcer and location and up to the first three judges; an
// empty list leaves that part as a new CalibrationField has it.
CalibrationField FieldFromRoster(const Roster& roster) {
    CalibrationField field;
    field.Fighters = roster.Fighters;
    field.Cornermen = roster.Cornermen;
    if (!roster.Groups.empty()) field.MainGroupId = roster.Groups.front().Id;
    if (!roster.Referees.empty()) field.Rules.Referee = roster.Referees.front();
    // Judge slots count from 1, so roster judge j-1 fills slot j; with fewer than three judges the
    // later slots stay as they were.
    for (std::size_t j = 1; j <= 3 && j <= roster.Judges.size(); ++j) {
        field.Rules.Judge[j] = roster.Judges[j - 1];
    }
    if (!roster.Announcers.empty()) field.Rules.Announcer = roster.Announcers.front();
    if (!roster.Locations.empty()) field.Rules.Location = roster.Locations.front();
    return field;
}

std::vector<CalibrationPairing> CalibrationPairings(const CalibrationField& field,
                                                    std::optional<int> division,
                                                    std::uint64_t seed) {
    std::vector<CalibrationPairing> pairings;
    // Divisions 0 to 16; when a division is given only that one is built, and a fighter outside
    // this range never enters a pairing.
    for (int d = 0; d <= 16; ++d) {
        if (division && *division != d) continue;
        std::vector<CFighter> active;
        for (const CFighter& f : field.Fighters) {
            // Only fighters of the main group with CareerStatus 0 are drawn.
            if (f.GroupId == field.MainGroupId && f.Division == d && f.CareerStatus == 0) {
                active.push_back(f);
            }
        }
        // Two fighters make the even pairing and a third is needed for a mismatch, so with exactly
        // two the mismatch is skipped rather than repeating the same opponents.
        if (active.size() < 2) continue;
        // Best rating first; the stable sort keeps roster order among equal ratings, so the same
        // roster always gives the same pairings.
        std::stable_sort(active.begin(), active.end(), [](const CFighter& a, const CFighter& b) {
            return a.OverallRating() > b.OverallRating();
        });
        pairings.push_back(MakePairing(field, active[0], active[1], false, seed));
        if (active.size() > 2) {
            pairings.push_back(MakePairing(field, active.front(), active.back(), true, seed));
        }
    }
    return pairings;
}

std::vector<PairingStatistics> RunCalibrationSuite(const CalibrationField& field,
                                                   const CalibrationOptions& options) {
    const std::vector<CalibrationPairing> pairings =
        CalibrationPairings(field, options.Division, options.Seed);
    // Thrown before any batch runs, including when the chosen division has fewer than two such
    // fighters.
    if (pairings.empty()) throw std::invalid_argument("no division has two active fighters");
    std::vector<PairingStatistics> results;
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        const CalibrationPairing& pairing = pairings[i];
        BatchInputs inputs;
        inputs.Fighter1 = pairing.Fighter1;
        inputs.Fighter2 = pairing.Fighter2;
        inputs.Bout = pairing.Bout;
        // The batch seed follows the pairing's place in this list, so a suite limited to one
        // division may fight it with other seeds than the full suite does.
        inputs.Seed = SeededRandom::DeriveSeed(options.Seed, i);
        inputs.Repeats = options.Bouts;
        inputs.Jobs = options.Jobs;
        results.push_back({pairing.Division, pairing.Mismatch, RunBatch(inputs)});
    }
    return results;
}

std::vector<CalibrationFigure> CalibrationFigures(const std::vector<PairingStatistics>& pairings) {
    std::vector<CalibrationFigure> figures;
    for (const FigureSpec& figureRule : Specs()) {
        // Numerators and denominators are summed first, so the pooled value weights pairings by
        // size: 2 of 10 and 30 of 90 pool to 32 %, not the 26.7 % mean of the two shares.
        Ratio pooled{0, 0};
        std::vector<double> each;
        for (const PairingStatistics& p : pairings) {
            // Only pairings of the spec's kind, even or mismatch, and of its division scope feed
            // the figure.
            if (p.Mismatch != figureRule.Mismatch || !InScope(figureRule.Pooled, p.Division))
                continue;
            const Ratio r = figureRule.Measure(p.Statistics);
            pooled.first += r.first;
            pooled.second += r.second;
            if (r.second > 0) each.push_back(Share(r, figureRule.Percent));
        }
        // A figure with no pairing that has a positive denominator is dropped, so the list can be
        // shorter than Specs().
        if (each.empty()) continue;
        CalibrationFigure figure;
        figure.Key = figureRule.Key;
        figure.Label = figureRule.Label;
        figure.Percent = figureRule.Percent;
        figure.Value = Share(pooled, figureRule.Percent);
        figure.Low = figureRule.Low;
        figure.High = figureRule.High;
        figure.Ok = Inside(figure.Value, figureRule.Low, figureRule.High);
        // Only whole-bout shares get a sample size and a Wilson range, taken over the pooled
        // bouts, decisions or stoppages.
        if (figureRule.WholeBouts && pooled.second > 0) {
            figure.Sample = static_cast<Long>(pooled.second);
            std::tie(figure.RangeLow, figure.RangeHigh) = WilsonRange(pooled.first, pooled.second);
        }
        // For per-pairing figures Ok is replaced: the pooled value no longer decides, only whether
        // the lowest and highest pairing shares both show inside the band.
        if (figureRule.EachPairing) {
            figure.Lowest = *std::min_element(each.begin(), each.end());
            figure.Highest = *std::max_element(each.begin(), each.end());
            figure.Ok = Inside(*figure.Lowest, figureRule.Low, figureRule.High) &&
                        Inside(*figure.Highest, figureRule.Low, figureRule.High);
        }
        figures.push_back(std::move(figure));
    }
    return figures;
}

}  // namespace korvell
