#include <gtest/gtest.h>

#include <functional>

#include "commentary/pvt_commentary.h"
#include "tests/commentary/event_fixture.h"

namespace korvell {
namespace {

using testing::EventFixture;
using testing::Group;
using Strings = std::vector<std::string>;

std::string PunchGroups() {
    std::string texts;
    const int bases[] = {0, 730, 790, 850, 910, 970, 700, 760, 820, 880, 940};
    for (int type = 1; type <= 10; ++type) {
        texts += Group(bases[type], type == 3 ? 5 : 20, "P" + std::to_string(type) + ".");
    }
    return texts;
}

// Rolls for one filler call that passes both gates (ResetCount True), draws the given
// variants, and runs the clock on by 2.1 seconds.
std::vector<std::int32_t> FillerRolls(std::vector<std::int32_t> draws) {
    std::vector<std::int32_t> rolls = {66};
    rolls.insert(rolls.end(), draws.begin(), draws.end());
    rolls.push_back(2);
    rolls.push_back(1);
    return rolls;
}

void Queue(ScriptedRandom& random, const std::vector<std::int32_t>& rolls) {
    for (std::int32_t r : rolls) random.Queue(r);
}

TEST(FillerCommentary, RoundWindowsInATwelveRoundBout) {
    struct Case {
        int variant, round;
        bool said;
    };
    const Case cases[] = {{11, 2, false}, {11, 3, true},  {11, 7, true},   {11, 8, false},
                          {12, 7, true},  {13, 2, true},  {14, 3, false},  {92, 1, true},
                          {92, 3, false}, {70, 1, true},  {70, 2, false},  {20, 4, false},
                          {20, 5, true},  {20, 11, true}, {20, 12, false}, {21, 4, false},
                          {21, 5, true},  {21, 9, true},  {21, 10, false}, {28, 5, false},
                          {28, 6, true},  {28, 11, true}, {28, 12, false}, {82, 3, false},
                          {82, 9, true},  {76, 5, false}, {76, 6, true},   {85, 7, false},
                          {85, 8, true},  {9, 1, false},  {9, 9, true},    {9, 10, false}};
    for (const Case& c : cases) {
        EventFixture fx(Group(500, 100, "F"), c.round, 12);
        std::vector<std::int32_t> draws = {c.variant};
        if (c.variant == 76) draws.push_back(2);  // its subject fighter
        if (!c.said) draws.push_back(1);
        Queue(fx.random, FillerRolls(draws));
        fx.commentary.Filler(fx.pair, fx.bout, true);
        const std::string expected = c.said ? "F" + std::to_string(c.variant) : "F1";
        const std::string subject = c.said && c.variant == 76 ? " Baker" : " Able";
        EXPECT_EQ(fx.Shown(), Strings{expected + subject})
            << "variant " << c.variant << " in round " << c.round;
        EXPECT_EQ(fx.random.Remaining(), 0u);
    }
}

TEST(FillerCommentary, LinkedVariantsAreSpentForTheBoutOrUsedUntilTheNextReset) {
    // 30 variants reset when more than 6.9 are used: the eighth draw starts afresh.
    EventFixture fx(Group(500, 30, "F"), 6, 12);
    // Well into the bout, so that crowd colour (19, 29) is welcome.
    fx.commentary.Story().Lines = 1000;
    Queue(fx.random, FillerRolls({21}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // 20 is spent with 21; 22 and 28 are only used, so they are skipped without a roll.
    Queue(fx.random, FillerRolls({20, 22, 28, 1}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // Never two pieces of colour running.
    for (int v : {16, 19, 27, 29, 9}) {
        Queue(fx.random, FillerRolls({v}));
        fx.commentary.Filler(fx.pair, fx.bout, true);
    }
    Queue(fx.random, FillerRolls({20, 28}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    EXPECT_EQ(fx.Shown(), (Strings{"F21 Able", "F1 Able", "F16 Able", "F19 Able", "F27 Able",
                                   "F29 Able", "F9 Able", "F28 Able"}));
    EXPECT_EQ(fx.random.Remaining(), 0u);

    // Variant 13 in round 1 takes 14 out of the bout.
    EventFixture early(Group(500, 30, "F"), 1, 12);
    Queue(early.random, FillerRolls({13}));
    early.commentary.Filler(early.pair, early.bout, true);
    Queue(early.random, FillerRolls({14, 1}));
    early.commentary.Filler(early.pair, early.bout, true);
    EXPECT_EQ(early.Shown(), (Strings{"F13 Able", "F1 Able"}));
}

TEST(FillerCommentary, SubjectColourNeverSaidAndPairedVariants) {
    EventFixture fx(Group(500, 100, "F"));
    // Well into a bout between two fresh fighters: colour and lines about a composed fighter are
    // welcome.
    fx.commentary.Story().Lines = 1000;
    for (int i = 1; i <= 2; ++i) fx.pair[i].Stamina[0] = fx.pair[i].Stamina[3] = 100;
    // No subject: light magenta, with fighter 1's names. 4 is never said.
    Queue(fx.random, FillerRolls({4, 1}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // Variant 3 picks its fighter at random.
    Queue(fx.random, FillerRolls({3, 2}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // 64 picks a fighter, then picks again, and keeps 65 out of the cycle.
    Queue(fx.random, FillerRolls({64, 2, 1}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // 65 is skipped without a roll; 96 needs a roll of 30 or less.
    Queue(fx.random, FillerRolls({65, 96, 31, 16}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"F1 Able", "F3 Baker", "F64 Able", "F16 Able"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{13, 12, 11, 13}));
}

// A line a listener remembers from bout to bout is kept on one draw in ten, and said once.
TEST(FillerCommentary, DistinctiveLinesAreRareAndOnceABout) {
    EventFixture fx(Group(500, 200, "F"));
    Queue(fx.random, FillerRolls({161, 11, 16}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    Queue(fx.random, FillerRolls({161, 10}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // Spent now: skipped without its roll.
    Queue(fx.random, FillerRolls({161, 27}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"F16 Able", "F161 Able", "F27 Able"}));
}

TEST(FillerCommentary, CountGateDecidesTheLineAndTheSeventhCallIsSilent) {
    EventFixture fx(Group(500, 100, "F"));
    Queue(fx.random, FillerRolls({1}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // The second call has a line at 50 or less, the third at 40 or less; the clock runs on
    // either way.
    fx.random.Queue({66, 51, 3, 5});
    fx.commentary.Filler(fx.pair, fx.bout, false);
    fx.random.Queue({66, 40, 16, 2, 1});
    fx.commentary.Filler(fx.pair, fx.bout, false);
    for (int call = 4; call <= 6; ++call) fx.random.Queue({66, 100, 2, 1});
    for (int call = 4; call <= 6; ++call) fx.commentary.Filler(fx.pair, fx.bout, false);
    const Single before = fx.state().SecondsLeft;
    fx.random.Queue({66});
    fx.commentary.Filler(fx.pair, fx.bout, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, before);
    EXPECT_FLOAT_EQ(before, 100.0f - 3.5f - 5 * 2.1f);
    EXPECT_EQ(fx.Shown(), (Strings{"F1 Able", "F16 Able"}));
}

// Half the filler lines are put together from pieces: an opening on one roll in three, a move,
// its purpose; the move is never about a fighter hurt in this round, and two never run.
TEST(FillerCommentary, ComposedLinesFromAnOpeningAMoveAndItsPurpose) {
    EventFixture fx(Group(500, 30, "F") + "group 6740\n- \"Now \"\n- \"Again \"\n" +
                    Group(6760, 4, "(FtrA) moves", {}, "") +
                    "group 6800\n- \" for 1.\"\n- \" for 2.\"\n- \" for 3.\"\n");
    // The gate, then 1 (no composed line) and the deck's line.
    Queue(fx.random, FillerRolls({1, 16}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // 2: composed, about fighter 2, move 3, purpose 1, opening roll 2 of 1..6 ("Again ").
    Queue(fx.random, FillerRolls({2, 2, 3, 1, 2}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // Never two composed lines running: straight after one, its turn passes in silence, and the
    // filler's own group still speaks on its turn.
    Queue(fx.random, FillerRolls({2}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    Queue(fx.random, FillerRolls({1, 27}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    // Fighter 1 has been hurt in this round: the line is about fighter 2. No opening (roll 3).
    fx.commentary.Story().NoteHurt(1);
    Queue(fx.random, FillerRolls({2, 1, 1, 2, 3}));
    fx.commentary.Filler(fx.pair, fx.bout, true);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"F16 Able", "Again Baker moves3 for 1.", "F27 Able",
                                   "Baker moves1 for 2."}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{13, 12, 13, 12}));
}

TEST(ClinchCommentary, LongClinchesEndWithTheBreakForTheSameFighter) {
    EventFixture fx(Group(400, 60, "C") + Group(3500, 10, "B"));
    Single extra = 0;
    // Variant 30, no extra time, break variant 7.
    fx.random.Queue({30, 21, 7});
    fx.commentary.Clinching(2, extra, fx.pair);
    EXPECT_FLOAT_EQ(extra, 0.0f);
    // Variant 28 is the first to bring the break; break variant 3 needs a roll of 30 or less.
    fx.random.Queue({28, 100, 3, 31, 8});
    fx.commentary.Clinching(2, extra, fx.pair);
    // Variant 27 ends without a break; a roll of 20 adds six seconds.
    fx.random.Queue({27, 20});
    fx.commentary.Clinching(2, extra, fx.pair);
    EXPECT_FLOAT_EQ(extra, 6.0f);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"C30 Baker", "B7 Baker", "C28 Baker", "B8 Baker", "C27 Baker"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{12, 12, 12, 12, 12}));
}

TEST(ClinchCommentary, RulesByRoundClockScoreAndGauge) {
    struct Case {
        const char* what;
        int variant;
        std::vector<std::int32_t> gate;  // the rule's own roll, if any
        std::function<void(EventFixture&)> setup;
        bool said;
    };
    const auto none = [](EventFixture&) {};
    const Case cases[] = {
        {"gate passes", 1, {25}, none, true},
        {"gate fails", 11, {26}, none, false},
        {"one clinch this round",
         16,
         {},
         [](EventFixture& f) { f.pair[1].Clinches[3] = 1; },
         false},
        {"second clinch this round",
         16,
         {},
         [](EventFixture& f) { f.pair[1].Clinches[3] = 2; },
         true},
        {"gauge below 10", 18, {}, [](EventFixture& f) { f.pair[1].ClinchGauge = 9; }, false},
        {"gauge 10", 51, {}, [](EventFixture& f) { f.pair[1].ClinchGauge = 10; }, true},
        {"well ahead, early in the round",
         19,
         {},
         [](EventFixture& f) { f.pair[1].RunningScore = 16; },
         false},
        {"well ahead, late in the round",
         20,
         {},
         [](EventFixture& f) {
             f.pair[1].RunningScore = 16;
             f.state().SecondsLeft = 90;
         },
         true},
        {"round 3", 21, {}, none, false},
        {"round 4", 52, {}, [](EventFixture& f) { f.state().CurrentRound = 4; }, true},
        {"clincher leads", 41, {}, [](EventFixture& f) { f.pair[1].RunningScore = 2; }, true},
        {"level", 41, {}, none, false},
        {"both gauges 6",
         45,
         {},
         [](EventFixture& f) { f.pair[1].ClinchGauge = f.pair[2].ClinchGauge = 6; },
         true},
        {"one gauge 5",
         44,
         {},
         [](EventFixture& f) {
             f.pair[1].ClinchGauge = 6;
             f.pair[2].ClinchGauge = 5;
         },
         false},
        {"clincher trails", 48, {}, [](EventFixture& f) { f.pair[2].RunningScore = 1; }, true},
        {"clincher does not trail", 50, {}, none, false},
    };
    for (const Case& c : cases) {
        EventFixture fx(Group(400, 60, "C"));
        c.setup(fx);
        Queue(fx.random, {c.variant});
        Queue(fx.random, c.gate);
        if (!c.said) fx.random.Queue(5);
        fx.random.Queue(100);  // no extra time
        Single extra = 0;
        fx.commentary.Clinching(1, extra, fx.pair);
        const std::string expected = c.said ? "C" + std::to_string(c.variant) + " Able" : "C5 Able";
        EXPECT_EQ(fx.Shown(), Strings{expected}) << c.what;
        EXPECT_EQ(fx.random.Remaining(), 0u) << c.what;
    }
}

TEST(PunchCommentary, RulesByPunchType) {
    struct Case {
        const char* what;
        int type, variant;
        std::vector<std::int32_t> gate;
        std::function<void(EventFixture&)> setup;
        bool said;
    };
    const auto none = [](EventFixture&) {};
    const Case cases[] = {
        {"light jab, gate passes", 6, 1, {20}, none, true},
        {"light jab, gate fails", 6, 1, {21}, none, false},
        {"jab of a boxer", 1, 5, {}, none, true},
        {"jab of a slugger", 1, 5, {}, [](EventFixture& f) { f.pair[1].Fighter.Style = 1; }, false},
        {"unmarked opponent", 1, 7, {}, none, true},
        {"opponent with a closed cut",
         1,
         7,
         {},
         [](EventFixture& f) { f.pair[2].Cut[4] = -2; },
         false},
        {"opponent with a knockdown",
         1,
         9,
         {},
         [](EventFixture& f) { f.pair[2].DamageMarkB[0] = 1; },
         true},
        {"opponent unmarked", 1, 9, {}, none, false},
        {"hook, heritage 3",
         2,
         11,
         {},
         [](EventFixture& f) { f.pair[1].Fighter.Heritage = 3; },
         true},
        {"hook, heritage 1",
         2,
         11,
         {},
         [](EventFixture& f) { f.pair[1].Fighter.Heritage = 1; },
         false},
        {"light combination, gate", 9, 4, {20}, none, true},
        {"combination, gate fails", 4, 3, {16}, none, false},
        {"uppercut, gate", 5, 2, {15}, none, true},
        {"light uppercut, round 4",
         10,
         11,
         {},
         [](EventFixture& f) { f.state().CurrentRound = 4; },
         false},
        {"light uppercut, round 5",
         10,
         11,
         {},
         [](EventFixture& f) { f.state().CurrentRound = 5; },
         true},
    };
    for (const Case& c : cases) {
        EventFixture fx(PunchGroups());
        c.setup(fx);
        Queue(fx.random, {c.variant});
        Queue(fx.random, c.gate);
        if (!c.said) fx.random.Queue(19);
        fx.commentary.Punch(1, c.type, false, fx.pair);
        const std::string tag = "P" + std::to_string(c.type) + ".";
        const std::string expected = tag + std::to_string(c.said ? c.variant : 19) + " Able";
        EXPECT_EQ(fx.Shown(), Strings{expected}) << c.what;
        EXPECT_EQ(fx.random.Remaining(), 0u) << c.what;
    }
}

// A landed punch gets a second sentence on one roll in three; the ones that call the fighter hit
// untroubled are not said of a fighter hurt in this round.
TEST(PunchCommentary, SecondSentencesAndNoShrugAfterAHurt) {
    std::string tails = "group 7200\n";
    for (int k = 1; k <= 12; ++k) tails += "- \" T" + std::to_string(k) + " (FtrB).\"\n";
    EventFixture fx(PunchGroups() + tails);
    // Light jabs: the line's draw, then a roll in 1..36: 2 is the second sentence 2, 13 or more
    // none; 3 and 7 are sentences of a fighter untroubled.
    fx.random.Queue({2, 2, 3, 13});
    fx.commentary.Punch(1, 6, false, fx.pair);
    fx.commentary.Punch(1, 6, false, fx.pair);
    fx.commentary.Story().NoteHurt(1);
    fx.random.Queue({4, 3, 5, 7});
    fx.commentary.Punch(2, 6, false, fx.pair);  // Able is hurt: no shrugging it off
    fx.commentary.Punch(1, 6, false, fx.pair);  // Baker was not hurt
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(),
              (Strings{"P6.2 Able T2 Baker.", "P6.3 Able", "P6.4 Baker", "P6.5 Able T7 Baker."}));
}

// The groups of composed punch lines, each variant naming itself: "L1 (FtrA)" leads a miss,
// " o1." says how it missed; "V1 (FtrA)" and "v1 (FtrA)" are full and light verbs, " t1" where a
// punch landed, " e1." and " l1." what a full or a light punch did.
std::string PunchPieceGroups() {
    const auto quoted = [](Long base, int count, const std::string& tag, const std::string& end) {
        std::string text = "group " + std::to_string(base) + "\n";
        for (int k = 1; k <= count; ++k) text += "- \"" + tag + std::to_string(k) + end + "\"\n";
        return text;
    };
    std::string texts = Group(kMissLeads, 27, "L") + quoted(kMissOutcomes, 34, " o", ".") +
                        Group(kFullVerbs, 17, "V") + Group(kLightVerbs, 15, "v") +
                        quoted(kFullEffects, 17, " e", ".") + quoted(kLightEffects, 16, " l", ".");
    for (int kind = 0; kind < 5; ++kind) texts += quoted(kComposedTargets + 20 * kind, 3, " t", "");
    return texts;
}

// A piece that says how a fighter is doing comes only when it is true: whoever threw the punch
// (Able here), whatever the story says of this round; those a ducked or a sailing punch needs
// only for a jab, a hook or a cross.
TEST(PunchCommentary, ComposedLinesKeepEachPieceForWhenItIsTrue) {
    struct Case {
        const char* what;
        int type;
        Long group;
        int variant;
        std::function<void(BoutStory&)> setup;
        bool said;
    };
    const auto fresh = [](BoutStory&) {};
    const auto ableTiring = [](BoutStory& s) { s.WornOutCalled[1] = true; };
    const auto ableHurt = [](BoutStory& s) { s.NoteHurt(1); };
    const auto bakerHurt = [](BoutStory& s) { s.NoteHurt(2); };
    const auto bakerTiring = [](BoutStory& s) { s.WornOutCalled[2] = true; };
    const Case cases[] = {
        {"tired lead, fresh thrower", 3, kMissLeads, 25, fresh, false},
        {"tired lead, thrower called tiring", 3, kMissLeads, 25, ableTiring, true},
        {"shaken lead, thrower unhurt", 3, kMissLeads, 26, bakerHurt, false},
        {"shaken lead, thrower hurt", 3, kMissLeads, 26, ableHurt, true},
        {"going for the finish, target unhurt", 3, kMissLeads, 27, ableHurt, false},
        {"going for the finish, target hurt", 3, kMissLeads, 27, bakerHurt, true},
        {"untroubled, target fresh", 3, kMissOutcomes, 28, ableHurt, true},
        {"untroubled, target hurt", 3, kMissOutcomes, 28, bakerHurt, false},
        {"untroubled, target tiring", 3, kMissOutcomes, 28, bakerTiring, false},
        {"escapes though hurt, target hurt", 3, kMissOutcomes, 29, bakerHurt, true},
        {"escapes though hurt, target fresh", 3, kMissOutcomes, 29, fresh, false},
        {"ducked, a jab", 1, kMissOutcomes, 30, fresh, true},
        {"over the top, a light hook", 7, kMissOutcomes, 31, fresh, true},
        {"ducked, an uppercut", 5, kMissOutcomes, 30, fresh, false},
        {"wide, a light combination", 9, kMissOutcomes, 32, fresh, false},
        {"pressing, target hurt", 2, kFullVerbs, 17, bakerHurt, true},
        {"pressing, target fresh", 2, kFullVerbs, 17, ableHurt, false},
        {"weary light punch, thrower fresh", 6, kLightVerbs, 15, bakerTiring, false},
        {"weary light punch, thrower tiring", 6, kLightVerbs, 15, ableTiring, true},
        {"too tired to move, target tiring", 4, kFullEffects, 17, bakerTiring, true},
        {"too tired to move, target fresh", 4, kFullEffects, 17, ableTiring, false},
        {"barely notices, target fresh", 8, kLightEffects, 15, fresh, true},
        {"barely notices, target hurt", 8, kLightEffects, 15, bakerHurt, false},
        {"still hurt, target hurt", 8, kLightEffects, 16, bakerHurt, true},
        {"still hurt, target fresh", 8, kLightEffects, 16, fresh, false},
        {"a hard shot, a cross", 3, kFullEffects, 3, fresh, true},
        {"a hard shot, a combination", 4, kFullEffects, 3, fresh, false},
        {"a glancing blow, a light combination", 9, kLightEffects, 12, fresh, false},
        {"a scoring touch, a light jab", 6, kLightEffects, 9, fresh, true},
    };
    for (const Case& c : cases) {
        EventFixture fx(PunchGroups() + Group(1800, 5, "M") + PunchPieceGroups());
        c.setup(fx.commentary.Story());
        const bool landed = c.group >= kFullVerbs;
        // A roll of 2 composes, then each piece in turn: the case's piece where it
        // comes, 1 for the others and after a refusal.
        std::vector<std::int32_t> rolls = {2};
        const std::vector<Long> order =
            landed ? std::vector<Long>{kFullVerbs, kComposedTargets, kFullEffects}
                   : std::vector<Long>{kMissLeads, kMissOutcomes};
        const auto slot = [&](Long g) {
            if (g == kFullVerbs) return c.group == kFullVerbs || c.group == kLightVerbs;
            if (g == kFullEffects) return c.group == kFullEffects || c.group == kLightEffects;
            return g == c.group;
        };
        for (const Long g : order) {
            if (slot(g)) rolls.push_back(c.variant);
            if (!slot(g) || !c.said) rolls.push_back(1);
        }
        Queue(fx.random, rolls);
        if (landed) {
            fx.commentary.Punch(1, c.type, false, fx.pair);
        } else {
            fx.commentary.PunchMissed(1, c.type, fx.pair);
        }
        ASSERT_EQ(fx.Shown().size(), 1u) << c.what;
        const std::string line = fx.Shown()[0];
        const std::string tag = [&] {
            if (c.group == kMissLeads || c.group == kFullVerbs || c.group == kLightVerbs) {
                return std::string(c.group == kMissLeads ? "L" : c.group == kFullVerbs ? "V" : "v");
            }
            return std::string(c.group == kMissOutcomes  ? " o"
                               : c.group == kFullEffects ? " e"
                                                         : " l");
        }();
        const std::string piece = tag + std::to_string(c.said ? c.variant : 1);
        EXPECT_NE(line.find(piece + (tag[0] == ' ' ? "." : " ")), std::string::npos)
            << c.what << ": " << line;
        EXPECT_EQ(fx.random.Remaining(), 0u) << c.what;
    }
}

// Composed punch lines come on one turn in two, never two running, and a composed miss keeps
// its second sentence; a landed one's effect is its end.
TEST(PunchCommentary, ComposedLinesNeverRunTwiceAndMissesKeepTheirSecondSentence) {
    EventFixture fx(PunchGroups() + Group(1800, 5, "M") + PunchPieceGroups() +
                    "group 7300\n- \" T1.\"\n- \" T2.\"\n");
    // A miss from pieces (lead 2, outcome 3) with second sentence 1 (a roll of 1 in 1..4).
    Queue(fx.random, {2, 2, 3, 1});
    fx.commentary.PunchMissed(2, 1, fx.pair);
    // Straight after it, a landed punch has its own wording (variant 4) without a roll to compose.
    Queue(fx.random, {4});
    fx.commentary.Punch(1, 6, false, fx.pair);
    // A roll of 1 keeps a miss whole (variant 3), no second sentence (a roll of 3).
    Queue(fx.random, {1, 3, 3});
    fx.commentary.PunchMissed(1, 1, fx.pair);
    // A full hook from pieces: verb 5, where 2, effect 6.
    Queue(fx.random, {2, 5, 2, 6});
    fx.commentary.Punch(2, 2, false, fx.pair);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"L2 Baker o3. T1.", "P6.4 Able", "M3 Able", "V5 Baker t2 e6."}));
}

TEST(PunchCommentary, SpentVariantsStayOutAcrossResets) {
    EventFixture fx(PunchGroups());
    // Five crosses reset after the fourth draw; variant 5 is spent when it is first said.
    fx.random.Queue({5, 1, 2, 3, 5, 4});
    for (int i = 0; i < 5; ++i) fx.commentary.Punch(2, 3, false, fx.pair);
    EXPECT_EQ(fx.Shown(),
              (Strings{"P3.5 Baker", "P3.1 Baker", "P3.2 Baker", "P3.3 Baker", "P3.4 Baker"}));
    EXPECT_EQ(fx.Colours(), (std::vector<int>{12, 12, 12, 12, 12}));
    EXPECT_EQ(fx.random.Remaining(), 0u);
}

TEST(PunchCommentary, UnknownTypeStopsWithoutALine) {
    EventFixture fx(PunchGroups());
    fx.commentary.Punch(1, 11, false, fx.pair);
    EXPECT_TRUE(fx.Shown().empty());
    EXPECT_EQ(fx.display.Warnings(), Strings{"Stop in Commnentary.Punch"});
}

TEST(RingMovementCommentary, ByStyleAndBackToTheCentre) {
    EventFixture fx(Group(100, 30, "S") + Group(200, 40, "X") + Group(300, 30, "E") +
                    Group(3300, 3, "C"));
    // Either style: one of the first three per cycle.
    fx.random.Queue({2, 1, 3, 5});
    fx.commentary.RingMovement(1, 2, false);
    fx.commentary.RingMovement(1, 2, false);
    // Slugger: 3 needs a roll of 20 or less. Boxer: 27 one of 30 or less.
    fx.random.Queue({3, 21, 6, 27, 30});
    fx.commentary.RingMovement(2, 1, false);
    fx.commentary.RingMovement(1, 0, false);
    // Off the ropes: never the same line twice running.
    fx.random.Queue({2, 2, 3});
    fx.commentary.RingMovement(2, 1, true);
    fx.commentary.RingMovement(2, 1, true);
    fx.commentary.RingMovement(1, 7, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(),
              (Strings{"E2 Able", "E5 Able", "S6 Baker", "X27 Able", "C2 Baker", "C3 Baker"}));
}

// A movement or a clinch gets a second sentence on one roll in four, from the group that fits
// it: a slugger's pressing, a boxer's footwork, any other movement, the clinch and its break.
TEST(RingMovementCommentary, SecondSentencesByKindOfMovementAndClinch) {
    const auto tails = [](int base, const std::string& tag) {
        return "group " + std::to_string(base) + "\n- \" " + tag + "1 (FtrB).\"\n- \" " + tag +
               "2 (FtrB).\"\n";
    };
    EventFixture fx(Group(100, 5, "S") + Group(200, 3, "X") + Group(300, 3, "E") +
                    Group(3300, 3, "C") + Group(400, 3, "H") + tails(7400, "s") + tails(7500, "x") +
                    tails(7600, "e") + tails(7700, "h"));
    // Each: the line's draw, then one roll in 1..8 for the second sentence of a group of two:
    // 1 or 2 is that sentence, anything above is none.
    fx.random.Queue({5, 2});
    fx.commentary.RingMovement(1, 1, false);
    fx.random.Queue({1, 1});
    fx.commentary.RingMovement(2, 0, false);
    fx.random.Queue({3, 3});
    fx.commentary.RingMovement(1, 2, false);
    fx.random.Queue({2, 1});
    fx.commentary.RingMovement(2, 0, true);
    // The same sentence twice running gives way to the next one.
    fx.random.Queue({1, 1});
    fx.commentary.RingMovement(2, 0, true);
    // The clinch: its draw and its rare wording's roll, the tail, then the extra-time roll.
    Single extra = 0.0f;
    fx.random.Queue({3, 5, 1, 50});
    fx.commentary.Clinching(1, extra, fx.pair);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"S5 Able s2 Baker.", "X1 Baker x1 Able.", "E3 Able",
                                   "C2 Baker e1 Able.", "C1 Baker e2 Able.", "H3 Able h1 Baker."}));
}

// A second sentence that comes back to what the first one said is left out; its roll is made
// all the same, so the bout goes on as it would have.
TEST(RingMovementCommentary, SecondSentenceNeverSaysTheFirstAgain) {
    EventFixture fx(Group(200, 2, "X", "", " keeps the pressure on (FtrB)") +
                    "group 7500\n- \" The pressure never lets up.\"\n- \" Steady work.\"\n");
    fx.random.Queue({1, 1});
    fx.commentary.RingMovement(1, 0, false);
    fx.random.Queue({2, 2});
    fx.commentary.RingMovement(1, 0, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"X1 keeps the pressure on Baker",
                                   "X2 keeps the pressure on Baker Steady work."}));
}

// The corner talks as its fighter comes out: before the round's first action, once per fighter,
// and no talk twice in a bout while its half of the group has others left.
TEST(MotivationCommentary, CornerTalkOnlyBeforeTheRoundsFirstActionOncePerFighter) {
    EventFixture fx(
        "group 2400 blocks 2\n- T1 (CMan)\n- T2 (FtrA)\n- T3 (FtrA)\n- T4 (CMan)\n"
        "group 1600\n- Opens.\n- Opens again.\n" +
            Group(1800, 2, "M"),
        1);
    fx.commentary.Motivation(1, false, fx.pair, true, false);
    EXPECT_TRUE(fx.Shown().empty());
    // Round 2: the opening (its roll and its wording), then the talks. Negative talks are the
    // second block; "(CMan)" names whoever speaks, the trainer or the cut man.
    fx.state().CurrentRound = 2;
    fx.random.Queue({5, 1, 2, 1});
    fx.commentary.NewRound(fx.pair, fx.bout);
    fx.commentary.Motivation(2, true, fx.pair, false, true);
    fx.commentary.Motivation(2, true, fx.pair, false, false);  // fighter 2 has had his talk
    fx.commentary.Motivation(1, false, fx.pair, true, false);
    // A miss: the action has started, and the corners are quiet.
    fx.random.Queue({1});
    fx.commentary.PunchMissed(1, 1, fx.pair);
    fx.commentary.Motivation(2, true, fx.pair, false, true);
    // Round 3: the talk heard in round 2 is drawn and passed over.
    fx.state().CurrentRound = 3;
    fx.random.Queue({5, 2, 2, 1});
    fx.commentary.NewRound(fx.pair, fx.bout);
    fx.commentary.Motivation(2, true, fx.pair, false, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_EQ(fx.Shown(), (Strings{"Opens.", "T4 Tess Trainer", "T1 Cal Cutman", "M1 Able",
                                   "Opens again.", "T3 Baker"}));
}

}  // namespace
}  // namespace korvell
