/*
 * Turns single draws from the bout's random source into game outcomes: power-punch results, ring
 * drift, cut locations, fouls and judge bias. It also holds the pure control-factor and
 * punishment-limit formulas. Each drawing function first clamps its rating input into its table's
 * range, so a rating outside that range reads as the nearest end.
 */
#include "engine/game_tables.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "outside/random_source.h"

namespace korvell {

int PowerPunchResult(RandomSource& random, int modifier, int chinVsKnockdown) {
    const int chin = std::max(0, chinVsKnockdown);
    // Chin 5 and modifier 0 give 5 + 30 + 25 = 60 per mille; a negative chin or modifier counts as
    // 0.
    const int knockdown = 5 + 6 * chin + chin * chin + 5 * std::max(0, modifier);
    const int roll = random.RandomInteger(1000, 1);
    // A roll at most a quarter of the share is devastating: with share 60, rolls 1..15 devastate,
    // 16..60 knock down, 61..75 flash, 76..225 hurt and the rest are ordinary.
    if (roll <= knockdown) return roll * 4 <= knockdown ? kPowerDevastating : kPowerKnockdown;
    if (roll <= knockdown + 15) return kPowerFlash;
    if (roll <= knockdown + 15 + 150) return kPowerHurting;
    return kPowerOrdinary;
}

int NextRingPosition(RandomSource& random, int position) {
    const int roll = random.RandomInteger(9, 1);
    if (position < 1 || position > 9) return roll;
    // Row and column each shift by -1, 0 or +1, taken from the roll's own cell; from 6, a roll of
    // 3 gives row 0 and column 3, clamped to 2, so cell 3.
    const int row = (position - 1) / 3 + (roll - 1) / 3 - 1;
    const int column = (position - 1) % 3 + (roll - 1) % 3 - 1;
    return std::clamp(row, 0, 2) * 3 + std::clamp(column, 0, 2) + 1;
}

Integer StrongerControlFactor(int /*difference*/) {
    return 19;
}

Integer WeakerControlFactor(int difference) {
    const int d = std::clamp(std::abs(difference), 0, 14);
    // D 0 keeps 19, D 2 gives 19 - 3 = 16, and from D 12 on the floor of 1 applies.
    return static_cast<Integer>(std::max(1, 19 - (3 * d + 1) / 2));
}

Integer PunishmentLimit(int absorbPunishment, int roundsCounted) {
    // AbsorbPunishment 3 gives 2, so two rounds allow 30 + 10 = 40.
    const int better = 5 - std::clamp(absorbPunishment, 1, 5);
    switch (std::clamp(roundsCounted, 1, 3)) {
        case 1:
            return static_cast<Integer>(16 + 3 * better);
        case 2:
            return static_cast<Integer>(30 + 5 * better);
        default:
            return static_cast<Integer>(50 + 7 * better);
    }
}

namespace {

// Shares in twentieths of a cut: nose, lip, over the right and left eye, under the right and
// left eye, gash over the right and left eye.
constexpr std::array<int, 9> kPunchCutShares{0, 6, 4, 3, 3, 1, 1, 1, 1};
constexpr std::array<int, 9> kHeadButtCutShares{0, 2, 2, 4, 4, 1, 1, 3, 3};

}  // namespace

int CutDraw(RandomSource& random, int resistanceToCuts, bool headButt) {
    const int step = std::clamp(resistanceToCuts, 1, 4) - 1;
    const int chance = headButt ? 300 + 100 * step : 50 + 50 * step;  // per mille
    const int roll = random.RandomInteger(1000, 1);
    if (roll > chance) return 0;
    const auto& shares = headButt ? kHeadButtCutShares : kPunchCutShares;
    // Spreads the cutting rolls evenly over 20 slots, which the shares (each table sums to 20)
    // divide among locations: chance 50 and roll 30 give slot 11, past nose (6) and lip (4) into
    // over the right eye.
    int slot = (roll - 1) * 20 / chance;  // 0..19
    for (int location = 1; location <= 8; ++location) {
        slot -= shares[static_cast<std::size_t>(location)];
        if (slot < 0) return location;
    }
    return 8;
}

bool FoulDecision(RandomSource& random, int foulTendency) {
    static constexpr std::array<int, 3> kChance{8, 20, 40};
    const int roll = random.RandomInteger(1000, 1);
    return roll <= kChance[static_cast<std::size_t>(std::clamp(foulTendency, 0, 2))];
}

int FoulType(RandomSource& random, int strictness) {
    static constexpr std::array<int, 3> kMinorShare{60, 45, 30};
    const int minor = kMinorShare[static_cast<std::size_t>(std::clamp(strictness, 0, 2))];
    const int roll = random.RandomInteger(100, 1);
    // Strictness 1 and roll 50: 50 is above 45, so 1 + 4 % 9 gives type 5.
    if (roll <= minor) return 11 + (roll - 1) % 5;
    return 1 + (roll - minor - 1) % 9;
}

int RandomJudgeBias(RandomSource& random) {
    const int roll = random.RandomInteger(100, 1);
    if (roll <= 50) return 0;
    if (roll <= 62) return 1;
    if (roll <= 74) return 2;
    if (roll <= 86) return 3;
    if (roll <= 93) return 4;
    return 5;
}

}  // namespace korvell
