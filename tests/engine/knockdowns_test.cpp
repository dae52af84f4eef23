#include "engine/knockdowns.h"

#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

using testing::RoundFixture;

TEST(Knockdown, SavedByTheBellUsesTheClockAfterTheCount) {
    struct Case {
        bool rule;
        int round;
        bool saved;
    };
    // 13.5 s left: the knockdown punch's commentary takes 4.5, the count of 9 (roll 85) 0.9,
    // leaving 8.1; 8.1 - 9 is below 0.5.
    for (const Case c : {Case{true, 2, true}, Case{false, 2, false}, Case{false, 10, true}}) {
        RoundFixture fx(c.round, 13.5f);
        fx.bout.SavedByTheBell = c.rule;
        fx.random.Queue({1, 85});
        Knockdown(fx.context, 1, 1, false, false);
        EXPECT_EQ(fx.random.Remaining(), 0u);
        // The bell that saves a fighter ends the round: the clock is run out.
        EXPECT_FLOAT_EQ(fx.state().SecondsLeft, c.saved ? 0.0f : 8.1f);
        EXPECT_EQ(fx.pair[2].TimeDown, 9);
        EXPECT_EQ(fx.pair[1].RoundPoints[c.round], 10);
        EXPECT_EQ(fx.pair[2].KnockdownsSuffered[c.round], 1);
        // Only a fighter who beat the count is brought back to the centre.
        EXPECT_EQ(fx.state().RingPosition, c.saved ? 3 : 5) << c.rule << " " << c.round;
    }
}

TEST(Knockdown, KnockoutCountSavedOnlyBelowElevenAndAHalfSeconds) {
    struct Case {
        Single start;
        Integer result;
    };
    for (const Case c : {Case{11.5f, 7}, Case{11.4f, 0}}) {
        RoundFixture fx(2, c.start);
        fx.bout.SavedByTheBell = true;
        fx.random.Queue({1, 3});  // no push; knockout points 7 + 3
        Knockdown(fx.context, 1, 1, false, true);
        EXPECT_EQ(fx.random.Remaining(), 0u);
        EXPECT_EQ(fx.state().BoutResult, c.result) << c.start;
        EXPECT_FLOAT_EQ(fx.state().SecondsLeft, c.result == 7 ? c.start - 1.0f : 0.0f);
        EXPECT_EQ(fx.pair[1].RoundPoints[2], 10);
        EXPECT_EQ(fx.pair[2].TimeDown, 10);
        if (c.result == 7) {
            EXPECT_EQ(fx.state().BoutWinner, 1);
            EXPECT_EQ(fx.state().ResultDetail, -1);
        }
    }
}

TEST(Knockdown, MandatoryEightCountCostsTheRestOfTheEight) {
    RoundFixture fx(2, 100.0f);
    fx.bout.MandatoryEightCount = true;
    fx.random.Queue({1, 15});  // up at 3
    Knockdown(fx.context, 1, 1, false, false);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 100.0f - 4.5f - 0.3f - 5.0f);
}

TEST(Knockdown, ThirdKnockdownEndsTheBoutWithoutACount) {
    RoundFixture fx(2, 100.0f);
    fx.bout.ThreeKnockdownRule = true;
    fx.pair[2].KnockdownsSuffered[2] = 2;
    fx.context.KnockoutVerdict = [](CCombatant&, int) -> bool {
        ADD_FAILURE() << "the three-knockdown rule needs no verdict";
        return true;
    };
    fx.random.Queue({1});  // the push check only
    Knockdown(fx.context, 1, 1, false, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.state().BoutResult, 13);
    EXPECT_EQ(fx.state().BoutWinner, 1);
    EXPECT_EQ(fx.pair[2].TimeDown, 0);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 95.5f);
}

TEST(Knockdown, EveryKnockdownRollsThePushCheck) {
    struct Case {
        bool automatic;
        int push;
        Integer knockdowns;
        Single secondsLeft;
    };
    const Case cases[] = {
        {false, 65, 0, 100.0f - 3.7f},                // ruled a push: nothing more
        {true, 65, 1, 100.0f - 3.7f - 1.0f},          // an automatic knockout goes on regardless
        {false, 64, 1, 100.0f - 4.5f - 0.1f - 7.0f},  // a real knockdown, up at 1
    };
    for (const Case& c : cases) {
        RoundFixture fx(2, 100.0f);
        fx.bout.MandatoryEightCount = true;
        fx.random.Queue({c.push, 1});
        Knockdown(fx.context, 1, 1, false, c.automatic);
        EXPECT_EQ(fx.pair[2].KnockdownsSuffered[2], c.knockdowns) << c.push << c.automatic;
        EXPECT_FLOAT_EQ(fx.state().SecondsLeft, c.secondsLeft) << c.push << c.automatic;
    }
}

TEST(Knockdown, RecoveryWeakensTheChinForTheRound) {
    RoundFixture fx(2, 100.0f);
    fx.pair[2].ChinVsKnockdown[2] = 4;
    fx.pair[2].Fighter.Recovery = 3;
    fx.random.Queue({1, 1});
    Knockdown(fx.context, 1, 1, false, false);
    EXPECT_EQ(fx.pair[2].ChinVsKnockdown[2], 7);
    EXPECT_EQ(fx.pair[1].KnockdownsScored, 1);
}

TEST(RefereeStoppage, NeedsTheFighterBehindInTheCurrentRound) {
    struct Case {
        int own, theirs;
        Integer result;
    };
    // Absorb 3: one-round limit 28. 50 points against 20: stopped. Level: not behind. Behind
    // by only 10: not yet.
    for (const Case c : {Case{20, 50, 8}, Case{50, 50, 0}, Case{40, 50, 0}}) {
        RoundFixture fx(1, 100.0f);
        fx.pair[1].Fighter.AbsorbPunishment = 3;
        fx.pair[2].Fighter.AbsorbPunishment = 3;
        fx.pair[1].RoundPoints[1] = static_cast<Integer>(c.own);
        fx.pair[2].RoundPoints[1] = static_cast<Integer>(c.theirs);
        if (c.result == 8) fx.random.Queue({41});  // no finishing punch
        RefereeStoppageCheck(fx.context);
        EXPECT_EQ(fx.random.Remaining(), 0u);
        EXPECT_EQ(fx.state().BoutResult, c.result) << c.own;
        if (c.result == 8) {
            EXPECT_EQ(fx.state().BoutWinner, 2);
        }
    }
}

TEST(RefereeStoppage, WarnsOncePerRoundAndMayLetAFinishingPunchLand) {
    RoundFixture fx(3, 100.0f);
    fx.pair[1].Fighter.AbsorbPunishment = 3;  // limits 22, 40, 64
    // Behind 8 to 18 now and 5 to 18 last round: 36 over two rounds, under 40 but within 6.
    fx.pair[1].RoundPoints[3] = 8;
    fx.pair[2].RoundPoints[3] = 18;
    fx.pair[1].RoundPoints[2] = 5;
    fx.pair[2].RoundPoints[2] = 18;
    fx.pair[2].RoundPoints[1] = 0;
    RefereeStoppageCheck(fx.context);
    EXPECT_EQ(fx.state().TkoWatch.PossibleTkoFighter, 1);
    EXPECT_TRUE(fx.state().TkoWatch.Announced);
    EXPECT_EQ(fx.state().BoutResult, 0);

    // More punishment: stopped, and the roll of 40 lets the winner finish it: an automatic
    // knockout (push roll, knockout points, the spell roll and the punch type first).
    fx.pair[2].RoundPoints[3] = 30;
    fx.random.Queue({40, 1, 1, 1, 1});
    RefereeStoppageCheck(fx.context);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.state().BoutResult, 7);
    EXPECT_EQ(fx.state().BoutWinner, 2);
}

TEST(CountTable, TimeDownAndPoints) {
    struct Case {
        int roll, time, points;
    };
    for (const Case c : {Case{1, 1, 6}, Case{10, 2, 6}, Case{20, 3, 6}, Case{21, 4, 7},
                         Case{50, 6, 7}, Case{60, 7, 8}, Case{80, 8, 9}, Case{90, 9, 10}}) {
        EXPECT_EQ(CountTable(c.roll).TimeDown, c.time) << c.roll;
        EXPECT_EQ(CountTable(c.roll).Points, c.points) << c.roll;
    }
}

}  // namespace
}  // namespace korvell
