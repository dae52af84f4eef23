#include "engine/game_tables.h"

#include <algorithm>
#include <cstdlib>

#include "outside/random_source.h"

namespace korvell {

int PowerPunchResult(RandomSource& random, int modifier, int chinVsKnockdown) {
    const int chin = std::max(0, chinVsKnockdown);
    const int knockdown = 2 + chin + chin * chin / 5 + 5 * std::max(0, modifier);
    const int roll = random.RandomInteger(1000, 1);
    if (roll <= knockdown) return roll * 4 <= knockdown ? kPowerDevastating : kPowerKnockdown;
    if (roll <= knockdown + 15) return kPowerFlash;
    if (roll <= knockdown + 15 + 250) return kPowerHurting;
    return kPowerOrdinary;
}

int NextRingPosition(RandomSource& random, int position) {
    const int roll = random.RandomInteger(9, 1);
    if (position < 1 || position > 9) return roll;
    const int row = (position - 1) / 3 + (roll - 1) / 3 - 1;
    const int column = (position - 1) % 3 + (roll - 1) % 3 - 1;
    return std::clamp(row, 0, 2) * 3 + std::clamp(column, 0, 2) + 1;
}

Integer StrongerControlFactor(int difference) {
    const int d = std::clamp(std::abs(difference), 0, 14);
    return static_cast<Integer>(9 + (d + 1) / 2);
}

Integer WeakerControlFactor(int difference) {
    const int d = std::clamp(std::abs(difference), 0, 14);
    return static_cast<Integer>(9 - d / 2);
}

Integer PunishmentLimit(int absorbPunishment, int roundsCounted) {
    const int better = 5 - std::clamp(absorbPunishment, 1, 5);
    switch (std::clamp(roundsCounted, 1, 3)) {
        case 1:
            return static_cast<Integer>(22 + 3 * better);
        case 2:
            return static_cast<Integer>(40 + 5 * better);
        default:
            return static_cast<Integer>(55 + 7 * better);
    }
}

}  // namespace korvell
