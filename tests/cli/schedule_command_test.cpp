// The schedule command as a user calls it, on a temporary program folder seeded from the roster.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../outside/temp_folder.h"
#include "run_cli.h"

namespace {

using korvell::testing::TempFolder;
using Result = korvell::testing::CliResult;

// Each run uses --home with KORVELL_HOME unset, so only the temporary folder is used. Standard
// output and standard error are captured apart.
class ScheduleCommandTest : public ::testing::Test {
  protected:
    TempFolder home;

    Result Cli(const std::string& args) {
        // The shell redirect truncates stderr.txt on every call, so err holds only this run's
        // messages.
        return korvell::testing::RunCliApart(
            "--home " + korvell::testing::ShellQuote(home.Path()) + " " + args,
            home / "stderr.txt");
    }

    // The stored fighters with their records and the rows of one fighter's history.
    std::string Store() { return Cli("list fighters").out; }

    // Two pairings of one division each from the seed roster.
    const std::string kPairings = "schedule --pairing 39,155,12 --pairing 36,35,7 --rounds 10";
};

// The same seed must give the same output whether the bouts run on one job or two, in text, JSON
// and CSV alike.
TEST_F(ScheduleCommandTest, PrintsTheSummaryPageTheSameOnAnyNumberOfJobs) {
    const Result one = Cli(kPairings + " --seed 9 --jobs 1");
    ASSERT_EQ(one.code, 0) << one.err;
    // The page opens with a title naming the seed, a blank line, then the first pairing's row
    // numbered 1.
    EXPECT_EQ(one.out.rfind("Fight Scheduler -- Results (seed 9)\n\n\t1\t", 0), 0u) << one.out;
    EXPECT_NE(one.out.find("\t2\tAmpofoh vs Dunmorrow\t"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("\t\t\t\tAverage rounds for wins:\t"), std::string::npos);
    EXPECT_NE(one.out.find("\t\t\tAverage number of rounds: \t"), std::string::npos);
    for (const char* format : {"", " --json", " --csv"}) {
        SCOPED_TRACE(format);
        const Result a = Cli(kPairings + " --seed 9 --jobs 1" + format);
        const Result b = Cli(kPairings + " --seed 9 --jobs 2" + format);
        ASSERT_EQ(b.code, 0) << b.err;
        EXPECT_EQ(a.out, b.out);
    }
    // A schedule run also writes Commentary.txt into the program folder.
    EXPECT_TRUE(std::filesystem::exists(home / "Commentary.txt"));
}

TEST_F(ScheduleCommandTest, JsonHoldsEachPairingsFigures) {
    const Result r = Cli(kPairings + " --seed 4 --json");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["seed"], 4);
    ASSERT_EQ(json["pairings"].size(), 2u);
    const auto& p = json["pairings"][0];
    EXPECT_EQ(p["pairing"], "Altamiro vs Candeleza");
    EXPECT_EQ(p["fighter1"], 39);
    EXPECT_EQ(p["fighter2"], 155);
    EXPECT_EQ(p["bouts"], 12);
    // Every bout ends as a win for either corner or a draw, so together they add up to the 12
    // repeats requested.
    EXPECT_EQ(p["wins"][0].get<int>() + p["wins"][1].get<int>() + p["draws"].get<int>(), 12);
    int rounds = 0;
    for (int k = 0; k < 2; ++k) {
        int byResult = 0;
        // Each corner's counts by result add up to that corner's wins.
        for (const auto& [code, count] : p["by_result"][k].items()) byResult += count.get<int>();
        EXPECT_EQ(byResult, p["wins"][k].get<int>());
        rounds += p["win_rounds"][k].get<int>();
    }
    // Rounds of won bouts cannot exceed all rounds fought, and those cannot exceed 12 bouts of at
    // most 10 scheduled rounds, that is 120.
    EXPECT_LE(rounds, p["total_rounds"].get<int>());
    EXPECT_LE(p["total_rounds"].get<int>(), 12 * 10);
    // The second pairing asked for 7 repeats.
    EXPECT_EQ(json["pairings"][1]["bouts"], 7);

    const Result csv = Cli(kPairings + " --seed 4 --csv");
    ASSERT_EQ(csv.code, 0) << csv.err;
    // The CSV form starts with a header row, and its rows are separated by CRLF.
    EXPECT_EQ(csv.out.rfind("No.,Pairing,Fighter A,Fighter B,Scheduled Rounds,Bouts,", 0), 0u);
    EXPECT_NE(csv.out.find("\r\n1,Altamiro vs Candeleza,"), std::string::npos);
    EXPECT_NE(csv.out.find("\r\n2,Ampofoh vs Dunmorrow,"), std::string::npos);
}

TEST_F(ScheduleCommandTest, ASavedScheduleRunsAsTheOptionsDidAndUpdateWritesTheStore) {
    const std::string before = Store();
    const std::string file = home / "evening.schedule";
    // --save writes the pairings to the file and still prints the results.
    const Result listed = Cli(kPairings + " --seed 21 --save " + file);
    ASSERT_EQ(listed.code, 0) << listed.err;
    const Result saved = Cli("schedule " + file + " --seed 21");
    ASSERT_EQ(saved.code, 0) << saved.err;
    // Rerunning the saved file with the same seed reproduces the output of the options that wrote
    // it, and without --update the store stays unchanged.
    EXPECT_EQ(saved.out, listed.out);
    EXPECT_EQ(Store(), before);

    const Result updated = Cli("schedule " + file + " --seed 21 --update");
    ASSERT_EQ(updated.code, 0) << updated.err;
    EXPECT_NE(updated.out.find("written to the store"), std::string::npos);
    // With --update, the bouts' outcomes reach the stored fighters, so the listing changes.
    EXPECT_NE(Store(), before);
}

TEST_F(ScheduleCommandTest, RefusesBadInputOnOneLineAndChangesNothing) {
    const std::string damaged = home / "damaged.schedule";
    ASSERT_EQ(Cli(kPairings + " --seed 1 --save " + damaged).code, 0);
    // Cutting the saved file to 40 bytes makes it unreadable as a schedule, for the damaged-file
    // case.
    std::filesystem::resize_file(damaged, 40);
    const std::string before = Store();
    // This case also asks to save, and the bad fighter id must stop the run before the file is
    // written, checked after the loop.
    const std::string unsaved = home / "unsaved.schedule";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"schedule", "needs a schedule file or at least one --pairing"},
        {"schedule --pairing", "--pairing needs ID1,ID2[,REPEATS]"},
        {"schedule --pairing 39", "--pairing needs ID1,ID2 or ID1,ID2,REPEATS"},
        {"schedule --pairing 39,x", "not '39,x'"},
        {"schedule --pairing 39,155,1001", "repeats from 0 to 1000"},
        {"schedule --pairing 39,155,-1", "not '39,155,-1'"},
        {"schedule --pairing 39,99999 --update --save " + unsaved, "no fighter has the id 99999"},
        {"schedule --pairing 39,39 --update", "both corners hold the same fighter"},
        {"schedule --pairing 39,155 --jobs 0", "--jobs needs a number from 1 to 256"},
        {"schedule --pairing 39,155 --rounds 16", "--rounds needs a number from 3 to 15"},
        {"schedule --pairing 39,155 --seed x", "--seed needs a number"},
        {"schedule --pairing 39,155 --json --csv", "--json or --csv, not both"},
        {"schedule --pairing 39,155 --save", "--save needs a file"},
        {"schedule --pairing 39,155 --frob", "unknown option '--frob'"},
        {"schedule a.schedule b.schedule", "one schedule file only"},
        {"schedule " + (home / "none.schedule"), "none.schedule: the file cannot be opened"},
        {"schedule " + damaged + " --update", "damaged.schedule: the file is damaged"},
    };
    for (const auto& [args, problem] : cases) {
        SCOPED_TRACE(args);
        const Result r = Cli(args);
        EXPECT_EQ(r.code, 2);
        // Refusals print nothing on standard output; the single prefixed line goes to standard
        // error.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("korvell-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(problem), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(unsaved));
    // None of the refused runs, --update ones included, changed the stored fighters.
    EXPECT_EQ(Store(), before);
}

}  // namespace
