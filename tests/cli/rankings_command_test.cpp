/*
 * Runs korvell-cli rankings against a temporary program folder whose store SetUp seeds with the
 * fixture roster. It checks the tab-separated listing in both orders, the JSON form, and the
 * one-line refusals. Home() points every run at that folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "outside/database.h"
#include "tests/cli/run_cli.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::FixtureRoster;
using testing::RunCli;
using testing::TempFolder;

class RankingsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { Database(home / "Data/Korvell.db", FixtureRoster()); }
    std::string Home() const { return "--home '" + home.Path() + "'"; }
    TempFolder home;
};

TEST_F(RankingsCommandTest, PrintsBothOrdersOfADivision) {
    // The fixture's heavyweights of group 1: the champion Amsel (20-2-1 against men rated 32.2:
    // 54 points) and Crale (15-5 against 31.3: 43).
    const auto byTitles = RunCli(Home() + " rankings");
    EXPECT_EQ(byTitles.Status, 0) << byTitles.Out;
    // Rows are tab-separated with the champion first, ranked C. Searching for a tab from index 2
    // skips the one at index 1, so the prefix ends after the second field and must read "C\t54".
    EXPECT_EQ(byTitles.Out.substr(0, byTitles.Out.find('\t', 2)), "C\t54") << byTitles.Out;
    EXPECT_NE(byTitles.Out.find("\n1\t43\tTobin Crale\t"), std::string::npos) << byTitles.Out;
    EXPECT_NE(byTitles.Out.find("\tTest Belt\n"), std::string::npos) << byTitles.Out;

    const auto byPoints = RunCli(Home() + " rankings --group 1 --division 0 --order 1");
    // With --order 1 the same division is sorted by points, so the champion shows as rank 1 with
    // his 54 points, just before his name.
    EXPECT_EQ(byPoints.Out.substr(0, byPoints.Out.find("\tRurik")), "1\t54") << byPoints.Out;
    EXPECT_EQ(RunCli(Home() + " rankings --group 2").Out.substr(0, 2), "C\t");
    // Division 16 is in range but holds no fighters here, so the run prints nothing.
    EXPECT_EQ(RunCli(Home() + " rankings --division 16").Out, "");
}

TEST_F(RankingsCommandTest, WritesJson) {
    const auto run = RunCli(Home() + " rankings --order 0 --json");
    ASSERT_EQ(run.Status, 0) << run.Out;
    const auto list = nlohmann::json::parse(run.Out);
    ASSERT_EQ(list.size(), 2u);
    // The champion's rank is the string "C" while the other fighters get numbers. Points keep the
    // decimal that the text listing shows as 43.
    EXPECT_EQ(list[0]["rank"], "C");
    EXPECT_EQ(list[0]["id"], 1);
    EXPECT_EQ(list[0]["name"], "Rurik Amsel");
    EXPECT_EQ(list[0]["titles"], "Test Belt");
    EXPECT_EQ(list[1]["rank"], 1);
    EXPECT_EQ(list[1]["points"], 43.4);
    EXPECT_TRUE(list[1]["rating"].is_number());
    EXPECT_TRUE(list[1]["style"].is_string());
}

TEST_F(RankingsCommandTest, RefusesBadOptionsOnOneLine) {
    for (const char* args :
         {"--order 2", "--division 17", "--group x", "--group 99", "--sort 1", "--division"}) {
        const auto run = RunCli(Home() + " rankings " + args);
        EXPECT_EQ(run.Status, 2) << args;
        EXPECT_EQ(run.Out.rfind("korvell-cli rankings: ", 0), 0u) << run.Out;
        // The only newline is the last character, so the message is exactly one line.
        EXPECT_EQ(run.Out.find('\n'), run.Out.size() - 1) << run.Out;
    }
}

}  // namespace
}  // namespace korvell
