/*
 * Checks an EngineOptions' starting flags, then that choosing aggressor rule 2 leaves only rule C
 * of the three set.
 */
#include "engine/engine_options.h"

#include <gtest/gtest.h>

namespace korvell {
namespace {

TEST(EngineOptions, StartValuesAndRuleChoice) {
    EngineOptions options;
    EXPECT_FALSE(options.AggressorRuleA);
    EXPECT_TRUE(options.AggressorRuleB);
    EXPECT_FALSE(options.AggressorRuleC);
    EXPECT_TRUE(options.AggressivenessInCarryOver);
    EXPECT_TRUE(options.AggressorScoringBonus);
    EXPECT_FALSE(options.AggressionJudging);
    // Rule B starts set, so this choice also clears it.
    options.ChooseAggressorRule(2);
    EXPECT_FALSE(options.AggressorRuleA);
    EXPECT_FALSE(options.AggressorRuleB);
    EXPECT_TRUE(options.AggressorRuleC);
}

}  // namespace
}  // namespace korvell
