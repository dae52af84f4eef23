/*
 * Unit tests for CCombatant and CFighter: punch selection by rating shares, pre-bout preparation
 * of working ratings, training outcomes, the knockout chance, in-bout readings and derived career
 * figures. Most tests drive the random source with ScriptedRandom, which hands out a fixed list of
 * rolls, so the outcome of each roll can be stated exactly and Remaining() shows whether a call
 * used every roll it was given. The share tests instead use SeededRandom with a fixed seed over
 * many draws. Prepare is expected to rebuild the working ratings from the fighter's own each time,
 * rather than adding its changes on top of earlier ones.
 */
#include "outside/combatant.h"

#include <gtest/gtest.h>

#include <map>

#include "outside/bout.h"
#include "outside/random_source.h"

namespace korvell {
namespace {

// --- SelectPunch -----------------------------------------------------------------------

TEST(SelectPunchTest, EachRollFallsInItsShare) {
    // Default mix in quarter percents: types 1..10 hold 40, 40, 40, 20, 20, 80, 60, 60, 20, 20.
    const std::vector<std::pair<int, int>> rollToType = {
        {1, 1},   {40, 1},  {41, 2},  {80, 2},  {81, 3},   {120, 3}, {121, 4},
        {140, 4}, {141, 5}, {160, 5}, {161, 6}, {240, 6},  {241, 7}, {300, 7},
        {301, 8}, {360, 8}, {361, 9}, {380, 9}, {381, 10}, {400, 10}};
    CCombatant c;
    for (const auto& [roll, type] : rollToType) {
        // Each roll falls in the running sum of the shares: the bounds are 40, 80, 120, 140, 160,
        // 240, 300, 360, 380 and 400, so roll 41 is the first roll of type 2.
        ScriptedRandom random{roll};
        EXPECT_EQ(c.SelectPunch(true, random), type) << "roll " << roll;
    }
    // With Jabs3Pt at 0, type 1 has an empty share, so roll 1 already lands in type 2.
    c.Fighter.Jabs3Pt = 0;
    c.Fighter.Jabs2Pt = 30;
    ScriptedRandom first{1};
    EXPECT_EQ(c.SelectPunch(true, first), 2);  // a share of 0 is never drawn
}

TEST(SelectPunchTest, ThePowerPunchWeighsEachKind) {
    // Default mix in quarter percents (above) times the kinds' weights: jab 1, hook 60, cross 42,
    // combination 18, uppercut 44. Type 1 holds 40 units, type 2 2400, type 3 1680 ...
    const std::vector<std::pair<int, int>> rollToType = {
        {1, 1}, {40, 1}, {41, 2}, {2440, 2}, {2441, 3}, {4120, 3}, {4121, 4}, {4481, 5}, {5361, 6}};
    // The running bounds continue from the comment above. Type 4 adds 20 x 18 = 360 units,
    // reaching 4480, and type 5 adds 20 x 44 = 880, reaching 5360, so rolls 4481 and 5361 open
    // types 5 and 6.
    CCombatant c;
    for (const auto& [roll, type] : rollToType) {
        ScriptedRandom random{roll};
        EXPECT_EQ(c.SelectPowerPunch(random), type) << "roll " << roll;
    }
    // Over many draws a fighter who jabs a great deal still hurts with the other punches.
    c.Fighter.Jabs2Pt = 70;
    // Even with Jabs2Pt raised to 70, the draws counted as jabs here (types 1 and 6) must stay
    // under 5 % of 10000 power punches, because a jab weighs 1 against the others' 18 to 60.
    SeededRandom random(2101);
    int jabs = 0;
    for (int i = 0; i < 10000; ++i) {
        const int type = c.SelectPowerPunch(random);
        if (type == 1 || type == 6) ++jabs;
    }
    EXPECT_LT(jabs, 500);
}

TEST(SelectPunchTest, FollowsTheSharesOverManyDraws) {
    CCombatant c;
    c.Fighter.Jabs3Pt = 2.5F;
    c.Fighter.Uppercuts2Pt = 12.5F;
    SeededRandom random(20010);
    constexpr int kDraws = 40000;
    // Eleven slots let the types 1 to 10 index the counts directly; at() throws on a type outside
    // 0 to 10.
    std::array<int, 11> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts.at(c.SelectPunch(true, random));
    for (int type = 1; type <= 10; ++type) {
        // Each observed percentage must come within 0.7 points of the fighter's own PunchShare
        // over 40000 draws. The fixed seed makes the run repeatable.
        EXPECT_NEAR(100.0 * counts[type] / kDraws, c.Fighter.PunchShare(type), 0.7)
            << "type " << type;
    }
}

// --- Prepare ------------------------------------------------------------------------

CBout Rounds(int rounds) {
    // A default bout with only the number of rounds set.
    CBout bout;
    bout.ScheduledRounds = static_cast<Integer>(rounds);
    return bout;
}

TEST(PrepareTest, APrimeFighterInNormalConditionKeepsHisRatingsAndDrawsNothing) {
    CCombatant c, opponent;
    c.Condition = -2;  // no special preparation: Conditioning 6 is average
    c.Fighter.Endurance = 7;
    c.Fighter.Style = 1;
    opponent.Fighter.Style = 1;
    // This source holds no rolls, so the test relies on Prepare drawing nothing when the condition
    // is fixed.
    ScriptedRandom none;
    c.Prepare(opponent, Rounds(12), true, none);
    const CFighter own;
    EXPECT_EQ(c.Fighter.Punching, own.Punching);
    EXPECT_EQ(c.Punching[0], own.Punching);
    EXPECT_EQ(c.ChinVsKnockdown[0], own.ChinVsKnockdown);
    EXPECT_EQ(c.Stamina[0], 92);  // 7 / 10 x 12 x 11 = 92.4
    EXPECT_EQ(c.ControlFactor[0], own.CFvsSlugger);
    EXPECT_EQ(c.ConditionLevel, 5);
    EXPECT_EQ(c.FadeRound, 0);
    EXPECT_FALSE(c.EitherStyle);

    // With 10 rounds the stamina is 7 / 10 x 10 x 11 = 77.
    c.Prepare(opponent, Rounds(10), true, none);
    EXPECT_EQ(c.Stamina[0], 77);
}

TEST(PrepareTest, ConditionsMapToTheirLevelsAndNeverToNine) {
    for (int condition = -2; condition <= 11; ++condition) {
        if (condition == -1) continue;
        CCombatant c, opponent;
        c.Condition = static_cast<Integer>(condition);
        c.Fighter.Conditioning = 12;
        ScriptedRandom none;
        c.Prepare(opponent, Rounds(12), true, none);
        // Setting -2 takes the Conditioning rating (12 here), settings 0 to 8 map to themselves,
        // and settings 9 to 11 map to 10 to 12, so no setting gives level 9. Setting -1 draws a
        // random level and is tested below.
        const int expected = condition == -2 ? 12 : condition <= 8 ? condition : condition + 1;
        EXPECT_EQ(c.ConditionLevel, expected) << "condition " << condition;
        EXPECT_EQ(c.Condition, condition);  // the setting itself is kept
    }
}

TEST(PrepareTest, ARandomConditionTakesOneRollSwayedByConditioning) {
    struct Case {
        int Roll;
        int Conditioning;
        int Level;
    };
    // With Conditioning 6, rolls 100 and 98 give level 12, 97 gives 11, 50 gives 6 and 1 gives 0.
    // Conditioning 1 lowers roll 45 from level 5 to 4, and Conditioning 12 raises roll 50 from
    // level 6 to 7. Each case must use exactly its one roll and keep the setting at -1.
    for (const auto& c : std::vector<Case>{{100, 6, 12},
                                           {98, 6, 12},
                                           {97, 6, 11},
                                           {50, 6, 6},
                                           {1, 6, 0},
                                           {4, 6, 1},
                                           {45, 6, 5},
                                           {45, 1, 4},
                                           {50, 12, 7}}) {
        CCombatant fighter, opponent;
        fighter.Condition = -1;
        fighter.Fighter.Conditioning = static_cast<Integer>(c.Conditioning);
        ScriptedRandom random{c.Roll};
        fighter.Prepare(opponent, Rounds(12), true, random);
        EXPECT_EQ(fighter.ConditionLevel, c.Level) << "roll " << c.Roll;
        EXPECT_EQ(random.Remaining(), 0u);
        EXPECT_EQ(fighter.Condition, -1);
    }
}

TEST(PrepareTest, ConditionAndCareerStageChangeTheWorkingRatings) {
    CCombatant c, opponent;
    c.Fighter.Endurance = 8;
    c.Fighter.ChinVsKnockdown = 5;
    c.Fighter.Punching = 34;
    c.CareerStage = 4;  // past prime
    c.Condition = 1;    // out of shape
    ScriptedRandom none;
    c.Prepare(opponent, Rounds(12), true, none);
    EXPECT_EQ(c.Fighter.Endurance, 5);        // 8 - 2 - 2, held at the floor of 5
    EXPECT_EQ(c.Fighter.ChinVsKnockdown, 8);  // 5 + 2 + 1: easier to put down
    EXPECT_EQ(c.Punching[0], 30);             // 34 - 2 - 2
    EXPECT_EQ(c.Defense[0], 2);               // 0 + 2: easier to hit
    EXPECT_EQ(c.FadeRound, 6);                // the earlier fade: half of 12
    EXPECT_EQ(c.Stamina[0], 66);              // 5 / 10 x 12 x 11
    EXPECT_EQ(c.ConditionLevel, 1);

    CCombatant novice;
    novice.CareerStage = 0;
    novice.Condition = 5;
    novice.Prepare(opponent, Rounds(4), true, none);
    // A novice (career stage 0) loses 4 points of counterpunching and misses 4 more, and the
    // normal condition 5 brings no fade round.
    EXPECT_EQ(novice.Counterpunching[0], CFighter{}.Counterpunching - 4);
    EXPECT_EQ(novice.PunchesMissed[0], CFighter{}.PunchesMissed + 4);
    EXPECT_EQ(novice.FadeRound, 0);
}

TEST(PrepareTest, PreparingAgainDoesNotPileEffectsUp) {
    CCombatant c, opponent;
    c.CareerStage = 4;
    c.Condition = 10;
    ScriptedRandom none;
    // Prepare must give the same result however often it is called, and must undo its earlier
    // changes once the stage and the condition are set back.
    c.Prepare(opponent, Rounds(12), true, none);
    const CFighter once = c.Fighter;
    c.Prepare(opponent, Rounds(12), true, none);
    EXPECT_EQ(c.Fighter.Endurance, once.Endurance);
    EXPECT_EQ(c.Fighter.Punching, once.Punching);

    // Back on the fighters screen the user makes him prime and fit again.
    c.CareerStage = 2;
    c.Condition = 5;
    c.Prepare(opponent, Rounds(12), true, none);
    EXPECT_EQ(c.Fighter.Endurance, CFighter{}.Endurance);
    EXPECT_EQ(c.Fighter.Punching, CFighter{}.Punching);

    // A freshly picked fighter starts from his own ratings.
    CFighter picked;
    picked.FighterId = 7;
    picked.Endurance = 10;
    // Assigning a new Fighter replaces the base ratings. Career stage 3 then costs one point of
    // endurance: 10 - 1 = 9.
    c.Fighter = picked;
    c.CareerStage = 3;
    c.Prepare(opponent, Rounds(12), true, none);
    EXPECT_EQ(c.Fighter.Endurance, 9);
}

TEST(PrepareTest, EitherStyleAndTheFlagThatClearsAnEarlierBout) {
    CCombatant c, opponent;
    // Style 2 sets EitherStyle, while style 1 against style 1 left it clear.
    c.Fighter.Style = 2;
    c.RoundPoints[3] = 12;
    c.Cut[2] = 1;
    c.KnockdownsScored = 2;
    ScriptedRandom none;
    // A false flag keeps the counters of an earlier bout; the true flag on the next call clears
    // round points, cuts and knockdowns scored alike.
    c.Prepare(opponent, Rounds(12), false, none);
    EXPECT_TRUE(c.EitherStyle);
    EXPECT_EQ(c.RoundPoints[3], 12);
    EXPECT_EQ(c.Cut[2], 1);
    c.Prepare(opponent, Rounds(12), true, none);
    EXPECT_EQ(c.RoundPoints[3], 0);
    EXPECT_EQ(c.Cut[2], 0);
    EXPECT_EQ(c.KnockdownsScored, 0);
    EXPECT_TRUE(c.EitherStyle);
}

// --- training --------------------------------------------------------------------------

TEST(TrainingTest, OneRollDecidesTheOutcome) {
    // Trainer offense 9, proficiency 6: success up to 61; middling 2 up to 78, 3 up to 94.
    struct Case {
        int Roll;
        int Outcome;
        int HittingPower;
        int KillerInstinct;
    };
    // Rolls up to 61 succeed and raise hitting power to 7. Rolls 62 to 78 are middling and change
    // nothing. Rolls 79 to 94 give outcome 3 and lower killer instinct to 5. The working copy
    // HittingPower[0] follows the base rating in every case.
    for (const auto& c : std::vector<Case>{
             {61, 1, 7, 6}, {62, 2, 6, 6}, {78, 2, 6, 6}, {79, 3, 6, 5}, {94, 3, 6, 5}}) {
        CCombatant fighter;
        fighter.TrainingFocus = 1;
        fighter.Trainer.TrainingOffense = 9;
        ScriptedRandom random{c.Roll};
        EXPECT_EQ(fighter.ApplyTraining(random), c.Outcome) << "roll " << c.Roll;
        EXPECT_EQ(fighter.Fighter.HittingPower, c.HittingPower) << "roll " << c.Roll;
        EXPECT_EQ(fighter.HittingPower[0], c.HittingPower) << "roll " << c.Roll;
        EXPECT_EQ(fighter.Fighter.KillerInstinct, c.KillerInstinct) << "roll " << c.Roll;
        EXPECT_EQ(random.Remaining(), 0u);
    }
}

TEST(TrainingTest, APoorCampLetsAnotherAreaSlip) {
    CCombatant fighter;
    fighter.TrainingFocus = 1;
    fighter.Trainer.TrainingOffense = 9;
    ScriptedRandom random{95, 1};  // poor; the first other area is endurance
    // Roll 95 lies past 94 and gives the poor outcome 4. The focus rating stays as it was, and the
    // second roll chooses the area that slips; here Recovery moves by one.
    EXPECT_EQ(fighter.ApplyTraining(random), 4);
    EXPECT_EQ(fighter.Fighter.HittingPower, CFighter{}.HittingPower);
    EXPECT_EQ(fighter.Fighter.Recovery, CFighter{}.Recovery + 1);
}

TEST(TrainingTest, NoFocusChangesNothingAndTrainingSurvivesPreparation) {
    CCombatant idle, opponent;
    ScriptedRandom none;
    // Without a training focus, ApplyTraining returns 3 and draws no roll.
    EXPECT_EQ(idle.ApplyTraining(none), 3);
    EXPECT_EQ(idle.Fighter.Punching, CFighter{}.Punching);

    CCombatant trained;
    trained.TrainingFocus = 4;  // hand speed
    trained.Trainer.TrainingOffense = 10;
    ScriptedRandom success{1};
    EXPECT_EQ(trained.ApplyTraining(success), 1);
    trained.CareerStage = 3;
    trained.Condition = 5;
    trained.Prepare(opponent, Rounds(12), true, none);
    trained.Prepare(opponent, Rounds(12), true, none);
    // The gains from training must survive two preparations at career stage 3, neither lost nor
    // doubled.
    EXPECT_EQ(trained.Punching[0], CFighter{}.Punching + 2);
    EXPECT_EQ(trained.Counterpunching[0], CFighter{}.Counterpunching + 2 + 2);
}

// --- knockouts and readings -----------------------------------------------------------

TEST(KnockoutTest, TheChanceGrowsWithTheChinAndTheKnockdownsOfTheRound) {
    CCombatant c;
    c.Fighter.ChinVsKnockout = 5;
    c.ChinVsKnockdown = {};
    c.ChinVsKnockdown[0] = 4;
    c.ChinVsKnockdown[3] = 9;  // raised by Recovery 5 for this knockdown
    c.KnockdownsSuffered[3] = 1;
    c.Stamina[0] = 90;
    c.Stamina[3] = 60;
    // The check succeeds when the roll is at most the chance, so 17 knocks out and 18 does not. A
    // failed check also clears IsKnockedOut.
    ScriptedRandom at17{17}, at18{18};
    EXPECT_TRUE(c.CheckKnockedOut(3, at17));  // 2 + 2 x 5 + 5 = 17
    EXPECT_TRUE(c.IsKnockedOut);
    EXPECT_FALSE(c.CheckKnockedOut(3, at18));
    EXPECT_FALSE(c.IsKnockedOut);

    c.KnockdownsSuffered[3] = 2;
    c.ChinVsKnockdown[3] = 14;
    // A second knockdown in round 3 and an earlier one in round 1 raise the chance to 33.
    c.KnockdownsSuffered[1] = 1;
    ScriptedRandom at33{33}, at34{34};
    EXPECT_TRUE(c.CheckKnockedOut(3, at33));  // 2 + 10 + 10 + 8 (second) + 3 (earlier round)
    EXPECT_FALSE(c.CheckKnockedOut(3, at34));
}

TEST(ReadingsTest, FollowTheCountersOfTheBout) {
    CCombatant a, b;
    a.RoundPoints[1] = 20;
    b.RoundPoints[1] = 12;
    a.RoundPoints[2] = 10;
    b.RoundPoints[2] = 25;  // lost heavily
    a.KnockdownsSuffered[2] = 1;
    a.RoundPoints[3] = 15;
    b.RoundPoints[3] = 15;
    a.Clinches[1] = 3;
    a.Clinches[4] = 2;
    a.RightEyeSwelling[1] = 40;
    a.TimeDown = 8;
    a.Injuries = 1 | 8;
    // Each side reads the counters against the other's. The clinch gauge sums every round's
    // clinches (3 + 2 = 5, including round 4), and the right-eye swelling of 40 shows in the first
    // damage mark.
    a.UpdateReadings(b, 3);
    b.UpdateReadings(a, 3);
    EXPECT_EQ(a.RunningScore, 1);  // won 1, lost 2 with a knockdown, even 3
    EXPECT_EQ(b.RunningScore, 2);
    EXPECT_EQ(a.ClinchGauge, 5);
    EXPECT_EQ(a.DamageMarkA, (std::array<Integer, 2>{40, 0}));
    EXPECT_EQ(a.DamageMarkB, (std::array<Integer, 2>{1, 8}));
    EXPECT_EQ(a.DamageMarkC, (std::array<Integer, 2>{1, 2}));
}

// --- derived career figures --------------------------------------------------------------

TEST(FighterFiguresTest, PercentagesAreZeroWithNothingToDivide) {
    const CFighter nobody;
    // With nothing to divide by, each percentage is 0, and the record reads "0-0-0".
    EXPECT_EQ(nobody.WinPct(), 0.0);
    EXPECT_EQ(nobody.KnockoutPct(), 0.0);
    EXPECT_EQ(nobody.PunchingAccuracy(), 0.0);
    EXPECT_EQ(nobody.OpponentPunchingAccuracy(), 0.0);
    EXPECT_EQ(nobody.AverageRounds(), 0.0);
    EXPECT_EQ(nobody.RecordText(), "0-0-0");

    CFighter f;
    f.Wins = 3;
    f.Losses = 1;
    f.Knockouts = 1;
    f.TKOs = 1;
    f.TotalPl = 30;
    f.TotalPm = 30;
    f.OpTotalPl = 10;
    f.OpTotalPm = 30;
    f.TotalRounds = 26;
    // 3 wins of 4 bouts gives 0.75. One knockout plus one TKO over 4 bouts gives 0.5, and 26
    // rounds over 4 bouts gives 6.5.
    EXPECT_DOUBLE_EQ(f.WinPct(), 0.75);
    EXPECT_DOUBLE_EQ(f.KnockoutPct(), 0.5);
    // The career reads its counts as the post-fight screen reads a bout's: 50 % counted shows 30.
    EXPECT_DOUBLE_EQ(f.PunchingAccuracy(), 30.0);
    EXPECT_DOUBLE_EQ(f.OpponentPunchingAccuracy(), 15.0);
    EXPECT_DOUBLE_EQ(f.AverageRounds(), 6.5);
    EXPECT_EQ(f.RecordText(), "3-1-0");
}

TEST(FighterFiguresTest, NamesTitlesAndRating) {
    CFighter f;
    f.FirstName = "Idris";
    f.LastName = "Bellweather";
    f.ThirdName = "Jr.";
    f.TitleIds = "|3|17|";
    // Form 0 gives first, last, third name; form 1 gives "last, first third". TitleIds holds ids
    // between bars, and an empty one yields no ids.
    EXPECT_EQ(f.DisplayName(0), "Idris Bellweather Jr.");
    EXPECT_EQ(f.DisplayName(1), "Bellweather, Idris Jr.");
    EXPECT_EQ(f.TitleIdList(), (std::vector<Long>{3, 17}));
    EXPECT_TRUE(CFighter{}.TitleIdList().empty());

    CFighter strong = f;
    strong.CFvsBoxer = strong.CFvsSlugger = 13;
    strong.HittingPower = 11;
    strong.PunchesMissed = 30;
    CFighter wild = f;
    wild.PunchesMissed = 70;
    // The rating rises with higher control factors and power and fewer misses, falls with more
    // misses, and stays within 0 to 100.
    EXPECT_GT(strong.OverallRating(), f.OverallRating());
    EXPECT_LT(wild.OverallRating(), f.OverallRating());
    EXPECT_GE(f.OverallRating(), 0);
    EXPECT_LE(strong.OverallRating(), 100);
}

}  // namespace
}  // namespace korvell
