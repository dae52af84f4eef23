/*
 * Tests for choosing the round's aggressor, setting control factors, running control tests and the
 * corner's motivation. Each test builds a RoundFixture, sets ratings on the two combatants, queues
 * exact rolls on the scripted random source and calls one engine routine. The check that no queued
 * roll remains pins how many draws a routine takes as well as what it returns.
 */
#include "engine/control.h"

#include <gtest/gtest.h>

#include "engine/game_tables.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

using testing::RoundFixture;

// Each case lists every roll its rule consumes. Under rule B, 60 and 60 both qualify and 10 and 10
// neither, so both pairs are thrown again until 10 and 51 leave fighter 2 alone; under rule C two
// qualifiers are settled by one more roll, here 1 for fighter 1.
TEST(ChooseAggressor, RuleRepetitions) {
    struct Case {
        const char* name;
        EngineOptions options;
        std::initializer_list<std::int32_t> rolls;
        int aggressor;
    };
    EngineOptions ruleA;
    ruleA.AggressorRuleA = true;
    ruleA.AggressorRuleB = false;
    EngineOptions ruleC;
    ruleC.AggressorRuleB = false;
    ruleC.AggressorRuleC = true;
    // Aggressiveness 0: a fighter qualifies on 51 or more.
    const Case cases[] = {
        {"A draws one of the two", ruleA, {2}, 2},
        {"B repeats both-qualify and none-qualify", {}, {60, 60, 10, 10, 10, 51}, 2},
        {"B takes the only one", {}, {51, 50}, 1},
        {"C draws between two who qualify", ruleC, {60, 60, 1}, 1},
        {"C repeats only when none qualifies", ruleC, {10, 10, 10, 70}, 2},
    };
    for (const Case& c : cases) {
        RoundFixture fx(1);
        fx.pair[1].Aggressiveness[1] = 0;
        fx.pair[2].Aggressiveness[1] = 0;
        BoutContext context(fx.pair, fx.bout, fx.random, fx.display, c.options);
        fx.random.Queue(c.rolls);
        EXPECT_EQ(ChooseAggressor(context), c.aggressor) << c.name;
        EXPECT_EQ(fx.random.Remaining(), 0u) << c.name;
    }
}

TEST(SetControlFactors, StrongerAndWeakerFromTheDifference) {
    RoundFixture fx(1);
    fx.pair[1].Fighter.CFvsSlugger = 8;  // against fighter 2, a slugger
    fx.pair[1].Fighter.FastStarter = 0;
    fx.pair[2].Fighter.CFvsBoxer = 8;    // against fighter 1, a boxer
    fx.pair[2].Fighter.FastStarter = 1;  // slow in round 1
    fx.pair[2].ControlFactorModifier = 2;
    // Both ratings are 8, so the difference is 0 and fighter 1 takes the stronger factor in slots
    // 0 and 1.
    SetControlFactors(fx.context);
    EXPECT_EQ(fx.pair[1].ControlFactor[0], StrongerControlFactor(0));
    EXPECT_EQ(fx.pair[2].ControlFactor[0], WeakerControlFactor(0));
    EXPECT_EQ(fx.pair[1].ControlFactor[1], StrongerControlFactor(0));
    // Only slot 1 moves for fighter 2: it adds his modifier of 2 and loses 1 for the slow start.
    EXPECT_EQ(fx.pair[2].ControlFactor[1], WeakerControlFactor(0) + 2 - 1);

    // At 13 against 8 the difference is 5 in fighter 2's favour, so the roles swap.
    fx.pair[2].Fighter.CFvsBoxer = 13;
    SetControlFactors(fx.context);
    EXPECT_EQ(fx.pair[2].ControlFactor[0], StrongerControlFactor(5));
    EXPECT_EQ(fx.pair[1].ControlFactor[0], WeakerControlFactor(5));
}

TEST(SetControlFactors, EitherStyleStillSetIsReported) {
    RoundFixture fx(1);
    fx.pair[1].EitherStyle = true;
    fx.pair[1].Fighter.Style = 1;
    const Integer defense = fx.pair[1].Defense[1];
    // A fighter marked as either style who still has a style set gains one point of defense and
    // raises one warning.
    SetControlFactors(fx.context);
    EXPECT_EQ(fx.pair[1].Defense[1], defense + 1);
    ASSERT_EQ(fx.display.Warnings().size(), 1u);
    EXPECT_EQ(fx.display.Warnings()[0], "Stop in SetControlFactors");
}

TEST(ChooseFighterInControl, ControlTestsRunTheClockAndTheFiller) {
    RoundFixture fx(1, 100.0f);
    fx.state().RoundAggressor = 1;
    fx.pair[1].ControlFactor[1] = 0;  // never wins a test
    fx.pair[2].ControlFactor[1] = 10;
    // Filler (reset) roll 10 passes nothing; test 1 fails; filler 10; test 2: 10 <= 10 wins.
    fx.random.Queue({10, 1, 10, 10, 10});
    EXPECT_EQ(ChooseFighterInControl(fx.context, false), 2);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    // The two control tests took 0.8 seconds off the clock.
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 99.2f);
}

TEST(ChooseFighterInControl, RopesHelpTheFighterFacingThem) {
    RoundFixture fx(1, 100.0f);
    fx.state().RoundAggressor = 1;
    fx.pair[1].ControlFactor[1] = 5;
    // Fighter 2's FightOnRopes of 3 is added to fighter 1's factor of 5; against 5 alone the roll
    // 8 would be too high.
    fx.pair[2].OnRopes = true;
    fx.pair[2].Fighter.FightOnRopes = 3;
    fx.random.Queue({10, 8, 10});  // 8 <= 5 + 3
    EXPECT_EQ(ChooseFighterInControl(fx.context, false), 1);
}

TEST(ChooseFighterInControl, KillerInstinctSpellLastsItsRatingAndBringsTheCoverUp) {
    RoundFixture fx(1, 100.0f);
    fx.state().KillerInstinctActive = -1;
    fx.state().KillerInstinctOwner = 2;
    fx.pair[2].KillerInstinct = 3;
    fx.pair[2].Fighter.KillerInstinct = 3;
    fx.pair[1].Fighter.CoverUp = 2;
    // With Active at -1 and a rating of 3, the spell hands fighter 2 three exchanges without a
    // roll; when it runs out the opponent, who has a CoverUp rating, switches to strategy 1 and
    // the spell's state is cleared.
    for (int exchange = 0; exchange < 3; ++exchange) {
        EXPECT_EQ(ChooseFighterInControl(fx.context, false), 2);
    }
    EXPECT_EQ(fx.random.Drawn(), 0u);
    EXPECT_EQ(fx.pair[1].Strategy, 1);
    EXPECT_EQ(fx.state().KillerInstinctActive, 0);
    EXPECT_EQ(fx.state().KillerInstinctOwner, 0);
}

TEST(Motivation, OnlyEarlyAndByTheCorner) {
    RoundFixture fx(2, 160.0f);
    fx.pair[1].Trainer.Motivate = 4;  // chance 20
    fx.pair[2].CutMan.Motivate = 6;   // the cut man speaks: chance 30
    const Integer before1 = fx.pair[1].ControlFactor[2];
    const Integer before2 = fx.pair[2].ControlFactor[2];
    // Roll 20 meets fighter 1's chance of 20 and 31 misses fighter 2's 30, so only fighter 1 gains
    // a point in slot 2.
    fx.random.Queue({7, 20, 31});
    Motivation(fx.context);
    EXPECT_EQ(fx.pair[1].ControlFactor[2], before1 + 1);
    EXPECT_EQ(fx.pair[2].ControlFactor[2], before2);

    // At 150 seconds left the routine draws one roll and goes no further.
    fx.state().SecondsLeft = 150.0f;
    fx.random.Queue({10});
    Motivation(fx.context);
    EXPECT_EQ(fx.random.Remaining(), 0u);
}

}  // namespace
}  // namespace korvell
