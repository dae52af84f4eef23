/*
 * Runs RunFightCommand in-process on a fixed four-fighter roster, capturing its output and error
 * streams into strings. The tests check that a seed reproduces the bout and its commentary file,
 * which pairing is chosen by default, the JSON per-round figures against the bout totals, the
 * quiet and unseeded outputs, and the exact one-line message of each usage error. Only the seed-42
 * test passes a folder; the others give an empty path.
 */
#include "cli/fight_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli.h"

namespace korvell::cli {
namespace {

namespace fs = std::filesystem;

// Sets only the fields the command reads here: group 1 for everyone, and a style of 0 or 1 from
// the id's parity.
CFighter Fighter(Long id, const std::string& first, const std::string& last, Integer division,
                 Integer punching) {
    CFighter f;
    f.FighterId = id;
    f.FirstName = first;
    f.LastName = last;
    f.GroupId = 1;
    f.Division = division;
    f.Punching = punching;
    f.Style = static_cast<Integer>(id % 2);
    return f;
}

// Three fighters in division 0, the default, and Dee in division 3; by Punching, Bob (46) and Cal
// (40) lead division 0, while Dee's 46 lies outside it. NoDisplay and a fixed date keep runs
// comparable.
FightRoster TestRoster() {
    FightRoster roster;
    roster.MainGroupId = 1;
    roster.DefaultDivision = 0;
    roster.Rules.NoDisplay = true;
    roster.Rules.FightDate = Date{2001, 3, 5};
    roster.Fighters = {Fighter(1, "Ann", "Able", 0, 30), Fighter(2, "Bob", "Baker", 0, 46),
                       Fighter(3, "Cal", "Baxter", 0, 40), Fighter(4, "Dee", "Dunn", 3, 46)};
    return roster;
}

struct FightRun {
    int code = 0;
    std::string out;
    std::string err;
};

// With no folder given, the command receives an empty path string.
FightRun Fight(const std::vector<std::string>& args, const fs::path& home = {}) {
    std::ostringstream out;
    std::ostringstream err;
    FightRun run;
    run.code = RunFightCommand(args, home.string(), TestRoster(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FightCommand, SameSeedSameBoutAndCommentaryFile) {
    // The fixed folder is emptied first so a Commentary.txt from an earlier run cannot match by
    // accident.
    const fs::path home = fs::temp_directory_path() / "korvell_cli_fight";
    fs::remove_all(home);
    fs::create_directories(home);
    const FightRun first = Fight({"--seed", "42", "--rounds", "6"}, home);
    // The file is read before the second run overwrites it, so the two runs' files are compared.
    const std::string file = ReadFile(home / "Commentary.txt");
    const FightRun second = Fight({"--seed", "42", "--rounds", "6"}, home);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(file, ReadFile(home / "Commentary.txt"));
    EXPECT_NE(first.out.find("(seed 42)"), std::string::npos);
}

TEST(FightCommand, DefaultPairingIsTheTwoBestRatedOfTheDivision) {
    const FightRun run = Fight({"--seed", "1", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto result = nlohmann::json::parse(run.out);
    EXPECT_EQ(result["fighters"][0]["id"], 2);
    EXPECT_EQ(result["fighters"][1]["id"], 3);
    EXPECT_EQ(result["seed"], 1);
    EXPECT_GE(result["result"].get<int>(), 1);
    EXPECT_EQ(result["fighters"][0]["judges"].size(), 3u);
    EXPECT_TRUE(result["fighters"][1]["landed"].contains("uppercuts"));
}

// "rounds": one object per round fought with the six figures of both fighters, adding up to the
// bout's totals, and the three judges' scores of every round they scored.
TEST(FightCommand, JsonGivesEveryRoundFought) {
    for (const char* rounds : {"15", "6"}) {
        const FightRun run = Fight({"--seed", "5", "--rounds", rounds, "--json"});
        ASSERT_EQ(run.code, 0) << run.err;
        const auto result = nlohmann::json::parse(run.out);
        const auto& list = result["rounds"];
        // The round list must be as long as the bout's last round: a 15-round limit stopped in
        // round 9 gives 9 entries.
        ASSERT_EQ(list.size(), result["round"].get<std::size_t>());
        std::array<long, 2> landed{};
        std::array<long, 2> knockdowns{};
        for (std::size_t r = 0; r < list.size(); ++r) {
            EXPECT_EQ(list[r]["round"], r + 1);
            ASSERT_EQ(list[r]["fighters"].size(), 2u);
            for (std::size_t k = 0; k < 2; ++k) {
                const auto& f = list[r]["fighters"][k];
                for (const char* key :
                     {"thrown", "landed", "jabs_landed", "power_landed", "knockdowns", "points"}) {
                    EXPECT_TRUE(f.contains(key)) << key;
                }
                EXPECT_EQ(f["jabs_landed"].get<long>() + f["power_landed"].get<long>(),
                          f["landed"].get<long>());
                EXPECT_GE(f["thrown"].get<long>(), f["landed"].get<long>());
                landed[k] += f["landed"].get<long>();
                knockdowns[k] += f["knockdowns"].get<long>();
            }
            const auto& judges = list[r]["judges"];
            if (judges.is_null()) {
                // Only a stoppage's last round goes unscored.
                EXPECT_EQ(r + 1, list.size());
                // Whenever a round goes unscored, the result code must be 7 or higher.
                EXPECT_GE(result["result"].get<int>(), 7);
            } else {
                ASSERT_EQ(judges.size(), 3u);
                for (const auto& pair : judges) EXPECT_EQ(pair.size(), 2u);
            }
        }
        // Summing each fighter's rounds must give the bout's landed total and knockdowns scored.
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(landed[k], result["fighters"][k]["landed"]["total"].get<long>());
            EXPECT_EQ(knockdowns[k], result["fighters"][k]["knockdowns_scored"].get<long>());
        }
    }
}

TEST(FightCommand, QuietPrintsOnlyTheResultLine) {
    // "dunn" finds Dee Dunn despite the lower case, and a named pairing may cross divisions (0
    // against 3).
    const FightRun run = Fight({"--fighter1", "1", "--fighter2", "dunn", "--seed", "7", "--quiet"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_NE(run.out.find("(seed 7)"), std::string::npos);
}

TEST(FightCommand, UnseededBoutPrintsTheSeedToReplayIt) {
    const FightRun run = Fight({"--quiet"});
    ASSERT_EQ(run.code, 0);
    const auto at = run.out.find("(seed ");
    ASSERT_NE(at, std::string::npos);
    // The seed starts 6 characters after "(seed " and runs to the closing parenthesis.
    const std::string seed = run.out.substr(at + 6, run.out.find(')', at) - at - 6);
    EXPECT_EQ(Fight({"--quiet", "--seed", seed}).out, run.out);
}

TEST(FightCommand, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // "ba" matches both Baker and Baxter; 4294967300 is beyond 32 bits and must be refused, not
    // wrapped; 18446744073709551616 is one past the largest seed, 2^64−1.
    const Case cases[] = {
        {{"--fighter1", "ba"}, "'ba' matches 2 fighters: Bob Baker (2), Cal Baxter (3)"},
        {{"--fighter2", "Zed"}, "no fighter matches 'Zed'"},
        {{"--fighter2", "99"}, "no fighter has the id 99"},
        {{"--rounds", "2"}, "--rounds needs a number from 3 to 15, not '2'"},
        {{"--rounds", "4294967300"}, "--rounds needs a number from 3 to 15, not '4294967300'"},
        {{"--seed"}, "--seed needs a number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--fighter1", ""}, "--fighter1 needs a fighter id or name"},
        {{"--fighter1", "2", "--fighter2", "Bob Baker"}, "both corners hold the same fighter"},
        {{"--loud"}, "unknown option '--loud'"},
    };
    for (const Case& c : cases) {
        const FightRun run = Fight(c.args);
        EXPECT_EQ(run.code, kExitUsage) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
}  // namespace korvell::cli
