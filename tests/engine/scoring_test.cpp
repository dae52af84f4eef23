/*
 * Tests for the round and bout scoring in the engine: stamina loss and stamina percent, effects
 * that carry over between rounds, the judges' cards for a round, which fighter each bias type
 * favours, the decision read from the cards, and how judges get their bias. Each test builds a
 * RoundFixture, sets fields on the two fighters of the pair (index 1 and 2) and on the bout,
 * queues the random rolls the code will draw, calls one engine function and checks the fields it
 * writes. Per-round arrays are indexed by round number, so [3] is the round being scored.
 */
#include "engine/scoring.h"

#include <gtest/gtest.h>

#include "engine/stamina.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

using testing::RoundFixture;

// Round 3 of 10; no generalship, aggressor or injury adjustments unless a test sets them.
struct ScoredRound : RoundFixture {
    // Puts the two point totals into round 3 and clears the round aggressor, so the judges see
    // only the raw points unless a test sets more.
    ScoredRound(int points1, int points2) : RoundFixture(3, 0.0f) {
        pair[1].RoundPoints[3] = static_cast<Integer>(points1);
        pair[2].RoundPoints[3] = static_cast<Integer>(points2);
        state().RoundAggressor = 0;
    }
    // One judge's round-3 card as {fighter 1, fighter 2}, which is the form every card check
    // compares against.
    std::array<int, 2> Card(int judge) const {
        return {pair[1].JudgeScore[judge][3], pair[2].JudgeScore[judge][3]};
    }
};

// 38.5 must become 38, because 100 − 62 = 38. Fighter 2's own stamina stays at 50.
TEST(StaminaLoss, InsideFighterCostRoundsHalfToEven) {
    RoundFixture f(3, 0.0f);
    f.pair[1].Stamina[3] = 100;
    f.pair[1].Movements = 3;
    f.pair[1].Misses[3] = 4;
    f.pair[2].Strategy = 2;
    f.pair[2].RoundPoints[3] = 21;  // 31.5 + 7 = 38.5
    f.pair[2].Stamina[3] = 50;
    StaminaLoss(f.context);
    EXPECT_EQ(f.pair[1].Stamina[3], 62);
    EXPECT_EQ(f.pair[2].Stamina[3], 50);

    // With strategy 4, the loss is half the opponent's points: 5 gives 2.5, rounded half to even
    // down to 2, so 40 − 2 = 38.
    RoundFixture outside(3, 0.0f);
    outside.pair[1].Strategy = 4;
    outside.pair[1].Stamina[3] = 40;
    outside.pair[2].RoundPoints[3] = 5;  // 2.5 rounds to 2
    StaminaLoss(outside.context);
    EXPECT_EQ(outside.pair[1].Stamina[3], 38);
}

// A start of 8 minus 8 lands exactly on 0 and marks exhaustion. A start of 3 goes to −5 without
// the mark, so stamina may go negative.
TEST(StaminaLoss, ExhaustedOnlyAtExactlyZero) {
    for (const Integer start : {Integer{8}, Integer{3}}) {
        RoundFixture f(3, 0.0f);
        f.pair[1].Stamina[3] = start;
        f.pair[2].RoundPoints[3] = 8;
        StaminaLoss(f.context);
        EXPECT_EQ(f.pair[1].Stamina[3], start - 8);
        EXPECT_EQ(f.pair[1].ExhaustedInRound[3], start == 8);
    }
}

// From 60 stamina out of a starting 80, 20 opponent points give 50. A large loss clamps the result
// at 0, and negative points clamp it at 100.
TEST(StaminaPercent, HeldBetweenZeroAndHundred) {
    RoundFixture f(3, 0.0f);
    f.pair[1].Stamina[0] = 80;
    f.pair[1].Stamina[3] = 60;
    f.pair[2].RoundPoints[3] = 20;
    EXPECT_EQ(StaminaPercent(f.context, 1), 50);
    f.pair[2].RoundPoints[3] = 70;
    EXPECT_EQ(StaminaPercent(f.context, 1), 0);
    f.pair[2].RoundPoints[3] = -30;
    EXPECT_EQ(StaminaPercent(f.context, 1), 100);
}

// The first call consumes four rolls: two hands-low rolls, then the swelling onset and its two
// amounts, 4 + 30 = 34. The swelling is copied into slots 0 and 1.
TEST(CarryOverEffects, BothFightersCanMarkEachOtherButNeverTwice) {
    RoundFixture f(3, 0.0f);
    f.pair[1].RoundPoints[3] = 20;
    f.pair[2].RoundPoints[3] = 25;
    f.pair[2].Defense[0] = 0;
    f.random.Queue({55, 75, 4, 30});  // 2 hands low; 1 right eye swells 4 + 30
    CarryOverEffects(f.context);
    EXPECT_TRUE(f.pair[2].HandsLow);
    EXPECT_EQ(f.pair[2].Defense[0], 2);
    EXPECT_EQ(f.pair[1].RightEyeSwelling[0], 34);
    EXPECT_EQ(f.pair[1].RightEyeSwelling[1], 34);
    f.random.Queue({60, 80});  // the same effects again: nothing changes, no onset rolls
    CarryOverEffects(f.context);
    EXPECT_EQ(f.pair[2].Defense[0], 2);
    EXPECT_EQ(f.pair[1].RightEyeSwelling[0], 34);

    f.pair[2].Fatigue = 2;
    f.random.Queue({10, 65});
    CarryOverEffects(f.context);
    EXPECT_EQ(f.pair[2].Fatigue, 2);
}

// Points 12 to 11 are close enough that each judge rolls. The three queued rolls give three
// different cards, one per judge.
TEST(ScoreRound, CloseRoundByImpartialJudges) {
    ScoredRound f(12, 11);
    f.random.Queue({50, 51, 81});
    ScoreRound(f.context);
    EXPECT_EQ(f.Card(1), (std::array<int, 2>{10, 9}));
    EXPECT_EQ(f.Card(2), (std::array<int, 2>{9, 10}));
    EXPECT_EQ(f.Card(3), (std::array<int, 2>{10, 10}));
}

// Margins of 0, 6, 20, 24 and 30 give 10-10, 10-9, 10-9, 10-8 and 10-7. No roll is drawn, which
// Remaining() == 0 checks.
TEST(ScoreRound, MarginsWithoutRolls) {
    struct Case {
        int points1;
        int points2;
        int score2;
    };
    for (const Case c :
         {Case{20, 20, 10}, Case{26, 20, 9}, Case{40, 20, 9}, Case{44, 20, 8}, Case{50, 20, 7}}) {
        ScoredRound f(c.points1, c.points2);
        ScoreRound(f.context);
        EXPECT_EQ(f.random.Remaining(), 0u);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(f.Card(j), (std::array<int, 2>{10, c.score2})) << c.points1;
        }
    }
}

// Fighter 2 has the bigger draw power, so bias type 1 favours him. Judge 1 turns a 4-point deficit
// into 9-10 and judge 2 into 10-10, while the impartial judge 3 keeps 10-9.
TEST(ScoreRound, BiasedJudgeMayGiveTheRoundToHisMan) {
    ScoredRound f(14, 10);
    f.pair[2].Fighter.DrawPower = 9;
    f.bout.Judge[1].Bias = 1;  // the bigger draw: fighter 2
    f.bout.Judge[2].Bias = 1;
    f.random.Queue({70, 71, 1});
    ScoreRound(f.context);
    EXPECT_EQ(f.Card(1), (std::array<int, 2>{9, 10}));
    EXPECT_EQ(f.Card(2), (std::array<int, 2>{10, 10}));
    EXPECT_EQ(f.Card(3), (std::array<int, 2>{10, 9}));  // impartial
}

// The return value is the favoured fighter, 1 or 2, or 0 for none. Type 4 depends on
// BiasedFighter, and type 2 returns 0 once both fighters share style 0.
TEST(ScoreRound, FavouredFighterByBiasType) {
    RoundFixture f;
    f.pair[1].Fighter.Style = 0;
    f.pair[2].Fighter.Style = 1;
    f.pair[1].Fighter.DrawPower = 6;
    f.pair[2].Fighter.DrawPower = 6;
    f.bout.BiasOneFighter = 2;
    f.bout.BiasTwoFighter = 1;
    EXPECT_EQ(FavouredFighter(f.context, 0), 0);
    EXPECT_EQ(FavouredFighter(f.context, 1), 0);
    EXPECT_EQ(FavouredFighter(f.context, 2), 1);
    EXPECT_EQ(FavouredFighter(f.context, 3), 2);
    EXPECT_EQ(FavouredFighter(f.context, 4), 0);  // no biased fighter named
    f.bout.BiasedFighter = 1;
    EXPECT_EQ(FavouredFighter(f.context, 4), 2);
    EXPECT_EQ(FavouredFighter(f.context, 5), 1);
    f.pair[2].Fighter.Style = 0;
    EXPECT_EQ(FavouredFighter(f.context, 2), 0);
}

// A single knockdown loses fighter 1 the round on every card despite a 20-point lead; judge 2 even
// scores it 8-10. The wide case queues no rolls at all.
TEST(ScoreRound, KnockdownOverridesThePoints) {
    ScoredRound f(30, 10);  // fighter 1 far ahead, but he was down once
    f.pair[1].KnockdownsSuffered[3] = 1;
    f.random.Queue({79, 80, 1});
    ScoreRound(f.context);
    EXPECT_EQ(f.Card(1), (std::array<int, 2>{9, 10}));
    EXPECT_EQ(f.Card(2), (std::array<int, 2>{8, 10}));
    EXPECT_EQ(f.Card(3), (std::array<int, 2>{9, 10}));

    ScoredRound wide(30, 10);  // fighter 2 down twice and 20 behind: 7 on every card
    wide.pair[2].KnockdownsSuffered[3] = 2;
    ScoreRound(wide.context);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(wide.Card(j), (std::array<int, 2>{10, 7}));
}

// The adjusted points are written back to RoundPoints before judging: 10 + 1 + 1 = 12 and 10 − 1 −
// 7 = 2.
TEST(ScoreRound, AdjustmentsComeBeforeTheJudges) {
    ScoredRound f(10, 10);
    f.pair[1].Movements = 2;       // +1
    f.pair[2].Clinches[3] = 1;     // -1
    f.state().RoundAggressor = 1;  // +1
    f.pair[2].Injuries = 2 | 8;    // -7
    ScoreRound(f.context);
    EXPECT_EQ(f.pair[1].RoundPoints[3], 12);
    EXPECT_EQ(f.pair[2].RoundPoints[3], 2);
}

// Systems 1 to 3 convert the ten-point card, so a deduction on system 2 gives 0-0. System 0 keeps
// ten points, where the deduction gives 9-9.
TEST(ScoreRound, DeductionAndScoringSystems) {
    struct Case {
        int system;
        int points1;
        bool deduct1;
        std::array<int, 2> card;
    };
    const Case cases[] = {
        {0, 30, true, {9, 9}},  {1, 30, false, {5, 4}}, {1, 50, false, {5, 2}},
        {2, 30, false, {1, 0}}, {2, 45, false, {2, 0}}, {2, 50, false, {3, 0}},
        {2, 30, true, {0, 0}},  {3, 30, false, {1, 0}}, {3, 50, false, {1, 0}},
    };
    for (const Case& c : cases) {
        ScoredRound f(c.points1, 20);
        f.bout.ScoringSystem = static_cast<Integer>(c.system);
        f.pair[1].PointDeduction = c.deduct1;
        ScoreRound(f.context);
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(f.Card(j), c.card) << c.system << " " << c.points1;
        // The ten-point cards before the conversion are kept for the statistics.
        EXPECT_TRUE(f.state().JudgesTenPointCards.Scored[3]);
        EXPECT_EQ(f.state().JudgesTenPointCards.Score[1][3][1], c.deduct1 ? 9 : 10);
    }
}

// Judge totals for fighter 1 and 2 (one round each) and the decision they give.
struct DecisionCase {
    std::array<int, 3> one;
    std::array<int, 3> two;
    // One of the kResult constants. The matching winner is 0 whenever that result is a draw.
    Integer result;
    Integer winner;
};

// Each case fills round 1 only, so a judge's card total is that single round.
TEST(Decide, DecisionKindFromTheCards) {
    const DecisionCase cases[] = {
        {{10, 10, 10}, {9, 9, 9}, kResultUnanimous, 1},
        {{9, 10, 10}, {10, 9, 9}, kResultSplit, 1},
        {{10, 10, 10}, {9, 10, 9}, kResultMajority, 1},
        {{9, 10, 10}, {10, 10, 10}, kResultMajorityDraw, 0},
        {{10, 10, 10}, {10, 10, 10}, kResultDraw, 0},
        {{10, 9, 10}, {9, 10, 10}, kResultSplitDraw, 0},
        {{9, 9, 10}, {10, 10, 9}, kResultSplit, 2},
    };
    for (const DecisionCase& c : cases) {
        RoundFixture f(1, 0.0f);
        for (int j = 1; j <= 3; ++j) {
            f.pair[1].JudgeScore[j][1] = static_cast<Integer>(c.one[j - 1]);
            f.pair[2].JudgeScore[j][1] = static_cast<Integer>(c.two[j - 1]);
        }
        Decide(f.context);
        EXPECT_EQ(f.state().BoutResult, c.result);
        EXPECT_EQ(f.state().BoutWinner, c.winner);
        EXPECT_EQ(f.pair[1].IsWinner, c.winner == 1);
        EXPECT_EQ(f.pair[2].IsWinner, c.winner == 2);
    }
}

// A technical draw stays a draw in round 4, but from round 5 the same 10-9 cards give a unanimous
// win to fighter 1.
TEST(Decide, HeadButtStoppageGoesToTheCardsFromRoundFive) {
    for (const int round : {4, 5}) {
        RoundFixture f(round, 0.0f);
        f.state().BoutResult = kResultTechnicalDraw;
        for (int j = 1; j <= 3; ++j) {
            f.pair[1].JudgeScore[j][1] = 10;
            f.pair[2].JudgeScore[j][1] = 9;
        }
        Decide(f.context);
        EXPECT_EQ(f.state().BoutResult, round == 4 ? kResultTechnicalDraw : kResultUnanimous);
        EXPECT_EQ(f.state().BoutWinner, round == 4 ? 0 : 1);
    }
}

// Mode 1 keeps each judge's existing bias, mode 2 draws a new one per judge from the queued rolls,
// and mode 0 sets every bias to 0.
TEST(SetJudgesBias, OwnRandomOrNone) {
    RoundFixture f;
    for (int j = 1; j <= 3; ++j) f.bout.Judge[j].Bias = 3;
    f.bout.JudgesBias = 1;
    SetJudgesBias(f.context);
    EXPECT_EQ(f.bout.Judge[2].Bias, 3);
    f.bout.JudgesBias = 2;
    f.random.Queue({50, 51, 100});
    SetJudgesBias(f.context);
    EXPECT_EQ(f.bout.Judge[1].Bias, 0);
    EXPECT_EQ(f.bout.Judge[2].Bias, 1);
    EXPECT_EQ(f.bout.Judge[3].Bias, 5);
    f.bout.JudgesBias = 0;
    SetJudgesBias(f.context);
    EXPECT_EQ(f.bout.Judge[3].Bias, 0);
}

}  // namespace
}  // namespace korvell
