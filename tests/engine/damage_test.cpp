/*
 * Tests for cuts, swelling, injuries, fouls and referee errors. Most tests start from LiveRound, a
 * mid-bout round where every check can fire. They set cut sizes, swelling pairs, injury bits or
 * warning counts on the combatants, queue the exact rolls on the scripted random source and call
 * one routine. Expectations on the bout result, winner and detail show when a check stops the
 * bout. The check that no roll remains shows how many draws the routine took.
 */
#include "engine/damage.h"

#include <gtest/gtest.h>

#include "engine/bout_driver.h"
#include "engine/game_tables.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

using testing::RoundFixture;

// Round 3 of 10 with 100 seconds left: every check is live. Fighter 1 has landed a punch.
struct LiveRound : RoundFixture {
    // The landed punch lets CheckForCuts cut for fighter 1; with none it only warns, as a test
    // below shows.
    LiveRound() : RoundFixture(3, 100.0f) { pair[1].PunchesLanded[1][3] = 1; }
};

// Rolls of the cut draw for a fighter of ResistanceToCuts 2 (a cut on 1..100 of 1000).
constexpr int kDrawNose = 1;
constexpr int kDrawOverRightEye = 55;
constexpr int kDrawOverLeftEye = 70;
constexpr int kDrawGashOverRightEye = 91;
// 101 is the first roll past the cut range, so the draw finds no cut.
constexpr int kDrawNoCut = 101;

TEST(CutDraw, EveryLocationCanBeDrawnAndResistanceMatters) {
    ScriptedRandom random{kDrawNose,
                          30,
                          31,
                          50,
                          kDrawOverRightEye,
                          kDrawOverLeftEye,
                          81,
                          86,
                          kDrawGashOverRightEye,
                          100,
                          kDrawNoCut};
    // Neighbouring rolls such as 30 and 31 or 81 and 86 straddle location boundaries; 100 is the
    // last roll that still cuts, at location 8.
    for (const int expected : {1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 0}) {
        EXPECT_EQ(CutDraw(random, 2, false), expected);
    }
    // The pairs probe where the cut range ends for other inputs: resistance 1 cuts through 50,
    // resistance 4 through 200, and resistance 3 on a head butt through 500. The next roll in each
    // pair finds nothing.
    ScriptedRandom edge{50, 51, 200, 201, 500, 501};
    EXPECT_EQ(CutDraw(edge, 1, false) != 0, true);
    EXPECT_EQ(CutDraw(edge, 1, false), 0);
    EXPECT_NE(CutDraw(edge, 4, false), 0);
    EXPECT_EQ(CutDraw(edge, 4, false), 0);
    EXPECT_NE(CutDraw(edge, 3, true), 0);
    EXPECT_EQ(CutDraw(edge, 3, true), 0);
}

TEST(CheckForCuts, NewReopenedAndOpenCutsOnTheNose) {
    struct Case {
        Integer before;
        Integer after;
    };
    // Negative sizes mark closed cuts: a hit reopens one a size larger, so -2 becomes 3 and -1
    // becomes 2, while an open cut of 2 stays at 2 and a fresh one starts at 1. Each case gives
    // the puncher one point.
    for (const Case c : {Case{0, 1}, Case{-2, 3}, Case{2, 2}, Case{-1, 2}}) {
        LiveRound f;
        f.pair[2].Cut[kCutNose] = c.before;
        // 91 clears the gate that 90 fails in the next test, then the draw lands on the nose.
        f.random.Queue({91, kDrawNose});
        CheckForCuts(f.context, 1, false);
        EXPECT_EQ(f.pair[2].Cut[kCutNose], c.after) << c.before;
        EXPECT_EQ(f.pair[1].RoundPoints[3], 1);
        EXPECT_EQ(f.random.Remaining(), 0u);
    }
}

TEST(CheckForCuts, MostLandedBlowsNeverReachTheDraw) {
    LiveRound f;
    f.random.Queue(90);
    CheckForCuts(f.context, 1, false);
    EXPECT_EQ(f.random.Remaining(), 0u);
    EXPECT_EQ(f.pair[1].RoundPoints[3], 0);
}

TEST(CheckForCuts, ReopenedCutOverTheEyeOfSizeThreeIsSeriousAndMayStopTheBout) {
    // Reopening -2 gives size 3 over the eye, which is serious: the puncher gets 2 points, a cut
    // check is logged for round 3 and a stoppage roll follows, where 25 meets that size's chance
    // of 25 and 26 does not.
    for (const int roll : {25, 26}) {
        LiveRound f;
        f.pair[2].Cut[kCutOverRightEye] = -2;
        f.random.Queue({95, kDrawOverRightEye, roll});
        CheckForCuts(f.context, 1, false);
        EXPECT_EQ(f.pair[2].Cut[kCutOverRightEye], 3);
        EXPECT_EQ(f.pair[2].CutChecks[3], 1);
        EXPECT_EQ(f.pair[1].RoundPoints[3], 2);
        EXPECT_EQ(f.state().BoutResult, roll == 25 ? kResultCut : 0);
        EXPECT_EQ(f.state().BoutWinner, roll == 25 ? 1 : 0);
    }
}

TEST(CheckForCuts, PuncherWithoutALandedPunchIsAnImpossibleState) {
    LiveRound f;
    f.pair[1].PunchesLanded[1][3] = 0;
    // Rolls are queued as for a nose cut, yet the nose stays uncut and the warning is the only
    // trace.
    f.random.Queue({91, kDrawNose});
    CheckForCuts(f.context, 1, false);
    ASSERT_EQ(f.display.Warnings().size(), 1u);
    EXPECT_EQ(f.display.Warnings()[0], "Kluge in CheckForCuts");
    EXPECT_EQ(f.pair[2].Cut[kCutNose], 0);
}

TEST(CheckForCuts, HeadButtSkipsTheGateAndTheLandedCheck) {
    LiveRound f;
    // Fighter 2, the butting fighter, has landed nothing, which would stop a punch from cutting; a
    // single roll goes straight to the draw.
    f.pair[2].PunchesLanded[1][3] = 0;
    f.random.Queue({200});             // over the left eye on a head butt's draw (a cut on 1..400)
    CheckForCuts(f.context, 2, true);  // fighter 2's head cuts fighter 1
    EXPECT_EQ(f.pair[1].Cut[kCutOverLeftEye], 1);
    EXPECT_EQ(f.pair[2].RoundPoints[3], 1);
}

TEST(LastMinuteLull, NoCutAndNoFoulInTheLastMinuteOfTheLastRound) {
    RoundFixture f(10, 59.9f);  // nothing is queued: any roll would throw
    CheckForCuts(f.context, 1, true);
    FoulCheck(f.context, 1, true);
    CheckForCuts(f.context, 1, false);
    FoulCheck(f.context, 1, false);
    EXPECT_EQ(f.pair[1].FoulWarnings, 0);
    EXPECT_TRUE(LastMinuteLull(f.context));
    // The lull holds only strictly inside the last minute and only in the last round: exactly 60,
    // exactly 0 and round 9 all fall outside.
    f.state().SecondsLeft = 60.0f;
    EXPECT_FALSE(LastMinuteLull(f.context));
    f.state().SecondsLeft = 0.0f;
    EXPECT_FALSE(LastMinuteLull(f.context));
    f.state().CurrentRound = 9;
    f.state().SecondsLeft = 30.0f;
    EXPECT_FALSE(LastMinuteLull(f.context));
}

TEST(CutStoppageRoll, ChanceBySizeAndKind) {
    struct Case {
        int location;
        Integer size;
        int chance;
    };
    const Case cases[] = {{kCutOverRightEye, 3, 25}, {kCutOverLeftEye, 4, 35},
                          {kCutOverRightEye, 7, 45}, {kGashOverRightEye, 1, 25},
                          {kGashOverLeftEye, 2, 35}, {kGashOverLeftEye, 5, 45},
                          {kCutNose, 9, 0},          {kCutLip, 9, 0},
                          {kCutUnderRightEye, 9, 0}, {kCutUnderLeftEye, 9, 0}};
    for (const Case& c : cases) {
        // The chance itself stops the bout and one more does not; cuts with a chance of 0 only get
        // the roll of 1, which never stops.
        for (const int roll : {c.chance, c.chance + 1}) {
            if (roll < 1) continue;
            LiveRound f;
            f.pair[2].Cut[static_cast<std::size_t>(c.location)] = c.size;
            f.random.Queue(roll);
            CutStoppageRoll(f.context, 2, c.location, false);
            EXPECT_EQ(f.state().BoutResult, roll == c.chance ? kResultCut : 0)
                << c.location << " size " << c.size << " roll " << roll;
        }
    }
}

TEST(CutStoppageRoll, HeadButtCutIsATechnicalDraw) {
    LiveRound f;
    f.pair[2].Cut[kGashOverRightEye] = 1;
    f.random.Queue(1);
    // The stop gives no winner and sets ResultDetail to 1.
    CutStoppageRoll(f.context, 2, kGashOverRightEye, true);
    EXPECT_EQ(f.state().BoutResult, kResultTechnicalDraw);
    EXPECT_EQ(f.state().BoutWinner, 0);
    EXPECT_EQ(f.state().ResultDetail, 1);
}

TEST(CutEyeIsLeft, EvenEyeTypesAreTheLeftEyeWhateverTheCutState) {
    for (int type = 1; type <= 8; ++type) {
        // Type 2 is not counted as the left eye; only 4, 6 and 8 are.
        EXPECT_EQ(CutEyeIsLeft(type), type == 4 || type == 6 || type == 8) << type;
    }
}

TEST(CutMenWork, ClosesOpenCutsOnTheirSkillPlusForty) {
    LiveRound f;
    f.pair[1].CutMan.CloseCuts = 5;
    f.pair[1].Cut[kCutNose] = 2;
    f.pair[1].Cut[kCutLip] = 1;
    f.pair[1].Cut[kCutOverLeftEye] = -3;  // already closed: no roll
    f.pair[2].Cut[kCutOverRightEye] = 1;
    // Fighter 1's cut man needs 45 or less, his rating of 5 plus 40: 45 closes the nose to -2 and
    // 46 leaves the lip open. The closed eye draws nothing, and roll 1 closes fighter 2's cut to
    // -1.
    f.random.Queue({45, 46, 1});
    CutMenWork(f.context);
    EXPECT_EQ(f.pair[1].Cut[kCutNose], -2);
    EXPECT_EQ(f.pair[1].Cut[kCutLip], 1);
    EXPECT_EQ(f.pair[1].Cut[kCutOverLeftEye], -3);
    EXPECT_EQ(f.pair[2].Cut[kCutOverRightEye], -1);
}

TEST(Swelling, GrowthStopsAtAShutEye) {
    LiveRound f;
    f.pair[1].RightEyeSwelling = {30, 95};
    f.pair[1].LeftEyeSwelling = {20, 50};
    f.pair[2].RoundPoints[3] = 21;
    f.pair[2].RightEyeSwelling = {10, 50};
    f.pair[1].RoundPoints[3] = -3;  // after the judges' adjustments
    f.random.Queue(51);             // the stoppage roll for the shut right eye: no stop
    // Each fighter's eyes grow by half the opponent's round points, rounded down: 21 gives 10, so
    // 95 caps at 100 and 50 reaches 60, while -3 gives -2 and shrinks fighter 2's eye to 48.
    SwellingGrowth(f.context);
    EXPECT_EQ(f.pair[1].RightEyeSwelling[1], 100);
    EXPECT_EQ(f.pair[1].LeftEyeSwelling[1], 60);
    EXPECT_EQ(f.pair[2].RightEyeSwelling[1], 48);  // -3 / 2 rounds down to -2
    EXPECT_EQ(f.state().BoutResult, 0);
}

TEST(Swelling, BothEyesShutStopTheBoutWithoutARoll) {
    LiveRound f;
    f.pair[2].RightEyeSwelling = {40, 100};
    f.pair[2].LeftEyeSwelling = {40, 100};
    SwellingStoppageCheck(f.context);
    EXPECT_EQ(f.state().BoutResult, kResultSwelling);
    EXPECT_EQ(f.state().BoutWinner, 1);
}

TEST(Swelling, StoppageChanceByHowFarTheEyeIsClosed) {
    struct Case {
        std::uint8_t swelling;
        int limit;  // 0: no roll at all
    };
    for (const Case c : {Case{60, 0}, Case{61, 20}, Case{90, 30}, Case{91, 45}, Case{99, 49}}) {
        // Each limit stops on a roll equal to it and not on one above; at 60 no roll is drawn, so
        // 61 is the first value that can stop the bout.
        for (const int roll : {c.limit, c.limit + 1}) {
            if (c.limit == 0 && roll == 0) continue;
            LiveRound f;
            f.pair[1].LeftEyeSwelling = {30, c.swelling};
            if (c.limit != 0) f.random.Queue(roll);
            SwellingStoppageCheck(f.context);
            EXPECT_EQ(f.random.Remaining(), 0u);
            EXPECT_EQ(f.state().BoutResult, roll == c.limit ? kResultSwelling : 0)
                << int{c.swelling} << " " << roll;
        }
    }
    RoundFixture last(10, 100.0f);
    last.pair[1].RightEyeSwelling = {50, 100};
    last.pair[1].LeftEyeSwelling = {50, 100};
    SwellingStoppageCheck(last.context);  // never in the last round
    EXPECT_EQ(last.state().BoutResult, 0);
}

TEST(Swelling, TreatmentHalvesTheWorkForTwoEyesAndKeepsTheFloor) {
    LiveRound f;
    CCombatant& one = f.pair[1];
    one.CutMan.ReduceSwelling = 5;
    one.RightEyeSwelling = {40, 60};
    one.LeftEyeSwelling = {80, 45};
    one.Defense[3] = 0;
    one.Punching[3] = 30;
    one.Counterpunching[3] = 30;
    one.ControlFactor[3] = 10;
    f.random.Queue({50, 6});  // treated: (6 + 5) / 2 = 5 for each eye
    // With both eyes treated, the roll plus the rating is halved for each eye; the left eye drops
    // 5 to exactly half its onset of 80, where the floor holds it.
    SwellingTreatment(f.context);
    EXPECT_EQ(one.RightEyeSwelling[1], 55);
    EXPECT_EQ(one.LeftEyeSwelling[1], 40);  // never below half the onset
    // 55: defense +3, punching -2; 40: defense +1, punching -1.
    EXPECT_EQ(one.Defense[3], 4);
    EXPECT_EQ(one.Punching[3], 27);
    EXPECT_EQ(one.Counterpunching[3], 27);
    // The swelling effects leave the control factor alone.
    EXPECT_EQ(one.ControlFactor[3], 10);
}

TEST(Injury, DrawThatFindsNothingNewEndsQuietly) {
    LiveRound f;
    f.pair[1].Injuries = 1;
    f.random.Queue({5, 80});  // an injury happens; the draw finds bit 1, which he has
    InjuryCheck(f.context, 1);
    // Bit 1 is already set, so the count stays 1 and nothing is recorded for round 3.
    EXPECT_EQ(f.pair[1].Injuries, 1);
    EXPECT_EQ(f.pair[1].InjuryBits[3], 0);
    EXPECT_EQ(f.state().BoutResult, 0);
    EXPECT_EQ(f.random.Remaining(), 0u);

    LiveRound past;
    past.random.Queue({1, 100, 100});  // 100 + 0, then 100 + 1: past the table
    past.pair[1].PunchesLanded[1][3] = 0;
    // Both draws run past the table, so the check gives up with no injury after its three rolls.
    InjuryCheck(past.context, 1);
    EXPECT_EQ(past.pair[1].Injuries, 0);
    EXPECT_EQ(past.random.Remaining(), 0u);
}

TEST(Injury, DrawSkipsImpossibleInjuriesAndMayStopTheBout) {
    LiveRound f;
    f.pair[1].Movements = 0;
    // 90 + 0 needs a move: draw again; 81 + 1 is bit 2 (he landed); 15: the bout is stopped.
    f.random.Queue({3, 90, 81, 15});
    const Single before = f.state().SecondsLeft;
    InjuryCheck(f.context, 1);
    // The injury costs 4.5 seconds; the injured fighter 1 loses and ResultDetail names bit 2.
    EXPECT_FLOAT_EQ(f.state().SecondsLeft, before - 4.5f);
    EXPECT_EQ(f.pair[1].Injuries, 2);
    EXPECT_EQ(f.state().BoutResult, kResultInjury);
    EXPECT_EQ(f.state().BoutWinner, 2);
    EXPECT_EQ(f.state().ResultDetail, 2);

    LiveRound minor;
    minor.random.Queue({1, 10, 1});  // bit 1 never stops the bout
    InjuryCheck(minor.context, 1);
    EXPECT_EQ(minor.state().BoutResult, 0);
    // Bit 1 is recorded in round 3's injury bits but never stops the bout.
    EXPECT_EQ(minor.pair[1].InjuryBits[3], 1);
}

TEST(InjuryStoppageCheck, ChecksBothFightersOnlyWhenTwoIsDrawn) {
    LiveRound none;
    none.pair[1].Injuries = 4;
    none.random.Queue(1);
    InjuryStoppageCheck(none.context);
    // A draw of 1 ends the check with no further roll.
    EXPECT_EQ(none.random.Remaining(), 0u);

    LiveRound both;
    both.pair[1].Injuries = 1 | 4;  // bit 1 is never checked
    both.pair[2].Injuries = 64;
    both.random.Queue({2, 11, 10});
    // Drawing 2 checks both fighters with rolls 11 and 10; the stop falls on fighter 2, so fighter
    // 1 wins and ResultDetail carries -64.
    InjuryStoppageCheck(both.context);
    EXPECT_EQ(both.state().BoutResult, kResultInjury);
    EXPECT_EQ(both.state().BoutWinner, 1);
    EXPECT_EQ(both.state().ResultDetail, -64);
}

// A foul by fighter 1 (a clean fighter: the foul decision fouls on a roll of 1) that the referee
// of the given strictness calls as type 1.
void QueueCalledFoul(ScriptedRandom& random, int strictness) {
    static constexpr int kMinorShare[] = {60, 45, 30};
    // Roll 1 makes the foul, and the share plus one is the first roll past the minor share, so
    // strictness 1 takes 46.
    random.Queue({1, kMinorShare[strictness] + 1});
}

TEST(FoulCheck, WarningLimitsAndDisqualificationByStrictness) {
    struct Case {
        int strictness;
        Integer warningsBefore;
        int roll;  // 0: no roll, the warning is all
        Integer result;
        bool deduction;
    };
    const Case cases[] = {
        {0, 2, 0, 0, false},
        {0, 3, 99, 0, true},
        {0, 3, 100, kResultDisqualification, false},
        {1, 0, 0, 0, false},
        {1, 1, 97, 0, true},
        {1, 1, 98, kResultDisqualification, false},
        {2, 1, 95, 0, true},
        {2, 1, 96, kResultDisqualification, false},
    };
    // Below the referee's limit the warning is all. Past it one more roll comes: 100, 98 or 96, by
    // strictness, disqualifies and one less docks a point. Strictness 0 still has no roll at a
    // third warning, and strictness 1 has one at the second.
    for (const Case& c : cases) {
        LiveRound f;
        f.bout.Referee.Fouls = static_cast<Integer>(c.strictness);
        f.pair[1].FoulWarnings = c.warningsBefore;
        QueueCalledFoul(f.random, c.strictness);
        if (c.roll != 0) f.random.Queue(c.roll);
        FoulCheck(f.context, 1, false);
        EXPECT_EQ(f.random.Remaining(), 0u);
        EXPECT_EQ(f.pair[1].FoulWarnings, c.warningsBefore + 1);
        EXPECT_EQ(f.state().BoutResult, c.result) << c.strictness << " " << c.roll;
        EXPECT_EQ(f.pair[1].PointDeduction, c.deduction);
        EXPECT_EQ(f.state().PointsDeducted[1], c.deduction ? 1 : 0);
    }
}

TEST(FoulCheck, SecondDeductionInARoundBecomesAnotherFoul) {
    LiveRound f;
    f.bout.Referee.Fouls = 1;
    f.pair[1].FoulWarnings = 3;
    f.pair[1].PointDeduction = true;
    // Warned, no disqualification; a new foul type 14 + 1 = 15 is minor and costs 9 seconds.
    QueueCalledFoul(f.random, 1);
    f.random.Queue({50, 14});
    FoulCheck(f.context, 1, false);
    EXPECT_EQ(f.pair[1].FoulWarnings, 4);
    EXPECT_FLOAT_EQ(f.state().SecondsLeft, 91.0f);
    // The round's deduction flag was already set, so no point is added to PointsDeducted.
    EXPECT_EQ(f.state().PointsDeducted[1], 0);
}

TEST(FoulCheck, MinorFoulsAreMentionedAndCostTime) {
    LiveRound f;
    f.bout.Referee.Fouls = 0;
    f.random.Queue({1, 5});  // type 11 + 4 = 15
    FoulCheck(f.context, 1, false);
    // Roll 5 falls within strictness 0's minor share, so there is no warning, only 9 seconds off
    // the clock.
    EXPECT_EQ(f.pair[1].FoulWarnings, 0);
    EXPECT_FLOAT_EQ(f.state().SecondsLeft, 91.0f);
}

TEST(FoulCheck, HeadButtIsWarnedUnderTheLenientLimit) {
    LiveRound f;
    f.bout.Referee.Fouls = 2;  // ignored: a head butt is judged at strictness 0
    f.pair[1].FoulWarnings = 1;
    f.random.Queue(4);  // the referee does not miss it
    // One roll decides whether the referee sees it; at strictness 0 a second warning brings no
    // deduction roll.
    FoulCheck(f.context, 1, true);
    EXPECT_EQ(f.pair[1].FoulWarnings, 2);
    EXPECT_FALSE(f.pair[1].PointDeduction);
    EXPECT_EQ(f.random.Remaining(), 0u);
}

TEST(RefereeErrors, MissedFoulAndWrongCall) {
    LiveRound missed;
    missed.bout.Referee.Fouls = 1;
    missed.random.Queue({1, 47, 3, 4, 2});  // type 2, missed, variant 2
    FoulCheck(missed.context, 1, false);
    EXPECT_EQ(missed.pair[1].FoulWarnings, 0);
    EXPECT_TRUE(missed.state().RefereeErrorUsed.IsUsed(kRefereeMissedFoul, 2));

    LiveRound wrong;
    wrong.random.Queue({50, 2, 4, 50, 5});  // no foul; wrong call of kind 2, variant 5
    FoulCheck(wrong.context, 1, false);
    // Roll 50 makes no foul, then the remaining rolls give a wrong call, recorded as used for its
    // kind and variant 5.
    EXPECT_TRUE(wrong.state().RefereeErrorUsed.IsUsed(kRefereeWrongCallB, 5));
    wrong.pair[1].PointDeduction = true;
    wrong.random.Queue(50);  // no foul; no wrong call on a fighter already docked
    FoulCheck(wrong.context, 1, false);
    EXPECT_EQ(wrong.random.Remaining(), 0u);
}

TEST(RefereeErrors, EachVariantHappensOnceAndTwentyOneDrawsGiveUp) {
    LiveRound f;
    f.state().SecondsLeft = 10.0f;
    f.random.Queue({5, 4, 2});
    EXPECT_TRUE(EarlyBell(f.context));
    f.random.Queue({5, 4, 2, 2, 3});
    // Variant 2 is taken, so the draw of 2 is thrown again and 3 is used instead.
    EXPECT_TRUE(EarlyBell(f.context));
    EXPECT_TRUE(f.state().RefereeErrorUsed.IsUsed(kRefereeEarlyBell, 3));
    for (const int variant : {1, 4, 5}) f.state().RefereeErrorUsed.MarkUsed(6, variant);
    f.random.Queue({5, 4});
    // With every variant used, all 21 redraws find nothing free and the call returns false.
    for (int draw = 0; draw < 21; ++draw) f.random.Queue(1 + draw % 5);
    EXPECT_FALSE(EarlyBell(f.context));
    EXPECT_EQ(f.random.Remaining(), 0u);

    f.random.Queue({6});
    EXPECT_FALSE(EarlyBell(f.context));  // the first gate is 5 in 100
    f.state().SecondsLeft = 20.0f;
    EXPECT_FALSE(EarlyBell(f.context));  // no roll at all from 20 seconds up
}

TEST(RefereeErrors, LongRoundAddsTwentySeconds) {
    LiveRound f;
    f.state().SecondsLeft = 0.0f;
    f.random.Queue({3, 4, 1});
    // At 0 seconds the three queued rolls make the round run long, putting 20 seconds back on the
    // clock.
    RoundRunsLong(f.context);
    EXPECT_FLOAT_EQ(f.state().SecondsLeft, 20.0f);
    RoundRunsLong(f.context);  // time left: nothing
    EXPECT_EQ(f.random.Remaining(), 0u);
}

TEST(RefereeErrors, BoutSetupGivesEveryBoutAFreshReferee) {
    LiveRound f;
    f.state().RefereeErrorUsed.MarkUsed(5, 5);
    // A variant marked used in one bout is free again after BoutSetup.
    BoutSetup(f.context);
    EXPECT_FALSE(f.state().RefereeErrorUsed.IsUsed(5, 5));
}

}  // namespace
}  // namespace korvell
