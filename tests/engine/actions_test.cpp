#include "engine/actions.h"

#include <gtest/gtest.h>

#include "engine/bout_driver.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

using testing::RoundFixture;

TEST(ThrowPunch, UnderOneSecondDoesNothingAtAll) {
    RoundFixture fx(10, 0.9f);
    ThrowPunch(fx.context, 1, false);
    EXPECT_EQ(fx.random.Drawn(), 0u);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 0.9f);
    EXPECT_EQ(fx.pair[1].LandedTotal(0, 10), 0);
}

TEST(ThrowPunch, CoverUpForbidsPowerPunches) {
    struct Case {
        Integer strategy;
        std::initializer_list<std::int32_t> rolls;
        int points;
        Single secondsLeft;
    };
    // Power roll 1 with hitting power 13: a power punch unless covering up. The power punch
    // rolls its result (1000: an ordinary power punch worth 4), the killer-instinct roll and
    // the punch type; the covered-up fighter's scoring punch rolls the even-exchange test and
    // the punch type.
    const Case cases[] = {
        {0, {1, 1000, 50, 1}, 4, 41.0f},
        {1, {1, 50, 1}, 3, 45.5f},
    };
    for (const Case& c : cases) {
        RoundFixture fx;
        fx.pair[1].HittingPower[10] = 13;
        fx.pair[1].Strategy = c.strategy;
        fx.random.Queue(c.rolls);
        ThrowPunch(fx.context, 1, false);
        EXPECT_EQ(fx.random.Remaining(), 0u) << "strategy " << c.strategy;
        EXPECT_EQ(fx.pair[1].RoundPoints[10], c.points) << "strategy " << c.strategy;
        EXPECT_FLOAT_EQ(fx.state().SecondsLeft, c.secondsLeft) << "strategy " << c.strategy;
    }
}

TEST(ThrowPunch, TwoPointJabScoresNothingAndIsAnsweredByACounter) {
    RoundFixture fx;
    testing::SinglePunchMix(fx.pair[1].Fighter, 6);
    fx.pair[1].HittingPower[10] = 0;
    fx.pair[2].HittingPower[10] = 0;
    // Power roll, exchange roll 50, type 6 (counted, no points), then the miss: its type and
    // the extra seconds (roll 1: 3.1 s); the counter roll 1 lets fighter 2 answer with a
    // scoring jab (power roll, exchange roll, type).
    fx.random.Queue({20, 50, 1, 1, 1, 1, 20, 50, 1});
    ThrowPunch(fx.context, 1, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.pair[1].PunchesLanded[6][10], 1);
    EXPECT_EQ(fx.pair[1].RoundPoints[10], 0);
    EXPECT_EQ(fx.pair[1].Misses[10], 1);
    EXPECT_EQ(fx.pair[2].RoundPoints[10], 3);
    // 4.5 + 3.1 for the miss, 4.5 for the counter's tail.
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 37.9f);
}

TEST(ThrowPunch, CounterNeverBecomesAnEvenExchange) {
    RoundFixture fx;
    fx.pair[2].HittingPower[10] = 0;
    fx.random.Queue({20, 1, 1});  // exchange roll 1 would be an even exchange for the attacker
    ThrowPunch(fx.context, 2, true);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.pair[2].RoundPoints[10], 3);
    EXPECT_EQ(fx.pair[1].RoundPoints[10], 0);
}

TEST(EvenExchange, SplitsThePointsByTheRoll) {
    struct Case {
        int roll, attacker, defender;
    };
    for (const Case c : {Case{50, 3, 2}, Case{51, 2, 2}, Case{80, 2, 2}, Case{81, 2, 3}}) {
        RoundFixture fx;
        fx.random.Queue(c.roll);
        EvenExchange(fx.context, 1);
        EXPECT_EQ(fx.pair[1].RoundPoints[10], c.attacker) << c.roll;
        EXPECT_EQ(fx.pair[2].RoundPoints[10], c.defender) << c.roll;
        EXPECT_EQ(fx.pair[1].PunchesLanded[1][10] + fx.pair[2].PunchesLanded[1][10], 2);
    }
}

TEST(DoFighterAction, MissDuringKillerInstinctIsNeverCountered) {
    RoundFixture fx;
    fx.state().KillerInstinctActive = -1;
    fx.pair[1].Punching[10] = 10;
    fx.pair[1].PunchesMissed[10] = 60;
    // No ring move (roll 36 then nothing), action roll 30: a miss; its type and extra seconds.
    fx.random.Queue({36, 30, 1, 4});
    DoFighterAction(fx.context, 1);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.pair[1].Misses[10], 1);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 50.0f - 4.5f - 6.1f);
}

TEST(Clinch, ExtraTimeHeadButtAndBreak) {
    struct Case {
        std::initializer_list<std::int32_t> rolls;
        Single secondsLeft;
    };
    const Case cases[] = {
        {{21, 90, 60}, 50.0f - 4.5f - 4.5f},         // no extra time, break of 4.5
        {{20, 90, 61}, 50.0f - 4.5f - 6.0f - 9.0f},  // 6 extra seconds, break of 9
        {{21, 90, 91}, 50.0f - 4.5f - 12.0f},        // break of 12
        {{21, 91, 100}, 50.0f - 4.5f},               // a head butt ends the clinch at once
    };
    for (const Case& c : cases) {
        RoundFixture fx;
        fx.random.Queue(c.rolls);
        Clinch(fx.context, 1);
        EXPECT_EQ(fx.random.Remaining(), 0u);
        EXPECT_EQ(fx.pair[1].Clinches[10], 1);
        EXPECT_FLOAT_EQ(fx.state().SecondsLeft, c.secondsLeft);
    }
}

TEST(MoveInRing, OffTheRopesBackToTheCentre) {
    RoundFixture fx;
    fx.pair[1].OnRopes = true;
    MoveInRing(fx.context, 1);
    EXPECT_EQ(fx.state().RingPosition, 5);
    EXPECT_FALSE(fx.pair[1].OnRopes);
    EXPECT_EQ(fx.pair[1].Movements, 1);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 45.5f);
}

TEST(ChangeRingPosition, PinsTheOpponentOnTheRopesUnlessInTheCentre) {
    RoundFixture fx;
    fx.state().RingPosition = 5;
    fx.random.Queue({26, 1});  // moves, and the drift roll 1 goes up and left to 1
    ChangeRingPosition(fx.context, 1);
    EXPECT_EQ(fx.state().RingPosition, 1);
    EXPECT_TRUE(fx.pair[2].OnRopes);
    EXPECT_FALSE(fx.pair[1].OnRopes);

    fx.random.Queue({25});  // stays put
    ChangeRingPosition(fx.context, 2);
    EXPECT_EQ(fx.state().RingPosition, 1);

    fx.random.Queue({100, 9});  // from 1, down and right to 5
    ChangeRingPosition(fx.context, 2);
    EXPECT_EQ(fx.state().RingPosition, 5);
    EXPECT_FALSE(fx.pair[1].OnRopes);
    EXPECT_FALSE(fx.pair[2].OnRopes);
}

}  // namespace
}  // namespace korvell
