#include "outside/combatant.h"

#include <algorithm>
#include <cmath>

#include "outside/bout.h"
#include "outside/random_source.h"

namespace korvell {

Long CCombatant::LandedTotal(int kind, int round) const {
    Long total = 0;
    for (int type = 1; type <= 10; ++type) {
        const int typeKind = type > 5 ? type - 5 : type;
        if (kind != 0 && kind != typeKind) continue;
        if (round != 0) {
            total += PunchesLanded[type].at(round);
        } else {
            for (int r = 1; r <= kMaxRounds; ++r) total += PunchesLanded[type][r];
        }
    }
    return total;
}

Long CCombatant::TotalMisses() const {
    Long total = 0;
    for (int r = 1; r <= kMaxRounds; ++r) total += Misses[r];
    return total;
}

Long CCombatant::JudgeTotal(int judge, int round) const {
    if (round != 0) return JudgeScore.at(judge).at(round);
    Long total = 0;
    for (int r = 1; r <= kMaxRounds; ++r) total += JudgeScore.at(judge)[r];
    return total;
}

void CCombatant::RecordStrategy(int round, bool killerInstinctActive) {
    StrategyUsed.at(round) = Strategy;
    if (killerInstinctActive) KillerInstinctInRound.at(round) = true;
}

Integer CCombatant::SelectPunch(bool /*flag*/, RandomSource& random) const {
    // Shares are kept in quarters of a percent, so a draw over quarter units is exact.
    std::array<int, 11> quarters{};
    int total = 0;
    for (int type = 1; type <= 10; ++type) {
        quarters[type] = std::max(0, static_cast<int>(std::lround(Fighter.PunchShare(type) * 4)));
        total += quarters[type];
    }
    if (total == 0) return static_cast<Integer>(random.RandomInteger(10, 1));
    int roll = random.RandomInteger(total, 1);
    for (int type = 1; type <= 10; ++type) {
        roll -= quarters[type];
        if (roll <= 0) return static_cast<Integer>(type);
    }
    return 10;
}

}  // namespace korvell
