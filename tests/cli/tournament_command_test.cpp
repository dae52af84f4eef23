// The tournament command as a user calls it, on a temporary program folder seeded from the
// roster.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../outside/temp_folder.h"
#include "run_cli.h"

namespace {

using korvell::testing::TempFolder;
using Result = korvell::testing::CliResult;

// Each test gets its own temporary home folder, and every run is pointed at it with --home, so
// runs never touch another test's records.
class TournamentCommandTest : public ::testing::Test {
  protected:
    TempFolder home;

    // Stdout and stderr come back apart; stderr goes through a file in the home folder.
    Result Cli(const std::string& args) {
        return korvell::testing::RunCliApart(
            "--home " + korvell::testing::ShellQuote(home.Path()) + " " + args,
            home / "stderr.txt");
    }

    // If the run fails, the exit code is reported, but parsing still runs and throws on output
    // that is not JSON, which also fails the test.
    nlohmann::json Json(const std::string& args) {
        const Result r = Cli(args + " --json");
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }

    // One round count per level: four fighters make two levels (2 bouts, then 1), eight make three
    // (4, 2, then 1).
    const std::string kFour = "tournament --fighters 39,155,36,35 --rounds 4,6";
    const std::string kEight = "tournament --fighters 39,155,36,35,4,6,3,2 --rounds 4,4,6";
};

TEST_F(TournamentCommandTest, RunsTheBracketToItsChampionTheSameForTheSameSeed) {
    // The same options and seed are run twice and must print the same text byte for byte.
    const Result first = Cli(kEight + " --name 'Harbor Cup' --seed 11");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out.rfind("Harbor Cup: 8 fighters (seed 11)\n", 0), 0u) << first.out;
    EXPECT_NE(first.out.find(" No.  Bout"), std::string::npos);
    EXPECT_NE(first.out.find(" wins the tournament!\n"), std::string::npos);
    // An eight-fighter bracket has 4 + 2 + 1 = 7 bouts, so there must be at least seven lines for
    // bouts and five more for headings and the winner.
    EXPECT_GE(std::count(first.out.begin(), first.out.end(), '\n'), 7 + 5);
    EXPECT_EQ(Cli(kEight + " --name 'Harbor Cup' --seed 11").out, first.out);

    // A different seed gives a separate bracket whose JSON shape is checked level by level.
    const auto t = Json(kEight + " --name 'Harbor Cup' --seed 12");
    EXPECT_EQ(t["name"], "Harbor Cup");
    const auto& levels = t["levels"];
    ASSERT_EQ(levels.size(), 3u);
    const std::vector<int> rounds = {4, 4, 6};
    const std::vector<std::size_t> bouts = {4, 2, 1};
    for (std::size_t l = 0; l < 3; ++l) {
        EXPECT_EQ(levels[l]["rounds"], rounds[l]);
        ASSERT_EQ(levels[l]["bouts"].size(), bouts[l]);
        for (const auto& b : levels[l]["bouts"]) {
            EXPECT_TRUE(b["winner"] == 1 || b["winner"] == 2) << b.dump();
            EXPECT_GE(b["attempts"].get<int>(), 1);
            EXPECT_GE(b["result"].get<int>(), 1);
            EXPECT_GE(b["round"].get<int>(), 1);
        }
    }
    // The listed fighters pair off in order, so the third first-level bout is the fifth and sixth
    // ids, 4 and 6.
    EXPECT_EQ(levels[0]["bouts"][2]["fighter1"], 4);
    EXPECT_EQ(levels[0]["bouts"][2]["fighter2"], 6);
    // Each later bout is the two winners below it, in order; the champion won the final.
    auto winner = [&](std::size_t l, std::size_t n) {
        const auto& b = levels[l]["bouts"][n];
        return b[b["winner"] == 1 ? "fighter1" : "fighter2"];
    };
    // Bout n of a level is fed by bouts 2n and 2n+1 of the level below; for example, level 1 bout
    // 1 takes the winners of level 0 bouts 2 and 3.
    for (std::size_t l = 1; l < 3; ++l) {
        for (std::size_t n = 0; n < bouts[l]; ++n) {
            EXPECT_EQ(levels[l]["bouts"][n]["fighter1"], winner(l - 1, 2 * n));
            EXPECT_EQ(levels[l]["bouts"][n]["fighter2"], winner(l - 1, 2 * n + 1));
        }
    }
    EXPECT_EQ(t["champion"]["id"], winner(2, 0));
    EXPECT_FALSE(t["champion"]["name"].get<std::string>().empty());
}

TEST_F(TournamentCommandTest, RefusalsNameTheProblemAndChangeNothing) {
    const std::string before = Cli("list fighters").out;
    const std::string saved = home.Path() + "refused.tournament";
    const std::string damaged = home.Path() + "damaged.tournament";
    { std::ofstream(damaged) << "{\"format\": \"korvell-tournament\", \"version\": 1, \"Lev"; }
    struct Case {
        std::string Args;
        std::string Named;
    };
    const std::vector<Case> cases = {
        {"tournament --fighters 39,155,36", "not 3"},
        {"tournament --fighters 39,155,36,35,4,6", "not 6"},
        {"tournament --fighters 39,155,36,99999", "99999"},
        {"tournament --fighters 39,155,36,39", "twice"},
        {"tournament --fighters 39,155,36,x", "--fighters"},
        {kFour + ",8", "--rounds needs 2"},
        {"tournament --fighters 39,155,36,35 --rounds 4,99", "--rounds"},
        {"tournament --fighters 39,155,36,35 --seed -1", "--seed"},
        {"tournament " + home.Path() + "none.tournament", "none.tournament"},
        {"tournament " + damaged, "damaged.tournament"},
        {"tournament " + damaged + " --fighters 39,155,36,35", "not both"},
        {"tournament", "--fighters"},
        {"tournament --fighters 39,155,36,35 --bracket 4", "--bracket"},
    };
    // --save, --update and --seed 3 are added to each case, so a refusal must come before any
    // write. It exits 2 with exactly one stderr line, prints nothing to stdout and leaves no saved
    // file.
    for (const Case& c : cases) {
        const Result r = Cli(c.Args + " --save " + saved + " --update --seed 3");
        EXPECT_EQ(r.code, 2) << c.Args << "\n" << r.out << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.Named), std::string::npos) << c.Args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(std::filesystem::exists(saved)) << c.Args;
    }
    // The folder "none" does not exist, so the input is accepted and only the write fails.
    const Result unwritable = Cli(kFour + " --update --save " + home.Path() + "none/x.tournament");
    // A save the disk refuses fails the run (1), as it does for a card or a schedule.
    EXPECT_EQ(unwritable.code, 1) << unwritable.err;
    EXPECT_NE(unwritable.err.find("x.tournament"), std::string::npos) << unwritable.err;
    // The fighter list is unchanged, so neither the refusals nor the failed save wrote any
    // records.
    EXPECT_EQ(Cli("list fighters").out, before);
}

TEST_F(TournamentCommandTest, OnlyUpdateWritesTheFightersAndASavedBracketRunsTheSame) {
    const std::string before = Cli("list fighters").out;
    const std::string file = home.Path() + "Cup.tournament";
    // Saving without --update writes the bracket file but leaves the fighters as they were.
    const auto fromOptions = Json(kFour + " --name Cup --seed 21 --save '" + file + "'");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Cli("list fighters").out, before);
    // Loading the file with the same seed gives identical JSON, so the file keeps the name,
    // fighters and rounds.
    const auto fromFile = Json("tournament '" + file + "' --seed 21");
    EXPECT_EQ(fromFile, fromOptions);

    // Adding --update is the only change from the previous run, and only this one alters the
    // fighter list.
    const Result updated = Cli("tournament '" + file + "' --seed 21 --update");
    ASSERT_EQ(updated.code, 0) << updated.err;
    EXPECT_NE(updated.out.find("The 4 fighters' records were written to the store."),
              std::string::npos);
    EXPECT_NE(Cli("list fighters").out, before);
}

}  // namespace
