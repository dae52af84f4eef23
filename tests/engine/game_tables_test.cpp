/*
 * Checks game tables by their shape rather than exact entries: power-punch knockdown shares by
 * chin, single-step ring moves on a three-by-three grid, and monotone control factor and
 * punishment limit tables.
 */
#include "engine/game_tables.h"

#include <gtest/gtest.h>

#include "outside/random_source.h"

namespace korvell {
namespace {

struct PowerShares {
    double knockdown = 0;
    double ordinaryOrHurting = 0;
};

// A seed fixed by chin and modifier makes the shares repeatable; codes other than ordinary,
// hurting or flash count as knockdowns, and a flash counts as neither.
PowerShares Shares(int chin, int modifier) {
    SeededRandom random(chin * 100 + modifier);
    constexpr int kDraws = 200000;
    int knockdowns = 0;
    int landed = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int code = PowerPunchResult(random, modifier, chin);
        if (code == kPowerOrdinary || code == kPowerHurting) {
            ++landed;
        } else if (code != kPowerFlash) {
            ++knockdowns;
        }
    }
    return {static_cast<double>(knockdowns) / kDraws, static_cast<double>(landed) / kDraws};
}

TEST(PowerPunchResult, KnockdownsDependOnTheChin) {
    const PowerShares sturdy = Shares(0, 0);
    const PowerShares average = Shares(5, 0);
    const PowerShares glass = Shares(10, 0);
    EXPECT_NEAR(sturdy.knockdown, 0.005, 0.002);
    EXPECT_NEAR(average.knockdown, 0.060, 0.004);
    EXPECT_NEAR(glass.knockdown, 0.165, 0.006);
    EXPECT_GT(Shares(5, 4).knockdown, average.knockdown);
    for (const PowerShares& s : {sturdy, average, glass}) EXPECT_GT(s.ordinaryOrHurting, 0.8);
}

TEST(NextRingPosition, StaysOnTheGridAndAcceptsNoPosition) {
    SeededRandom random(3);
    for (int position = 0; position <= 9; ++position) {
        for (int i = 0; i < 200; ++i) {
            const int next = NextRingPosition(random, position);
            EXPECT_GE(next, 1);
            EXPECT_LE(next, 9);
            // Positions 5 and 0 are held only to the 1..9 bounds.
            if (position == 5) continue;
            if (position >= 1) {
                // One step at most, in each direction.
                EXPECT_LE(std::abs((next - 1) / 3 - (position - 1) / 3), 1);
                EXPECT_LE(std::abs((next - 1) % 3 - (position - 1) % 3), 1);
            }
        }
    }
    // Each call expects exactly the next scripted value back.
    ScriptedRandom scripted{4, 1, 9};
    EXPECT_EQ(NextRingPosition(scripted, 0), 4);
    EXPECT_EQ(NextRingPosition(scripted, 1), 1);  // into the corner's ropes: stays
    EXPECT_EQ(NextRingPosition(scripted, 5), 9);
}

TEST(ControlFactorTables, WiderGapMeansAWiderShare) {
    // Both tables agree at gap zero; then the stronger factor never falls or exceeds 19, and the
    // weaker never rises or drops below 1.
    EXPECT_EQ(StrongerControlFactor(0), WeakerControlFactor(0));
    for (int d = 1; d <= 20; ++d) {
        EXPECT_GE(StrongerControlFactor(d), StrongerControlFactor(d - 1));
        EXPECT_LE(WeakerControlFactor(d), WeakerControlFactor(d - 1));
        EXPECT_GE(WeakerControlFactor(d), 1);
        EXPECT_LE(StrongerControlFactor(d), 19);
    }
}

TEST(PunishmentLimit, RisesWithABetterAbsorbRatingAndWithRounds) {
    // Lower absorb ratings give strictly higher limits for 1 to 3 rounds, and at rating 3 each
    // extra round raises the limit.
    for (int rounds = 1; rounds <= 3; ++rounds) {
        for (int absorb = 2; absorb <= 5; ++absorb) {
            EXPECT_GT(PunishmentLimit(absorb - 1, rounds), PunishmentLimit(absorb, rounds));
        }
        if (rounds > 1) {
            EXPECT_GT(PunishmentLimit(3, rounds), PunishmentLimit(3, rounds - 1));
        }
    }
}

}  // namespace
}  // namespace korvell
