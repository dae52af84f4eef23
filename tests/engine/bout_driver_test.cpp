/*
 * Tests the bout driver end to end: starting stamina, repeatable seeded bouts, bouts on separate
 * threads, the allowed lengths, the commentary file header, and how a displayed bout reacts to
 * stops, stoppages, swelling, round length, wrap-up screens and rematches. Undisplayed bouts run
 * through RunUndisplayedBout with inputs from TestInputs. Displayed bouts run RunFight on a
 * DisplayedBout, whose ScriptedDisplay calls an OnPump hook with the live BoutState, so a test can
 * change the state mid-round as a user or the engine would. File checks use fresh temp folders, so
 * one run does not read another's output.
 */
#include "engine/bout_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/bout_runner.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDisplay;

// Deletes whatever an earlier run left in the folder and recreates it empty, so a test's file
// checks see only this run's output.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("korvell_engine_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the \r\n line ends that the header test compares.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fighters sit at indices 1 and 2 of the fixture pair. Seed and round count are the only values
// tests vary; ProgramFolder stays at its default unless a test sets it.
BoutRunInputs TestInputs(std::uint64_t seed, int rounds = 10) {
    FighterPair pair = testing::TestPair();
    BoutRunInputs inputs;
    inputs.Fighter1 = pair[1];
    inputs.Fighter2 = pair[2];
    inputs.Bout = testing::TestBout(rounds);
    inputs.Seed = seed;
    inputs.Texts = testing::HeaderTexts;
    return inputs;
}

TEST(StartingStamina, ElevenPerEnduranceScaledForLongBouts) {
    struct Case {
        int endurance, rounds, stamina;
    };
    // The cases fit 11 × endurance, scaled by rounds / 10 and truncated once a bout runs past 10
    // rounds. For example, 7 and 12 give 77 × 1.2 = 92.4, so 92; 9 and 15 give 99 × 1.5 = 148.5,
    // so 148. Bouts of 10 rounds or fewer are not scaled down: 4 rounds still gives 77.
    for (const Case c : {Case{7, 12, 92}, Case{7, 10, 77}, Case{7, 4, 77}, Case{5, 11, 60},
                         Case{9, 15, 148}, Case{10, 15, 165}}) {
        CFighter f;
        f.Endurance = static_cast<Integer>(c.endurance);
        EXPECT_EQ(StartingStamina(f, c.rounds), c.stamina) << c.endurance << " " << c.rounds;
    }
}

// The same seed is run into two different folders. The outcome, totals and commentary file must
// match byte for byte, and the commentary returned in the result must equal the file.
TEST(RunFight, SeededBoutIsRepeatableByteForByte) {
    const fs::path first = FreshFolder("repeat_1");
    const fs::path second = FreshFolder("repeat_2");
    BoutRunInputs inputs = TestInputs(20010305);
    inputs.ProgramFolder = first.string();
    const BoutRunResult a = RunUndisplayedBout(inputs);
    inputs.ProgramFolder = second.string();
    const BoutRunResult b = RunUndisplayedBout(inputs);

    // A stopped bout keeps BoutResult 0, as a later test shows, so a non-zero value here means the
    // bout reached a result.
    EXPECT_NE(a.BoutResult, 0);
    EXPECT_EQ(a.BoutResult, b.BoutResult);
    EXPECT_EQ(a.BoutWinner, b.BoutWinner);
    EXPECT_EQ(a.CurrentRound, b.CurrentRound);
    EXPECT_EQ(a.Totals[1].Landed, b.Totals[1].Landed);
    EXPECT_EQ(a.Totals[2].JudgeTotals, b.Totals[2].JudgeTotals);
    EXPECT_EQ(ReadFile(first / "Commentary.txt"), ReadFile(second / "Commentary.txt"));
    EXPECT_EQ(ReadFile(first / "Commentary.txt"), a.Commentary);
    EXPECT_TRUE(a.Warnings.empty());
    // Requires at least one landed punch, so two empty bouts cannot pass as equal.
    EXPECT_GT(a.Totals[1].Landed[0] + a.Totals[2].Landed[0], 0);
}

// The same two seeds run first alone and then at the same time; any state shared between bouts on
// different threads that changed a bout's course would make the pairs differ.
TEST(RunFight, BoutsOnTwoThreadsMatchBoutsRunAlone) {
    const BoutRunResult alone1 = RunUndisplayedBout(TestInputs(11));
    const BoutRunResult alone2 = RunUndisplayedBout(TestInputs(22));
    BoutRunResult threaded1;
    BoutRunResult threaded2;
    std::thread one([&] { threaded1 = RunUndisplayedBout(TestInputs(11)); });
    std::thread two([&] { threaded2 = RunUndisplayedBout(TestInputs(22)); });
    one.join();
    two.join();
    EXPECT_EQ(threaded1.Commentary, alone1.Commentary);
    EXPECT_EQ(threaded1.Totals[1].Landed, alone1.Totals[1].Landed);
    EXPECT_EQ(threaded2.Totals[2].JudgeTotals, alone2.Totals[2].JudgeTotals);
    EXPECT_EQ(threaded2.CurrentRound, alone2.CurrentRound);
}

TEST(RunFight, EveryLengthRunsToAResult) {
    for (int rounds = 4; rounds <= 15; ++rounds) {
        const BoutRunResult r = RunUndisplayedBout(TestInputs(100 + rounds, rounds));
        EXPECT_GE(r.BoutResult, 1) << rounds;
        EXPECT_LE(r.CurrentRound, rounds);
        // A result of 6 or lower must have reached the scheduled last round; higher results may
        // end earlier.
        if (r.BoutResult <= 6) {
            EXPECT_EQ(r.CurrentRound, rounds);
        }
    }
    // Sixteen rounds is outside the accepted range and is rejected with invalid_argument rather
    // than fought.
    EXPECT_THROW(RunUndisplayedBout(TestInputs(1, 16)), std::invalid_argument);
}

TEST(RunFight, CommentaryFileHeaderIsCentred) {
    const fs::path folder = FreshFolder("header");
    BoutRunInputs inputs = TestInputs(5);
    inputs.ProgramFolder = folder.string();
    RunUndisplayedBout(inputs);
    const std::string text = ReadFile(folder / "Commentary.txt");
    // "ANN ABLE vs. BOB BAKER" is 22 long: 29 blanks; "Harbour Hall" 12: 34; the date 13: 33.
    const std::string header = std::string(29, ' ') + "ANN ABLE vs. BOB BAKER\r\n\r\n" +
                               std::string(34, ' ') + "Harbour Hall\r\n" + std::string(33, ' ') +
                               "March 5, 2001\r\n\r\n\r\n";
    // Only the start of the file is compared, so the commentary that follows the header does not
    // affect this test.
    EXPECT_EQ(text.substr(0, header.size()), header);
}

TEST(RunFight, UndisplayedBoutStartsWithNoRingPosition) {
    FighterPair pair = testing::TestPair();
    CBout bout = testing::TestBout();
    ScriptedRandom random;
    NullDisplay display;
    BoutContext context(pair, bout, random, display);
    context.State.RingPosition = 7;  // where some earlier bout ended
    // BoutSetup must clear a ring position left on the state and set each fighter's round-0
    // stamina, 77 and 99 for the fixture pair.
    BoutSetup(context);
    EXPECT_EQ(context.State.RingPosition, 0);
    EXPECT_EQ(pair[1].Stamina[0], 77);
    EXPECT_EQ(pair[2].Stamina[0], 99);
}

// A displayed bout whose screen answers at once; hooks stop the bout or ask for a rematch.
struct DisplayedBout {
    FighterPair pair = testing::TestPair();
    CBout bout = testing::TestBout(10);
    // Fixed seed 78, so every displayed test replays the same bout until its hook steps in.
    SeededRandom random{78};
    ScriptedDisplay display;
    fs::path folder;
    // Members are initialised in declaration order, so pair, bout, random, display and folder all
    // exist before context is built from them.
    BoutContext context;

    explicit DisplayedBout(const std::string& name)
        : folder(FreshFolder(name)),
          context(pair, bout, random, display, EngineOptions{}, folder.string()) {
        bout.NoDisplay = false;
        context.Texts = testing::HeaderTexts;
    }
};

TEST(RunFight, StopPressedMidRoundEndsAfterTheRoundWithNoCommentaryFile) {
    DisplayedBout b("stop");
    // Sets StopRequested once round 2's clock drops below 90 seconds. The test then expects the
    // round to be finished and scored, with no commentary file, no results screen and untouched
    // career records.
    b.display.OnPump = [](BoutState& state) {
        if (state.CurrentRound == 2 && state.SecondsLeft < 90.0f) state.StopRequested = -1;
    };
    RunFight(b.context);
    EXPECT_EQ(b.context.State.CurrentRound, 2);
    EXPECT_EQ(b.context.State.BoutResult, 0);
    // The stopped round is still scored; nothing after it is fought.
    EXPECT_EQ(b.pair[1].JudgeScore[1][2] > 0, true);
    // Round 3's stamina slot stays 0, so round 3 was never set up.
    EXPECT_EQ(b.pair[1].Stamina[3], 0);
    EXPECT_FALSE(fs::exists(b.folder / "Commentary.txt"));
    EXPECT_TRUE(b.context.State.CommentaryText.empty());
    EXPECT_EQ(b.display.ResultsShown, 0);
    EXPECT_EQ(b.pair[1].Fighter.Wins + b.pair[1].Fighter.Losses + b.pair[1].Fighter.Draws, 0);
}

TEST(RunFight, StoppageInRoundThreeOfTenNeverReachesRoundFour) {
    DisplayedBout b("stoppage");
    b.display.OnPump = [](BoutState& state) {
        // Checking for BoutResult 0 makes the hook fire once and keeps it from overwriting a
        // result the engine has already set.
        if (state.CurrentRound == 3 && state.SecondsLeft < 100.0f && state.BoutResult == 0) {
            state.BoutResult = 8;
            state.BoutWinner = 2;
        }
    };
    RunFight(b.context);
    EXPECT_EQ(b.context.State.CurrentRound, 3);
    EXPECT_EQ(b.context.State.BoutResult, 8);
    EXPECT_EQ(b.context.State.BoutWinner, 2);
    EXPECT_EQ(b.pair[1].JudgeScore[1][3], 0);  // a stopped round is not scored
    // A forced result 8 counts as a TKO for the winner. Unlike a stop, it still writes the
    // commentary file.
    EXPECT_EQ(b.pair[2].Fighter.TKOs, 1);
    EXPECT_EQ(b.pair[2].Fighter.TotalRounds, 3);
    EXPECT_TRUE(fs::exists(b.folder / "Commentary.txt"));
}

TEST(RunFight, SwellingStoppageBetweenRoundsEndsTheBoutInThatRound) {
    DisplayedBout b("swelling");
    // Both of fighter 1's eyes shut late in round 3: the check after the round's last exchange
    // stops the bout without a roll, before round 4 could start.
    b.display.OnPump = [&b](BoutState& state) {
        if (state.CurrentRound == 3 && state.SecondsLeft < 20.0f && state.BoutResult == 0) {
            b.pair[1].RightEyeSwelling = {1, 100};
            b.pair[1].LeftEyeSwelling = {1, 100};
        }
    };
    RunFight(b.context);
    // ASSERT stops the test if some other result came first, because the checks below would then
    // be meaningless.
    ASSERT_EQ(b.context.State.BoutResult, kResultSwelling);
    EXPECT_EQ(b.context.State.BoutWinner, 2);
    EXPECT_EQ(b.context.State.CurrentRound, 3);
    EXPECT_EQ(b.pair[2].Fighter.TotalRounds, 3);
    // Each finished bout adds one history entry, and LastRound records the round the bout ended
    // in.
    ASSERT_EQ(b.pair[2].NewHistory.size(), 1u);
    EXPECT_EQ(b.pair[2].NewHistory.back().LastRound, 3);
    EXPECT_EQ(b.pair[1].Stamina[4], 0);  // round 4 never started
}

TEST(RunFight, TwoMinuteRoundsRunATwoMinuteClock) {
    // Each length runs its own bout and checks that every round starts at the full length and runs
    // down to 0.
    for (const bool twoMinutes : {false, true}) {
        const Single length = twoMinutes ? 120.0f : 180.0f;
        DisplayedBout b(twoMinutes ? "two_minutes" : "three_minutes");
        b.bout.TwoMinuteRounds = twoMinutes;
        // The most seconds left and the fewest seen in each round while it was fought.
        std::map<int, std::pair<Single, Single>> clock;
        b.display.OnPump = [&](BoutState& state) {
            // Round 0 is before the first bell, and values read after a result are left out.
            if (state.CurrentRound == 0 || state.BoutResult != 0) return;
            // The first sight of a round stores its value as both the high and the low; later
            // calls widen that range.
            auto [at, fresh] =
                clock.try_emplace(state.CurrentRound, state.SecondsLeft, state.SecondsLeft);
            if (fresh) return;
            at->second.first = std::max(at->second.first, state.SecondsLeft);
            at->second.second = std::min(at->second.second, state.SecondsLeft);
        };
        RunFight(b.context);
        SCOPED_TRACE(twoMinutes ? "two-minute rounds" : "three-minute rounds");
        ASSERT_FALSE(b.display.ClocksShown.empty());
        EXPECT_EQ(b.display.ClocksShown.front(), length);  // the ring screen opens on a full round
        ASSERT_GE(clock.size(), 2u);
        for (const auto& [round, seen] : clock) {
            EXPECT_EQ(seen.first, length) << "round " << round;
            // Only earlier rounds must reach 0, because the last round may end early through a
            // stoppage.
            if (round < b.context.State.CurrentRound) {
                EXPECT_EQ(seen.second, 0.0f) << "round " << round;  // and runs down to the bell
            }
        }
    }
}

// After the bout: results, score cards, punch stats, statistics; each back command goes one
// screen back.
TEST(RunFight, WrapUpScreensGoForwardAndBackInOrder) {
    // Each screen appends its letter, plus '<' when it returns false to go back. The punch stats
    // and stats screens go back the first time they are shown and forward once their "X<" mark is
    // already in the trace.
    struct TracingDisplay : ScriptedDisplay {
        std::string trace;
        bool Step(char screen, bool forward) {
            trace += screen;
            if (!forward) trace += '<';
            return forward;
        }
        bool DisplayResults(BoutContext&) override { return Step('R', true); }
        bool DisplayScoreCard(BoutContext&) override { return Step('C', true); }
        bool DisplayPunchStats(BoutContext&) override {
            return Step('P', trace.find("P<") != std::string::npos);
        }
        bool DisplayStats(BoutContext&) override {
            return Step('S', trace.find("S<") != std::string::npos);
        }
    };
    FighterPair pair = testing::TestPair();
    CBout bout = testing::TestBout(4);
    bout.NoDisplay = false;
    SeededRandom random{5};
    TracingDisplay display;
    BoutContext context(pair, bout, random, display);
    context.Texts = testing::HeaderTexts;
    RunFight(context);
    // Traced: R, C, then P goes back to C; C, P forward, then S goes back to P; P, S forward. So
    // going back from punch stats reopens the score card, and going back from stats reopens punch
    // stats; results is not shown again.
    EXPECT_EQ(display.trace, "RCP<CPS<PS");
}

TEST(RunFight, RematchStartsFromTheRecordsTheFirstBoutLeft) {
    DisplayedBout b("rematch");
    b.pair[1].Fighter.Wins = 5;
    b.pair[1].Fighter.HittingPower = 7;  // as prepared for this bout
    std::array<std::string, 3> recordsAfterFirst;
    int statsCalls = 0;
    // On the first stats screen the hook asks for a rematch and captures both records as that bout
    // left them.
    b.display.OnStats = [&](BoutContext& context) {
        if (++statsCalls == 1) {
            context.State.RematchRequested = -1;
            for (int i = 1; i <= 2; ++i) {
                recordsAfterFirst[i] = context.Fighter(i).Fighter.RecordText();
            }
            // Update Records writes the first bout's history line and takes it off the list.
            context.Fighter(1).NewHistory.clear();
        }
        return true;
    };
    RunFight(b.context);
    // Stats shown twice means exactly one rematch was fought, and the request flag being back to 0
    // shows the request was used up.
    EXPECT_EQ(statsCalls, 2);
    EXPECT_EQ(b.context.State.RematchRequested, 0);
    // The rematch's ring screen shows the records as the first bout left them.
    ASSERT_EQ(b.display.RecordsShown.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        // RecordsShown[1] is the rematch's ring screen. Spaces are removed before the comparison
        // with RecordText.
        std::string shown = b.display.RecordsShown[1][i];
        shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
        EXPECT_EQ(shown, recordsAfterFirst[i]) << "fighter " << i;
    }
    // Both bouts are in both careers; the entry ratings are fought again; the history line not
    // yet written waits with the second one.
    const CFighter& one = b.pair[1].Fighter;
    const CFighter& two = b.pair[2].Fighter;
    // Fighter 1 started with 5 wins, so 7 counts both bouts; fighter 2 has only these two.
    EXPECT_EQ(one.Wins + one.Losses + one.Draws, 7);
    EXPECT_EQ(two.Wins + two.Losses + two.Draws, 2);
    EXPECT_EQ(one.HittingPower, 7);
    // Fighter 1's first entry was cleared in the hook, so one entry is left; fighter 2 keeps both.
    EXPECT_EQ(b.pair[1].NewHistory.size(), 1u);
    EXPECT_EQ(b.pair[2].NewHistory.size(), 2u);
}

}  // namespace
}  // namespace korvell
