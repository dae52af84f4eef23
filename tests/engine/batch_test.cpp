/*
 * Tests the batch runner, which fights one pair many times from a single seed and sums the
 * results. The figures must be the same for 1, 2 or 3 threads. Per-round counts must add up to the
 * totals. The last repeat must match a lone bout fought with the derived seed. A thousand bouts
 * with a typical punch mix must give plausible boxing results. TestBatch builds every batch from
 * the shared test pair and bout with seed 2001.
 */
#include "engine/batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/bout_runner.h"
#include "engine_fixture.h"

namespace korvell {
namespace {

namespace fs = std::filesystem;

// The fixed seed 2001 makes every batch repeatable, so different thread counts can be compared
// figure by figure.
BatchInputs TestBatch(Long repeats, int jobs, int rounds = 12) {
    FighterPair pair = testing::TestPair();
    BatchInputs inputs;
    inputs.Fighter1 = pair[1];
    inputs.Fighter2 = pair[2];
    inputs.Bout = testing::TestBout(rounds);
    inputs.Seed = 2001;
    inputs.Repeats = repeats;
    inputs.Jobs = jobs;
    inputs.Texts = testing::HeaderTexts;
    return inputs;
}

// Every statistic is compared, because splitting the work across threads must not change any sum.
TEST(Batch, SameFiguresWhateverTheNumberOfThreads) {
    const BatchStatistics one = RunBatch(TestBatch(60, 1));
    const BatchStatistics two = RunBatch(TestBatch(60, 2));
    const BatchStatistics three = RunBatch(TestBatch(60, 3));
    for (const BatchStatistics* other : {&two, &three}) {
        EXPECT_EQ(other->Schedule.Wins, one.Schedule.Wins);
        EXPECT_EQ(other->Schedule.WinRounds, one.Schedule.WinRounds);
        EXPECT_EQ(other->Schedule.WinsBy, one.Schedule.WinsBy);
        EXPECT_EQ(other->Schedule.Draws, one.Schedule.Draws);
        EXPECT_EQ(other->Schedule.TotalRounds, one.Schedule.TotalRounds);
        EXPECT_EQ(other->Knockdowns, one.Knockdowns);
        EXPECT_EQ(other->Cuts, one.Cuts);
        EXPECT_EQ(other->FoulsWarned, one.FoulsWarned);
        EXPECT_EQ(other->PointsDeducted, one.PointsDeducted);
        EXPECT_EQ(other->Landed, one.Landed);
        EXPECT_EQ(other->Missed, one.Missed);
        EXPECT_EQ(other->RoundsScored, one.RoundsScored);
        EXPECT_EQ(other->BoutsInRound, one.BoutsInRound);
        EXPECT_EQ(other->RoundSums, one.RoundSums);
        EXPECT_EQ(other->LastCommentary, one.LastCommentary);
        EXPECT_EQ(other->Warnings, one.Warnings);
    }
}

TEST(Batch, EachRoundNumberAddsUpTheBoutsThatGotToIt) {
    const BatchStatistics s = RunBatch(TestBatch(40, 2));
    // Every bout reaches round 1, so round 1 counts all 40.
    EXPECT_EQ(s.BoutsInRound[1], 40);
    Long rounds = 0;
    std::array<Long, 3> landed{};
    std::array<Long, 3> thrown{};
    for (std::size_t r = 1; r <= kMaxRounds; ++r) {
        if (r > 1) {
            // A round can count no more bouts than the round before it, and none beyond the 12
            // scheduled.
            EXPECT_LE(s.BoutsInRound[r], s.BoutsInRound[r - 1]);
        }
        if (r > 12) {
            EXPECT_EQ(s.BoutsInRound[r], 0);
        }
        rounds += s.BoutsInRound[r];
        for (std::size_t k = 1; k <= 2; ++k) {
            landed[k] += s.RoundSums[r][k].Landed;
            thrown[k] += s.RoundSums[r][k].Thrown;
        }
    }
    EXPECT_EQ(rounds, s.Schedule.TotalRounds);
    for (std::size_t k = 1; k <= 2; ++k) {
        EXPECT_EQ(landed[k], s.LandedBy[k]);
        // Thrown is what the landed and missed stand for, each round rounded on its own.
        EXPECT_NEAR(double(thrown[k]), double(s.LandedBy[k] + s.MissedBy[k]) / kShownAccuracyShare,
                    double(rounds));
    }
}

TEST(Batch, EveryBoutIsCountedOnceAndTheLastRepeatIsItsOwnBout) {
    BatchInputs inputs = TestBatch(40, 2);
    const BatchStatistics s = RunBatch(inputs);
    EXPECT_EQ(s.Schedule.Bouts, 40);
    EXPECT_EQ(s.Schedule.Wins[1] + s.Schedule.Wins[2] + s.Schedule.Draws, 40);
    EXPECT_EQ(s.Schedule.Pairing, "Able vs Baker");
    EXPECT_EQ(s.Schedule.ScheduledRounds, 12);
    for (int i = 1; i <= 2; ++i) {
        Long ways = 0;
        // A fighter's wins split across the ways of winning, so the ways add up to the wins.
        for (const Long count : s.Schedule.WinsBy[static_cast<std::size_t>(i)]) ways += count;
        EXPECT_EQ(ways, s.Schedule.Wins[static_cast<std::size_t>(i)]);
    }
    EXPECT_LE(s.Schedule.WinRounds[1] + s.Schedule.WinRounds[2], s.Schedule.TotalRounds);

    // The last repeat fought alone gives the same commentary as inside the batch.
    BoutRunInputs last;
    last.Fighter1 = inputs.Fighter1;
    last.Fighter2 = inputs.Fighter2;
    last.Bout = inputs.Bout;
    last.Texts = inputs.Texts;
    // With 40 repeats the last one has index 39.
    last.Seed = SeededRandom::DeriveSeed(inputs.Seed, 39);
    EXPECT_EQ(RunUndisplayedBout(last).Commentary, s.LastCommentary);
}

TEST(Batch, CommentaryFileHoldsTheLastRepeat) {
    const fs::path folder = fs::temp_directory_path() / "korvell-batch-test";
    // The folder is cleared before and after, so a leftover file cannot pass the check.
    fs::remove_all(folder);
    fs::create_directories(folder);
    BatchInputs inputs = TestBatch(5, 2, 4);
    inputs.ProgramFolder = folder.string();
    const BatchStatistics s = RunBatch(inputs);
    std::ifstream in(folder / "Commentary.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, s.LastCommentary);
    fs::remove_all(folder);
}

TEST(Batch, RefusesAnEmptyBatch) {
    EXPECT_THROW(RunBatch(TestBatch(0, 1)), std::invalid_argument);
}

TEST(Batch, ThousandTwelveRoundBoutsComeOutLikeBoxing) {
    // Two fighters with the seed roster's typical punch mix: most of their output is the pawing
    // two-point jab, which counts but scores nothing.
    BatchInputs inputs = TestBatch(1000, 0);
    // The mix adds up to 100, of which 60 are two-point jabs.
    for (CCombatant* f : {&inputs.Fighter1, &inputs.Fighter2}) {
        CFighter& m = f->Fighter;
        m.Jabs2Pt = 60;
        m.Jabs3Pt = m.Hooks3Pt = m.Crosses3Pt = 5;
        m.Hooks2Pt = m.Crosses2Pt = 6;
        m.Combinations2Pt = m.Combinations3Pt = m.Uppercuts3Pt = 3;
        m.Uppercuts2Pt = 4;
    }
    const BatchStatistics s = RunBatch(inputs);
    const ScheduleStatistics& r = s.Schedule;
    EXPECT_EQ(r.Bouts, 1000);
    // Both fighters win, most bouts go to the cards, and every way of ending shows up.
    EXPECT_GT(r.Wins[1], 200);
    EXPECT_GT(r.Wins[2], 200);
    EXPECT_LT(r.Draws, 200);
    // The bouts that ended inside the distance are those left after the draws and the wins under
    // result codes 1 to 3.
    const Long inside = 1000 - r.Draws - r.WinsBy[1][1] - r.WinsBy[1][2] - r.WinsBy[1][3] -
                        r.WinsBy[2][1] - r.WinsBy[2][2] - r.WinsBy[2][3];
    // Even bouts end inside the distance 30 to 50 times in 100, heavyweight ones up to 65.
    EXPECT_GT(inside, 100);
    EXPECT_LT(inside, 650);
    for (const int way : {kResultKnockout, kResultSwelling, kResultCut}) {
        EXPECT_GT(
            r.WinsBy[1][static_cast<std::size_t>(way)] + r.WinsBy[2][static_cast<std::size_t>(way)],
            0)
            << way;
    }
    EXPECT_GT(s.Cuts, 0);
    EXPECT_GT(s.FoulsWarned, 0);
    EXPECT_GT(s.BoutsWithKnockdown, 0);
    EXPECT_LE(s.BoutsWithKnockdown, s.Knockdowns);
    // Three cards for every completed round; a stopped round has none.
    Long scored = 0;
    for (const Long count : s.RoundsScored) scored += count;
    EXPECT_LE(scored, 3 * r.TotalRounds);
    EXPECT_GT(scored, 3 * (r.TotalRounds - 1000));
    EXPECT_GT(s.RoundsScored[kScoreOnePoint], s.RoundsScored[kScoreEven]);
}

}  // namespace
}  // namespace korvell
