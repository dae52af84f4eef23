#include <gtest/gtest.h>

#include "commentary/pvt_commentary.h"
#include "engine/stamina.h"
#include "tests/commentary/event_fixture.h"

namespace korvell {
namespace {

using testing::EventFixture;
using testing::Group;
using Strings = std::vector<std::string>;

const std::string kPunchNames = "3801: jab\n3802: hook\n3803: cross\n3806: uppercut\n";

// Stamina as a share of the fighter's starting stamina, with no points against him.
void SetStamina(EventFixture& fx, int fighter, int percent) {
    CCombatant& f = fx.pair[fighter];
    f.Stamina[0] = 100;
    f.Stamina.at(fx.state().CurrentRound) = static_cast<Integer>(percent);
}

// The knockdown punch takes its 4.5 seconds at once but is told when the count is known, in
// words that fit it: a heavy fall (5 to 10, 12 to 14, 18) only for a long count or a knockout, a
// light one (16, 20, 25, 26, 28) only for a short count, neither when the count is not known.
TEST(KnockdownCommentary, PunchWaitsForItsCountAndIsWordedToFitIt) {
    EventFixture fx(Group(4300, 28, "K", "", " (FtrA) (punch)") + kPunchNames);
    fx.commentary.KDPunch(1, 7, false);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 95.5f);
    EXPECT_TRUE(fx.Shown().empty());
    fx.random.Queue({7, 25});
    fx.commentary.KDCount(1, 2, fx.bout);
    // An automatic knockout takes no time.
    fx.commentary.KDPunch(2, 3, true);
    fx.random.Queue({20, 6});
    fx.commentary.KDCount(2, 10, fx.bout);
    // The bout ended on the knockdown itself.
    fx.commentary.KDPunch(1, 1, true);
    fx.random.Queue({5, 16, 1});
    fx.commentary.TKOWinOrTechDraw();
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"K25 Able hook", "K6 Baker cross", "K1 Able jab"}));
    EXPECT_EQ(fx.Colours()[1], 12);
}

TEST(KnockdownCommentary, CountIntroductionThenCountLinesUntilTheRoundRunsOut) {
    const std::string texts = Group(3900, 2, "Count") + "3951: One!\n3952: Two!\n3953: Three!\n";
    EventFixture fx(texts);
    fx.state().SecondsLeft = 0.75f;
    fx.random.Queue({2});
    fx.commentary.KDCount(2, 9, fx.bout);
    EXPECT_EQ(fx.Shown(), (Strings{"Count2 Able", "One!", "Two!"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{15, 15, 15}));
    EXPECT_FALSE(fx.display.Lines[0].ContinueParagraph);
    EXPECT_TRUE(fx.display.Lines[1].ContinueParagraph);
    // Each line's scroll pause, and 150 ms after each count line.
    EXPECT_EQ(fx.display.Delays, (std::vector<int>{70, 70, 150, 70, 150}));

    // Hidden Continue: no count waits; the introduction is never the same twice running.
    EventFixture hidden(texts);
    hidden.bout.HideContinue = true;
    hidden.random.Queue({1, 1, 2});
    hidden.commentary.KDCount(1, 1, hidden.bout);
    hidden.commentary.KDCount(1, 1, hidden.bout);
    EXPECT_EQ(hidden.Shown(), (Strings{"Count1 Able", "One!", "Count2 Able", "One!"}));
    EXPECT_EQ(hidden.display.Delays, (std::vector<int>{70, 70, 70, 70}));
}

TEST(KnockdownCommentary, ACountTheBellCutsShortStopsAtTheBell) {
    std::string texts = Group(3900, 1, "Count");
    const char* numbers[] = {"One!", "Two!",   "Three!", "Four!", "Five!",
                             "Six!", "Seven!", "Eight!", "Nine!", "Ten!"};
    for (int n = 1; n <= 10; ++n) texts += std::to_string(3950 + n) + ": " + numbers[n - 1] + "\n";

    // The last round's bell rings 3.75 seconds into a count of nine: the referee reaches three.
    EventFixture last(texts, 10, 10);
    last.state().SecondsLeft = 3.75f;
    last.random.Queue({1});
    last.commentary.KDCount(1, 9, last.bout);
    EXPECT_EQ(last.Shown(), (Strings{"Count1 Able", "One!", "Two!", "Three!"}));
    // The clock still runs on as the whole count would have run it.
    EXPECT_FLOAT_EQ(last.state().SecondsLeft, 2.85f);

    // A knockout count the bell will save, with 10.3 seconds left: it never reaches ten.
    EventFixture early(texts);
    early.bout.SavedByTheBell = true;
    early.state().SecondsLeft = 10.3f;
    early.random.Queue({1});
    early.commentary.KDCount(1, 10, early.bout);
    const Strings shown = early.Shown();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.back(), "Nine!");

    // With time to spare the whole count is written.
    EventFixture spare(texts);
    spare.bout.SavedByTheBell = true;
    spare.state().SecondsLeft = 12.0f;
    spare.random.Queue({1});
    spare.commentary.KDCount(1, 10, spare.bout);
    EXPECT_EQ(spare.Shown().back(), "Ten!");
}

TEST(KnockdownCommentary, FlashKnockdownResetsOnlyWhenEveryVariantIsUsed) {
    EventFixture fx(Group(10100, 8, "Flash") + Group(10120, 1, "On") + Group(10130, 1, "Eight"));
    fx.bout.MandatoryEightCount = true;
    fx.random.Queue({1, 1});
    fx.commentary.KDFlash(2, fx.pair, fx.bout);
    EXPECT_EQ(fx.Shown(), (Strings{"Flash1 Baker", "Eight1 Baker"}));
    fx.bout.MandatoryEightCount = false;
    for (int k = 2; k <= 7; ++k) fx.random.Queue({k, 1});
    for (int k = 2; k <= 7; ++k) fx.commentary.KDFlash(1, fx.pair, fx.bout);
    // Seven of eight used: the eighth is still drawn from the same cycle.
    fx.random.Queue({1, 8, 1});
    fx.commentary.KDFlash(1, fx.pair, fx.bout);
    fx.random.Queue({1, 1});
    fx.commentary.KDFlash(1, fx.pair, fx.bout);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    const Strings shown = fx.Shown();
    ASSERT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown[3], "On1 Able");
    EXPECT_EQ(shown[14], "Flash8 Able");
    EXPECT_EQ(shown[16], "Flash1 Able");
}

TEST(KnockdownCommentary, EightCountAndBackOnFeetBringTheHurtLine) {
    EventFixture fx(Group(4430, 2, "Eight") + Group(4470, 2, "Up") + Group(4500, 8, "Hurt"));
    // More than 20 points this round: hurt variants 1 and 2 are spent when said.
    fx.pair[2].RoundPoints[3] = 21;
    fx.random.Queue({1, 1});
    fx.commentary.KDMandatory8(2, fx.pair);
    fx.pair[2].RoundPoints[3] = 20;
    fx.random.Queue({1, 2});
    fx.commentary.KDBackOnFeet(2, fx.pair);
    fx.random.Queue({1, 2, 3});
    fx.commentary.KDMandatory8(2, fx.pair);
    // Three used of eight reset the hurt deck: 2 is free again, 1 is spent for the bout.
    fx.random.Queue({2, 1, 2});
    fx.commentary.KDBackOnFeet(2, fx.pair);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"Eight1 Baker", "Hurt1 Baker", "Up1 Baker", "Hurt2 Baker",
                                   "Eight2 Baker", "Hurt3 Baker", "Up2 Baker", "Hurt2 Baker"}));
}

TEST(KnockdownCommentary, SavedByTheBellHalvesAndTheKnockout) {
    EventFixture fx(Group(4350, 2, "Bell", "blocks 2") + Group(4400, 3, "Out"));
    fx.random.Queue({1, 1, 1, 2, 3});
    fx.commentary.KDSavedByTheBell(1, false);
    fx.commentary.KDSavedByTheBell(1, true);
    // The last-round wording just used is drawn again.
    fx.commentary.KDSavedByTheBell(2, true);
    fx.commentary.KnockOut(2);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"Bell1 Able", "Bell3 Able", "Bell4 Baker", "Out3 Baker"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{11, 11, 12, 12}));
}

TEST(KnockdownCommentary, HurtingPunchWithPrefixFromVariantTwelve) {
    const std::string texts = Group(3700, 34, "P", "", " (FtrA) (punch)") +
                              "group 3600\n- \"Q1 (FtrA), \"\n- \"Q2 (FtrA), \"\n" + kPunchNames;
    EventFixture fx(texts);
    // 6 only for a hook.
    fx.random.Queue({6});
    fx.commentary.SpecialPunch(1, 7, false, 5, fx.pair);
    fx.random.Queue({30, 11});
    fx.commentary.SpecialPunch(2, 3, false, 5, fx.pair);
    fx.random.Queue({12, 2});
    fx.commentary.SpecialPunch(1, 1, false, 5, fx.pair);
    // Any other punch result says nothing here.
    fx.commentary.SpecialPunch(1, 1, false, 3, fx.pair);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"P6 Able hook", "P11 Baker cross", "Q2 Able, P12 Able jab"}));
}

TEST(FoulAndInjuryCommentary, HeadButtPenaltyAndInjurySets) {
    EventFixture fx(Group(4800, 3, "Butt") + Group(4900, 3, "Point") + Group(4600, 2, "Hand") +
                        Group(4620, 2, "Broken", "blocks 2") + Group(4720, 2, "Jaw", "blocks 2") +
                        Group(4740, 2, "Other"),
                    1);
    fx.random.Queue({2, 3});
    fx.commentary.HeadButt(1);  // the line is about the fighter who was butted
    fx.commentary.FoulPenalty(1);
    fx.random.Queue({2, 2, 1, 2});
    fx.commentary.Injury(2, 2);   // round 1: the first set
    fx.commentary.Injury(1, 64);  // round 1
    fx.commentary.Injury(1, 1);
    fx.commentary.Injury(1, 128);  // no group of its own
    fx.state().CurrentRound = 3;
    fx.random.Queue({2, 1, 2});
    fx.commentary.Injury(2, 2);  // later rounds: the second set
    fx.commentary.Injury(1, 64);
    fx.commentary.Injury(1, 1);  // a hand has one set only
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(),
              (Strings{"Butt2 Baker", "Point3 Able", "Broken2 Baker", "Jaw2 Able", "Hand1 Able",
                       "Other2 Able", "Broken4 Baker", "Jaw3 Able", "Hand2 Able"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{12, 15, 12, 11, 11, 11, 12, 11, 11}));
}

TEST(StaminaCommentary, SecondHalfOnlyAndEachRemarkOncePerRound) {
    const std::string texts = Group(4200, 2, "Tiring") + Group(4220, 2, "BothTiring") +
                              Group(4240, 2, "Spent") + Group(4280, 2, "BothSpent");
    EventFixture fx(texts, 6, 12);
    SetStamina(fx, 1, 5);
    SetStamina(fx, 2, 5);
    fx.commentary.StaminaCheck(fx.pair, fx.bout);  // round 6 of 12: too early
    fx.state().CurrentRound = 8;
    SetStamina(fx, 1, 5);
    SetStamina(fx, 2, 5);
    fx.random.Queue({1});
    fx.commentary.StaminaCheck(fx.pair, fx.bout);
    fx.commentary.StaminaCheck(fx.pair, fx.bout);
    fx.state().CurrentRound = 9;
    SetStamina(fx, 1, 5);
    SetStamina(fx, 2, 5);
    fx.random.Queue({1, 2});
    fx.commentary.StaminaCheck(fx.pair, fx.bout);
    // One fighter spent and the other tiring: both remarks in one call, once each.
    SetStamina(fx, 1, 10);
    SetStamina(fx, 2, 0);
    fx.random.Queue({2, 1});
    fx.commentary.StaminaCheck(fx.pair, fx.bout);
    fx.commentary.StaminaCheck(fx.pair, fx.bout);
    // Not once the bout is decided.
    fx.state().CurrentRound = 10;
    fx.state().BoutResult = kResultKnockout;
    fx.commentary.StaminaCheck(fx.pair, fx.bout);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(),
              (Strings{"BothTiring1 Able", "BothTiring2 Able", "Spent2 Baker", "Tiring1 Able"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{14, 14, 14, 14}));
}

// The commentary's whole-number stamina test answers as the rounded percentage does, at the
// halves where rounding to even decides, with points against and past either end of the scale.
TEST(StaminaCommentary, StaminaAboveAgreesWithTheRoundedPercentage) {
    EventFixture fx("", 3, 10);
    CCombatant& f = fx.pair[1];
    for (const int full : {1, 7, 80, 100, 200, 333}) {
        for (int left = -5; left <= full + 5; ++left) {
            for (const int against : {0, 3}) {
                f.Stamina[0] = static_cast<Integer>(full);
                f.Stamina[3] = static_cast<Integer>(left);
                fx.pair[2].RoundPoints[3] = static_cast<Integer>(against);
                const int percent = StaminaPercent(fx.context, 1);
                for (const int p : {0, 1, 10, 11, 50, 99}) {
                    ASSERT_EQ(StaminaAbove(fx.context, 1, p), percent > p)
                        << full << " " << left << " " << against << " " << p;
                }
            }
        }
    }
    f.Stamina[0] = 0;
    EXPECT_FALSE(StaminaAbove(fx.context, 1, 0));
}

TEST(ScoreCommentary, UnofficialScoreAtHalfDistance) {
    EventFixture fx(Group(5100, 2, "Close") + Group(5150, 2, "Leads"), 5, 12);
    fx.commentary.UnofficialScore(fx.pair, fx.bout);  // round 5 of 12: not yet
    fx.state().CurrentRound = 6;
    fx.pair[2].RunningScore = 3;
    fx.random.Queue({1});
    fx.commentary.UnofficialScore(fx.pair, fx.bout);
    // One memory for both groups: variant 1 is drawn again even in the other group.
    fx.pair[2].RunningScore = 4;
    fx.random.Queue({1, 2});
    fx.commentary.UnofficialScore(fx.pair, fx.bout);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"Close1 Able", "Leads2 Baker"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{14, 14}));

    // A bout of fewer than six rounds has no unofficial score.
    EventFixture shortBout(Group(5100, 2, "Close"), 2, 5);
    shortBout.commentary.UnofficialScore(shortBout.pair, shortBout.bout);
    EXPECT_TRUE(shortBout.Shown().empty());
}

TEST(ScoreCommentary, NoEffectsOncePerBoutAndNeverWithAClosedCut) {
    EventFixture fx(Group(5000, 2, "Clean"), 3);
    const auto fresh = [&fx] {
        SetStamina(fx, 1, 80);
        SetStamina(fx, 2, 80);
    };
    fresh();
    fx.commentary.NoEffects(fx.pair);  // round 3: too early
    fx.state().CurrentRound = 4;
    fresh();
    fx.pair[2].Cut[6] = -1;
    fx.commentary.NoEffects(fx.pair);
    fx.pair[2].Cut[6] = 0;
    fx.pair[1].LeftEyeSwelling[0] = 5;
    fx.commentary.NoEffects(fx.pair);
    fx.pair[1].LeftEyeSwelling[0] = 0;
    fx.random.Queue({2});
    fx.commentary.NoEffects(fx.pair);
    fx.commentary.NoEffects(fx.pair);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), Strings{"Clean2 Able"});
    EXPECT_EQ(fx.Colours(), std::vector<int>{14});
}

TEST(RingPositionCommentary, CentreHalvesAndPositionWords) {
    const std::string texts = Group(4000, 6, "Centre") + Group(4050, 2, "Neutral", "", " [(FN)]") +
                              Group(4150, 2, "Corner", "", " (FtrA) [(FN)|(LR)]");
    EventFixture fx(texts);
    // Three slots shared by both halves; moving to the centre uses the second half.
    fx.random.Queue({1, 1, 2, 3, 1});
    fx.commentary.RingPosition(1, 5, false);
    fx.commentary.RingPosition(1, 5, true);
    fx.commentary.RingPosition(2, 5, false);
    // Three used of three (more than 2.4): the next draw starts afresh.
    fx.commentary.RingPosition(2, 5, true);
    // Corners and sides draw from the same group with decks of their own; side 2 rolls its word.
    fx.random.Queue({1, 1, 2, 2});
    fx.commentary.RingPosition(1, 9, false);
    fx.commentary.RingPosition(2, 2, false);
    fx.commentary.RingPosition(2, 3, true);
    fx.commentary.RingPosition(2, 0, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(),
              (Strings{"Centre4 Able", "Centre2 Able", "Centre6 Baker", "Centre1 Baker",
                       "Corner1 Able [right|right]", "Corner1 Baker [far |far ]", "Neutral2 []"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{13, 13, 13, 13, 11, 12, 12}));
}

// A line that takes the action to the ropes or a corner goes on, on one roll in two, with what
// that means for the fighter there; the centre's lines never do.
TEST(RingPositionCommentary, RopesAndCornersGetASecondSentence) {
    const std::string texts = Group(4000, 2, "Centre") + Group(4150, 2, "Corner") +
                              "group 6830\n- \" Trapped (FtrB).\"\n- \" Stay (FtrB).\"\n";
    EventFixture fx(texts);
    // The line's draw, then a roll in 1..4: 1 or 2 is that sentence, more none.
    fx.random.Queue({1, 2, 2, 4, 1});
    fx.commentary.RingPosition(1, 9, false);
    fx.commentary.RingPosition(2, 1, false);
    fx.commentary.RingPosition(1, 5, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"Corner1 Able Stay Baker.", "Corner2 Baker", "Centre2 Able"}));
}

TEST(ScreenTexts, PressReleaseAndNewsStoryAreReturnedNotWritten) {
    EventFixture fx("10001: Press release for (FtrA).\n10011: News of (FtrA).\n");
    EXPECT_EQ(fx.commentary.PressRelease(2), "Press release for Baker.");
    EXPECT_EQ(fx.commentary.NewsStory(1), "News of Able.");
    EXPECT_TRUE(fx.Shown().empty());
    EXPECT_EQ(fx.state().CommentaryLog, "");
}

}  // namespace
}  // namespace korvell
