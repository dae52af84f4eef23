/*
 * Seeds a store from the fixture roster in a temporary folder before each test, then runs the
 * built program's list command against it. The tests check the tab-separated rows for fighters,
 * judges and groups, the group and division filters, and that unknown kinds, misplaced options and
 * out-of-range values exit 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

class ListCommandTest : public ::testing::Test {
  protected:
    // Writes the fixture roster into Data/Korvell.db under the temporary folder before any command
    // runs.
    void SetUp() override { Database(home / "Data/Korvell.db", FixtureRoster()); }
    std::string Home() const { return "--home '" + home.Path() + "'"; }
    TempFolder home;
};

TEST_F(ListCommandTest, ListsFightersWithTheirColumnsAndFilters) {
    const auto all = RunCli(Home() + " list fighters");
    EXPECT_EQ(all.Status, 0) << all.Out;
    // A fighter row is id, name, group and division separated by tabs; a record such as 20-2-1
    // ends a row.
    EXPECT_NE(all.Out.find("1\tRurik Amsel\t1\t0\t"), std::string::npos) << all.Out;
    EXPECT_NE(all.Out.find("\t20-2-1\n"), std::string::npos) << all.Out;

    // Group 1 with division 3 leaves one row, fighter 3.
    const auto filtered = RunCli(Home() + " list fighters --group 1 --division 3");
    EXPECT_EQ(filtered.Out.substr(0, filtered.Out.find('\t')), "3");
    EXPECT_EQ(std::count(filtered.Out.begin(), filtered.Out.end(), '\n'), 1);
}

TEST_F(ListCommandTest, ListsOfficialsByTabAndGroups) {
    EXPECT_EQ(RunCli(Home() + " list judges --tab 0").Out, "3\tCora Wend\t0\n");
    EXPECT_EQ(RunCli(Home() + " list groups").Out, "1\tTest Circuit\n2\tOld Timers\n");
}

TEST_F(ListCommandTest, RefusesWhatItCannotList) {
    EXPECT_EQ(RunCli(Home() + " list boxers").Status, 2);
    EXPECT_EQ(RunCli(Home() + " list groups --tab 1").Status, 2);
    EXPECT_EQ(RunCli(Home() + " list fighters --division x").Status, 2);
    // A value too big for its type is refused, never narrowed to another division.
    for (const char* value : {"4294967297", "17", "-1"}) {
        const auto run = RunCli(Home() + " list fighters --division " + value);
        EXPECT_EQ(run.Status, 2) << value;
        EXPECT_NE(run.Out.find("--division needs a number from 0 to 16"), std::string::npos)
            << run.Out;
    }
    EXPECT_EQ(RunCli(Home() + " list").Status, 2);
}

}  // namespace
}  // namespace korvell
