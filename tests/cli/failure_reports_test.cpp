// What the terminal says when the system fails rather than the user: a store the disk or its
// permissions keep from being read is told with the system's reason (exit 1), never as "not a
// Korvell store"; a file that is there but cannot be read exits 1, a wrong name exits 2. And the
// limits the options hold (rounds, draw power) hold for settings and files too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../outside/temp_folder.h"
#include "run_cli.h"

namespace {

using korvell::testing::ShellQuote;
using korvell::testing::TempFolder;
namespace fs = std::filesystem;

class FailureReportsTest : public ::testing::Test {
  protected:
    TempFolder home;

    // `asUser` runs the program without the powers that let an administrator read and write
    // anything, so permissions bite for whoever runs the test.
    korvell::testing::CliResult Cli(const std::string& args, bool asUser = false) {
        const std::string prefix =
            asUser && ::geteuid() == 0 ? std::string("setpriv --bounding-set=-all ") : "";
        return korvell::testing::RunShellCommand("env -u KORVELL_HOME " + prefix +
                                                 ShellQuote(KORVELL_CLI) + " --home " +
                                                 ShellQuote(home.Path()) + " " + args + " 2>&1");
    }

    fs::path Store() const { return fs::path(home.Path()) / "Data" / "Korvell.db"; }

    // A card of four seed-roster pairings, saved by the program itself.
    std::string SavedCard() {
        const std::string file = home.Path() + "four.card";
        const auto r = Cli(
            "card --bout 39,155 --bout 36,35 --bout 4,6 --bout 3,2,12 --location 8 --save " + file);
        EXPECT_EQ(r.code, 0) << r.out;
        return file;
    }
};

TEST_F(FailureReportsTest, TheStoreIsCalledForeignOnlyWhenItIs) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path& store)> Break;
        const char* Said;
    };
    const std::vector<Case> cases = {
        {"foreign file",
         [](const fs::path& store) { std::ofstream(store, std::ios::trunc) << "notes\n"; },
         "not a Korvell store"},
        {"journal is a folder",
         [](const fs::path& store) { fs::create_directory(store.string() + "-wal"); },
         "Is a directory"},
        {"folder cannot be written",
         [](const fs::path& store) {
             fs::permissions(
                 store.parent_path(),
                 fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                 fs::perm_options::remove);
         },
         "cannot be written"},
    };
    for (const Case& c : cases) {
        fs::remove_all(fs::path(home.Path()) / "Data");
        ASSERT_EQ(Cli("list fighters").code, 0);  // seeds a fresh store
        c.Break(Store());
        const auto r = Cli("list fighters", true);
        fs::permissions(Store().parent_path(), fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(r.code, 1) << c.Name << ": " << r.out;
        EXPECT_NE(r.out.find(Store().string()), std::string::npos) << c.Name << ": " << r.out;
        EXPECT_NE(r.out.find(c.Said), std::string::npos) << c.Name << ": " << r.out;
        if (std::string(c.Said) != "not a Korvell store") {
            EXPECT_EQ(r.out.find("not a Korvell store"), std::string::npos) << c.Name;
        }
    }
}

TEST_F(FailureReportsTest, AnUnreadableFileIsTheSystemsFailureAndAWrongNameIsTheUsers) {
    const std::string card = SavedCard();
    fs::permissions(card, fs::perms::none);
    const auto unreadable = Cli("card " + ShellQuote(card), true);
    fs::permissions(card, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(unreadable.code, 1) << unreadable.out;
    EXPECT_NE(unreadable.out.find(card + ": cannot be read (Permission denied)"), std::string::npos)
        << unreadable.out;

    for (const std::string command : {"card", "tournament", "schedule", "roster import"}) {
        const auto missing = Cli(command + " " + home.Path() + "none.file");
        EXPECT_EQ(missing.code, 2) << command << ": " << missing.out;
        EXPECT_NE(missing.out.find("none.file"), std::string::npos) << command;
    }
}

TEST_F(FailureReportsTest, SettingsAndFilesHoldTheLimitsTheOptionsHold) {
    struct Case {
        const char* Key;
        const char* Value;
        int Code;
    };
    const std::vector<Case> cases = {
        {"TournamentRounds1", "2", 2},  {"TournamentRounds1", "3", 0},
        {"TournamentRounds4", "16", 2}, {"TournamentRounds2", "twelve", 2},
        {"TournamentLevels", "5", 2},   {"TournamentLevels", "3", 0},
        {"ScrollSpeed", "101", 2},      {"ScrollSpeed", "40", 0},
        {"SomeNote", "any text", 0},
    };
    for (const Case& c : cases) {
        const auto r = Cli(std::string("setting ") + c.Key + " " + ShellQuote(c.Value));
        EXPECT_EQ(r.code, c.Code) << c.Key << "=" << c.Value << ": " << r.out;
        const auto stored = Cli(std::string("setting ") + c.Key).out;
        EXPECT_EQ(stored == std::string(c.Value) + "\n", c.Code == 0) << c.Key << ": " << stored;
        if (c.Code == 0) Cli(std::string("setting ") + c.Key + " ''");
    }

    // A fighter's draw power is 1..10 in a card file as in the store; only an empty place has 0.
    const std::string card = SavedCard();
    nlohmann::json document = nlohmann::json::parse(std::ifstream(card));
    document["Slots"][1]["Matchup"]["Fighters"][0]["DrawPower"] = 0;
    std::ofstream(card, std::ios::trunc) << document.dump(2);
    const auto r = Cli("card " + ShellQuote(card));
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("DrawPower"), std::string::npos) << r.out;
}

}  // namespace
