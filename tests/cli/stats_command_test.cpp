#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/cli/run_cli.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempFolder;

class StatsCommandTest : public ::testing::Test {
  protected:
    // A fresh home is set up from the shipped roster on first use.
    std::string Home() const { return "--home '" + home.Path() + "'"; }
    TempFolder home;
};

TEST_F(StatsCommandTest, JsonGivesEveryFigureOfTheDivisionWithItsBand) {
    const CliRun run = RunCli(Home() + " stats --bouts 40 --seed 3 --division 8 --json");
    ASSERT_EQ(run.Status, 0) << run.Out;
    const auto json = nlohmann::json::parse(run.Out);
    for (const char* key : {"even_inside_distance", "even_thrown", "even_connect_rate",
                            "even_rounds_10_9", "even_swelling_stoppages",
                            "mismatch_favourite_share", "mismatch_favourite_connect_rate"}) {
        ASSERT_TRUE(json.contains(key)) << key;
        const auto& figure = json[key];
        EXPECT_LT(figure["low"].get<double>(), figure["high"].get<double>()) << key;
        EXPECT_TRUE(figure["ok"].is_boolean()) << key;
    }
    // Only the heavyweight division has figures of its own.
    EXPECT_FALSE(json.contains("even_heavyweight_thrown"));
    EXPECT_EQ(json["even_thrown"]["unit"], "punches");
    EXPECT_EQ(json["mismatch_favourite_share"]["unit"], "%");
    EXPECT_TRUE(json["mismatch_favourite_share"].contains("lowest"));
    // A share of the division's decisions tells how many there were and the range they leave.
    const auto& split = json["even_split"];
    EXPECT_GT(split["sample"].get<long>(), 0);
    EXPECT_LE(split["range_low"].get<double>(), split["value"].get<double>());
    EXPECT_GE(split["range_high"].get<double>(), split["value"].get<double>());
    EXPECT_FALSE(json["even_landed"].contains("sample"));

    // The connect rate is the punching accuracy shown after a bout, and punches thrown are the
    // landed ones divided by it: the three figures must agree with each other.
    const double landed = json["even_landed"]["value"];
    const double thrown = json["even_thrown"]["value"];
    const double connect = json["even_connect_rate"]["value"];
    EXPECT_NEAR(landed / thrown * 100, connect, 1e-6);
}

TEST_F(StatsCommandTest, TableMarksEachFigureAndExplainsThePunchCounts) {
    const CliRun run = RunCli(Home() + " stats --bouts 20 --seed 3 --division 16");
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(run.Out.rfind("2 pairings, 20 bouts each (seed 3)\n", 0), 0u) << run.Out;
    std::istringstream lines(run.Out);
    std::string line;
    int figures = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("even:", 0) != 0 && line.rfind("mismatch:", 0) != 0) continue;
        ++figures;
        const bool marked = line.size() > 3 && (line.substr(line.size() - 3) == " ok" ||
                                                line.substr(line.size() - 4) == " out");
        EXPECT_TRUE(marked) << line;
    }
    EXPECT_GT(figures, 20);
    EXPECT_NE(run.Out.find("punching accuracy the post-fight screen shows"), std::string::npos);
}

TEST_F(StatsCommandTest, ADivisionsOwnRunFightsFourThousandBoutsUnlessTold) {
    // Its two pairings alone carry its figures, so it fights four times the suite's thousand.
    const CliRun run = RunCli(Home() + " stats --seed 3 --division 16");
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(run.Out.rfind("2 pairings, 4000 bouts each (seed 3)\n", 0), 0u) << run.Out;
}

TEST_F(StatsCommandTest, RefusesBadOptionsByName) {
    const CliRun bouts = RunCli(Home() + " stats --bouts 0");
    EXPECT_EQ(bouts.Status, 2);
    EXPECT_NE(bouts.Out.find("--bouts"), std::string::npos) << bouts.Out;
    const CliRun division = RunCli(Home() + " stats --division 17");
    EXPECT_EQ(division.Status, 2);
    EXPECT_NE(division.Out.find("--division"), std::string::npos) << division.Out;
    EXPECT_EQ(RunCli(Home() + " stats --loud").Status, 2);
}

}  // namespace
}  // namespace korvell
