/*
 * Builds the per-round and whole-bout punch figures from the counters each CCombatant keeps.
 * FighterRoundStats sums one round or, for round 0, every round 1..kMaxRounds. CollectRoundStats
 * calls it for each fighter and each round fought, and adds the rounds into the bout totals with
 * operator+=. It copies judges' scores only for rounds marked scored.
 */
#include "engine/round_stats.h"

#include <algorithm>

#include "engine/bout_context.h"
#include "engine/bout_state.h"
#include "outside/fighter.h"

namespace korvell {

RoundPunchStats& RoundPunchStats::operator+=(const RoundPunchStats& other) {
    Thrown += other.Thrown;
    Landed += other.Landed;
    JabsLanded += other.JabsLanded;
    PowerLanded += other.PowerLanded;
    Knockdowns += other.Knockdowns;
    Points += other.Points;
    return *this;
}

Long ThrownPunches(Long counted) {
    // 4 x counted / 0.6 is 20 x counted / 3, whose remainder is never a half.
    static_assert(kShownAccuracyShare == 0.6);
    // Adding 1 before the integer division rounds to the nearest: 1 gives 21/3 = 7 (6.67 exactly),
    // and 2 gives 41/3 = 13 (13.33).
    return (20 * counted + 1) / 3;
}

RoundPunchStats FighterRoundStats(const CCombatant& fighter, const CCombatant& opponent,
                                  int round) {
    const int first = round == 0 ? 1 : round;
    const int last = round == 0 ? kMaxRounds : round;
    RoundPunchStats stats;
    for (int r = first; r <= last; ++r) {
        const auto at = static_cast<std::size_t>(r);
        Long landed = 0;
        for (std::size_t type = 1; type <= 10; ++type) landed += fighter.PunchesLanded[type][at];
        // A jab is punch type 1 or 6, the jab of either point value.
        const Long jabs = fighter.PunchesLanded[1][at] + fighter.PunchesLanded[6][at];
        stats.Landed += 4 * landed;
        stats.JabsLanded += 4 * jabs;
        stats.PowerLanded += 4 * (landed - jabs);
        // Thrown is rounded per round before summing, so a bout's thrown is the sum of rounded
        // rounds, which can differ from ThrownPunches of the bout's total.
        stats.Thrown += ThrownPunches(landed + fighter.Misses[at]);
        // The knockdowns he scored are the opponent's knockdowns suffered in that round.
        stats.Knockdowns += opponent.KnockdownsSuffered[at];
        stats.Points += fighter.RoundPoints[at];
    }
    return stats;
}

BoutRoundStats CollectRoundStats(const FighterPair& fighters, int roundsFought,
                                 const std::array<bool, kMaxRounds + 1>& scored) {
    BoutRoundStats stats;
    stats.Rounds = std::clamp(roundsFought, 0, kMaxRounds);
    for (int r = 1; r <= stats.Rounds; ++r) {
        RoundStats& round = stats.Round[static_cast<std::size_t>(r)];
        round.Scored = scored[static_cast<std::size_t>(r)];
        for (int k = 1; k <= 2; ++k) {
            const auto at = static_cast<std::size_t>(k);
            round.Fighters[at] = FighterRoundStats(fighters[k], fighters[OtherFighter(k)], r);
            stats.Bout[at] += round.Fighters[at];
            // An unscored round keeps Judges at zero but still counts toward the bout totals.
            if (!round.Scored) continue;
            for (std::size_t judge = 1; judge <= 3; ++judge) {
                round.Judges[judge][at] =
                    fighters[k].JudgeScore[judge][static_cast<std::size_t>(r)];
            }
        }
    }
    return stats;
}

BoutRoundStats CollectRoundStats(const FighterPair& fighters, const BoutState& state) {
    return CollectRoundStats(fighters, state.CurrentRound, state.JudgesTenPointCards.Scored);
}

}  // namespace korvell
