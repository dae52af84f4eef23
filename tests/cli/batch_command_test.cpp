/*
 * Tests the batch command through Batch, which runs RunBatchCommand on a fixed three-fighter
 * roster and captures its exit code, output and error text. The tests check that the job count
 * does not change the figures, that the JSON report has its keys and adds up, that a reported seed
 * replays its batch, that a commentary file is written into the given home folder, and that bad
 * arguments give a usage error with nothing on standard output.
 */
#include "cli/batch_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli.h"

namespace korvell::cli {
namespace {

namespace fs = std::filesystem;

// Three fighters with ids 1 to 3, named Al Able, Bl Baker and Cl Baxter, styles 1, 0, 1 and
// punching 34, 38, 42; bouts run without display on a fixed date.
FightRoster BatchRoster() {
    FightRoster roster;
    roster.Rules.NoDisplay = true;
    roster.Rules.FightDate = Date{2001, 3, 5};
    for (Long id = 1; id <= 3; ++id) {
        CFighter f;
        f.FighterId = id;
        f.FirstName = std::string(1, static_cast<char>('A' + id - 1)) + "l";
        f.LastName = id == 1 ? "Able" : (id == 2 ? "Baker" : "Baxter");
        f.Style = static_cast<Integer>(id % 2);
        f.Punching = static_cast<Integer>(30 + 4 * id);
        roster.Fighters.push_back(f);
    }
    return roster;
}

struct BatchRun {
    int code = 0;
    std::string out;
    std::string err;
};

// The empty home by default; only the commentary test passes a folder.
BatchRun Batch(const std::vector<std::string>& args, const std::string& home = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunBatchCommand(args, home, BatchRoster(), out, err);
    return {code, out.str(), err.str()};
}

TEST(BatchCommand, SameFiguresForOneAndTwoJobs) {
    const std::vector<std::string> base = {"--fighter1", "1",  "--fighter2", "Baker",
                                           "--repeats",  "50", "--seed",     "9",
                                           "--rounds",   "10"};
    // Each format is checked on its own, text and JSON, comparing one job with two.
    for (const bool json : {false, true}) {
        std::vector<std::string> one = base;
        std::vector<std::string> two = base;
        one.insert(one.end(), {"--jobs", "1"});
        two.insert(two.end(), {"--jobs", "2"});
        if (json) {
            one.push_back("--json");
            two.push_back("--json");
        }
        const BatchRun a = Batch(one);
        const BatchRun b = Batch(two);
        EXPECT_EQ(a.code, kExitOk) << a.err;
        // The whole output must match byte for byte, not only the totals.
        EXPECT_EQ(a.out, b.out);
        EXPECT_FALSE(a.out.empty());
    }
}

TEST(BatchCommand, JsonHasTheAgreedKeys) {
    // Fighter 1 is named in full and fighter 2 by id, so both ways of naming are used.
    const BatchRun run = Batch(
        {"--fighter1", "Al Able", "--fighter2", "2", "--repeats", "20", "--seed", "4", "--json"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    for (const char* key : {"bouts", "scheduled_rounds", "total_rounds", "draws", "fighters",
                            "knockdowns", "bouts_with_knockdown", "cuts", "fouls_warned",
                            "points_deducted", "landed", "missed", "rounds_scored"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    EXPECT_EQ(json["bouts"], 20);
    EXPECT_EQ(json["seed"], 4);
    ASSERT_EQ(json["fighters"].size(), 2u);
    EXPECT_EQ(json["fighters"][0]["name"], "Al Able");
    // The count starts at the draws so that, with every fighter's wins added, it must equal the 20
    // bouts.
    long wins = json["draws"].get<long>();
    for (const auto& fighter : json["fighters"]) {
        long ways = 0;
        ASSERT_EQ(fighter["by_result"].size(), 13u);
        // Result codes 1 to 13 split each fighter's wins; their sum must equal the wins.
        for (int code = 1; code <= 13; ++code) {
            ways += fighter["by_result"][std::to_string(code)].get<long>();
        }
        EXPECT_EQ(ways, fighter["wins"].get<long>());
        wins += fighter["wins"].get<long>();
        EXPECT_TRUE(fighter.contains("win_rounds"));
    }
    EXPECT_EQ(wins, 20);
    for (const char* key : {"10-10", "10-9", "10-8", "10-7+"}) {
        EXPECT_TRUE(json["rounds_scored"].contains(key)) << key;
    }
    // The punch figures by type 1..10 add up to the totals beside them.
    long landed = 0;
    long knockdowns = 0;
    for (int type = 1; type <= 10; ++type) {
        landed += json["landed_by_punch"][std::to_string(type)].get<long>();
        knockdowns += json["knockdowns_by_punch"][std::to_string(type)].get<long>();
    }
    EXPECT_EQ(landed, json["landed"].get<long>());
    EXPECT_EQ(knockdowns, json["knockdowns"].get<long>());
    // Each round number some bout got to, with how many did and both fighters' means.
    const auto& rounds = json["rounds"];
    ASSERT_FALSE(rounds.empty());
    // Every bout reaches round 1, so its bout count is the full 20.
    EXPECT_EQ(rounds[0]["round"], 1);
    EXPECT_EQ(rounds[0]["bouts"], 20);
    long roundsFought = 0;
    for (const auto& round : rounds) {
        roundsFought += round["bouts"].get<long>();
        ASSERT_EQ(round["fighters"].size(), 2u);
        for (const auto& f : round["fighters"]) {
            for (const char* key :
                 {"thrown", "landed", "jabs_landed", "power_landed", "knockdowns", "points"}) {
                EXPECT_TRUE(f[key].is_number()) << key;
            }
            EXPECT_GE(f["thrown"].get<double>(), f["landed"].get<double>());
        }
    }
    // Summing how many bouts reached each round gives the rounds fought in all.
    EXPECT_EQ(roundsFought, json["total_rounds"].get<long>());
}

TEST(BatchCommand, JsonOfADrawnSeedReplaysTheBatch) {
    // No seed is given, so one is drawn and reported in the JSON.
    std::vector<std::string> args = {"--fighter1", "1", "--fighter2", "2",
                                     "--repeats",  "8", "--json"};
    const BatchRun first = Batch(args);
    ASSERT_EQ(first.code, kExitOk) << first.err;
    const auto seed = nlohmann::json::parse(first.out)["seed"].get<std::uint64_t>();
    // Passing the reported seed back must give the same output.
    args.insert(args.end(), {"--seed", std::to_string(seed)});
    EXPECT_EQ(Batch(args).out, first.out);
}

TEST(BatchCommand, CommentaryFileAfterTheBatch) {
    const fs::path home = fs::temp_directory_path() / "korvell-batch-command";
    // Cleared first so a file left by an earlier run cannot make the test pass.
    fs::remove_all(home);
    fs::create_directories(home);
    const BatchRun run = Batch({"--fighter1", "1", "--fighter2", "3", "--repeats", "6", "--seed",
                                "1", "--rounds", "4", "--jobs", "3"},
                               home.string());
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_TRUE(fs::exists(home / "Commentary.txt"));
    fs::remove_all(home);
}

TEST(BatchCommand, UsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--fighter1", "1", "--repeats", "5"},
             {"--fighter1", "1", "--fighter2", "2"},
             {"--fighter1", "1", "--fighter2", "2", "--repeats", "0"},
             {"--fighter1", "1", "--fighter2", "2", "--repeats", "5", "--jobs", "0"},
             {"--fighter1", "1", "--fighter2", "Ba", "--repeats", "5"},
             {"--fighter1", "9", "--fighter2", "2", "--repeats", "5"},
             {"--fighter1", "", "--fighter2", "2", "--repeats", "5"},
             {"--fighter1", "1", "--fighter2", "2", "--repeats", "4294967297"},
             {"--fighter1", "1", "--fighter2", "2", "--repeats", "5", "--rounds", "2"},
             {"--fighter1", "1", "--fighter2", "2", "--repeats", "5", "--seed", "-1"},
             {"--bogus"}}) {
        const BatchRun run = Batch(args);
        EXPECT_EQ(run.code, kExitUsage) << args.back();
        EXPECT_FALSE(run.err.empty());
        // Errors go only to the error stream; standard output stays empty.
        EXPECT_TRUE(run.out.empty()) << args.back();
    }
    // Id 1 and the name Al Able are the same fighter, so both corners would hold him.
    const BatchRun self = Batch({"--fighter1", "1", "--fighter2", "Al Able", "--repeats", "5"});
    EXPECT_EQ(self.code, kExitUsage);
    EXPECT_NE(self.err.find("both corners hold the same fighter (Al Able)"), std::string::npos)
        << self.err;
}

}  // namespace
}  // namespace korvell::cli
