// A program killed while it writes bout results must leave a store that checks clean, with every
// committed update whole: a child process fights bouts and writes each one back as the "Update
// Records" command does (history lines and career counters of both fighters in one batch), and
// is killed with SIGKILL at random moments.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "engine/bout_runner.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

// Fights bouts between fighters 1 and 2 and writes each one back, until killed.
[[noreturn]] void WriteBoutsForever(const std::filesystem::path& file, std::uint64_t seed) {
    try {
        Database db(file, testing::FixtureRoster());
        NFighters fighters(db);
        for (;; ++seed) {
            BoutRunInputs inputs;
            inputs.Fighter1.Fighter = fighters.Item(1);
            inputs.Fighter2.Fighter = fighters.Item(2);
            inputs.Bout.ScheduledRounds = 4;
            inputs.Bout.NoDisplay = true;
            inputs.Seed = seed;
            BoutRunResult result = RunUndisplayedBout(inputs);
            for (int k = 1; k <= 2; ++k) {
                CCombatant& f = result.Fighters[k];
                for (CHistoryEntry& entry : f.NewHistory) fighters.AddHistory(entry, false);
                fighters.UpdateCompiledStats(f.Fighter, 2, k == 2);
            }
        }
    } catch (...) {
        ::_exit(3);
    }
}

TEST(KillDuringWrites, EveryCommittedBoutIsWholeAfterASigkill) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "Data/Korvell.db";
    CFighter first;
    CFighter second;
    {
        Database db(file, testing::FixtureRoster());
        first = NFighters(db).Item(1);
        second = NFighters(db).Item(2);
    }
    std::mt19937 moments(20);  // the kill moments vary with the machine's speed in any case
    long committed = 0;
    for (int kill = 0; kill < 12; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteBoutsForever(file, static_cast<std::uint64_t>(kill) * 1000000);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + moments() % 120));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        Database db(file, testing::FixtureRoster());
        auto check = db.Prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.Text(0), "ok");
        NFighters fighters(db);
        const CFighter one = fighters.Item(1);
        const CFighter two = fighters.Item(2);
        // Both fighters' counters and both history lines of a bout land together or not at all.
        const long bouts = one.TotalFights() - first.TotalFights();
        EXPECT_EQ(two.TotalFights() - second.TotalFights(), bouts);
        EXPECT_EQ(one.Wins - first.Wins, two.Losses - second.Losses);
        EXPECT_EQ(one.Draws - first.Draws, two.Draws - second.Draws);
        EXPECT_EQ(static_cast<long>(fighters.HistoryRecords(1).size()), bouts);
        EXPECT_EQ(static_cast<long>(fighters.HistoryRecords(2).size()), bouts);
        EXPECT_GE(bouts, committed);  // nothing committed is lost
        committed = bouts;
    }
    EXPECT_GT(committed, 0);
}

}  // namespace
}  // namespace korvell
