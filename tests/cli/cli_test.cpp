// Runs the built korvell-cli as a user would, on a temporary program folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../outside/temp_folder.h"
#include "run_cli.h"

namespace {

using korvell::testing::TempFolder;

using Result = korvell::testing::CliResult;

// Shell-quotes through the shared helper so paths with spaces survive the shell.
std::string Quote(const std::string& s) {
    return korvell::testing::ShellQuote(s);
}

// Standard error goes through a file in the test's own temporary folder.
Result RunCli(const std::string& args, const TempFolder& tmp) {
    return korvell::testing::RunCliApart(args, tmp / "stderr.txt");
}

// The first line must start with "Korvell 2001 ", and each of the five services must begin a later
// line followed by a space.
TEST(Cli, VersionListsTheProgramAndEveryService) {
    TempFolder tmp;
    const Result r = RunCli("--version", tmp);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("Korvell 2001 ", 0), 0u) << r.out;
    for (const char* service : {"DbEngine", "LookupTables", "Commentary", "Graphics", "Quarvex"})
        EXPECT_NE(r.out.find(std::string("\n") + service + " "), std::string::npos) << service;
}

// The cases cover an unknown option, --home with no value or an empty one, an unknown command, and
// extra arguments after a command.
TEST(Cli, UsageErrorsAreOneLineWithExitCodeTwo) {
    TempFolder tmp;
    const std::string home = Quote(tmp / "home");
    for (const std::string& args :
         {std::string("--bogus"), std::string("--home"), std::string("frobnicate"),
          "--home " + home + " --bogus", "--home " + home + " paths extra",
          std::string("paths --home"), std::string("paths --home=")}) {
        const Result r = RunCli(args, tmp);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err.rfind("korvell-cli: ", 0), 0u) << args << ": " << r.err;
        // The first newline must be the last character, so the message is exactly one line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    const Result help = RunCli("--help", tmp);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--home DIR"), std::string::npos);
    EXPECT_NE(help.out.find("paths"), std::string::npos);
}

// The first run must create the folder down to Data/Fights; a setting then persists in that folder
// only, and a different folder reads it back as an empty line.
TEST(Cli, HomeIsSetUpOnFirstUseAndHonouredByEveryCommand) {
    TempFolder tmp;
    const std::string home = tmp / "fresh/home";
    const Result paths = RunCli("--home " + Quote(home) + " paths", tmp);
    ASSERT_EQ(paths.code, 0) << paths.err;
    EXPECT_NE(paths.out.find("AppPath: " + home + "/\n"), std::string::npos) << paths.out;
    EXPECT_NE(paths.out.find("AppDataPath: " + home + "/Data/\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(home + "/Data/Fights"));

    EXPECT_EQ(RunCli("--home=" + Quote(home) + " setting ScrollSpeed 25", tmp).code, 0);
    const Result get = RunCli("--home " + Quote(home) + " setting ScrollSpeed", tmp);
    EXPECT_EQ(get.out, "25\n");
    EXPECT_EQ(RunCli("--home " + Quote(tmp / "other") + " setting ScrollSpeed", tmp).out, "\n");

    // The folder may follow the command as well, in either spelling.
    EXPECT_EQ(RunCli("setting --home " + Quote(home) + " ScrollSpeed", tmp).out, "25\n");
    EXPECT_EQ(RunCli("setting ScrollSpeed --home=" + Quote(home), tmp).out, "25\n");

    // The text command prints the id, a tab and the text; an unknown id gets an empty text and
    // exit 0, not an error.
    const Result text = RunCli("--home " + Quote(home) + " text 3801 99999", tmp);
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out, "3801\tjab\n99999\t\n");
}

// A plain file as parent makes the folder impossible to create: exit 1 and the path in the
// message.
TEST(Cli, AnUnusableHomeIsAFailureNamingThePath) {
    TempFolder tmp;
    std::ofstream(tmp / "plainfile") << "x";
    const Result r = RunCli("--home " + Quote(tmp / "plainfile/home") + " paths", tmp);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(tmp / "plainfile/home"), std::string::npos) << r.err;
}

TEST(Cli, DumpCommentaryWritesTheWholeTableOrNamesTheFile) {
    TempFolder tmp;
    const std::string home = tmp / "home";
    const std::string dump = tmp / "dump.txt";
    ASSERT_EQ(RunCli("--home " + Quote(home) + " dump-commentary " + Quote(dump), tmp).code, 0);
    std::ifstream in(dump, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The id left-aligned in ten characters, the text quoted, CR LF; the punch names are there.
    EXPECT_NE(text.find("3801      \"jab\"\r\n"), std::string::npos);
    // Over 100000 bytes shows the whole table was written, not just a few entries.
    EXPECT_GT(text.size(), 100000u);

    const Result refused = RunCli(
        "--home " + Quote(home) + " dump-commentary " + Quote(tmp / "no/such/dir/d.txt"), tmp);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("no/such/dir/d.txt"), std::string::npos) << refused.err;
    // A missing output path is a usage error, exit 2.
    EXPECT_EQ(RunCli("--home " + Quote(home) + " dump-commentary", tmp).code, 2);
}

TEST(Cli, EveryCommandThatSpeaksRefusesAMissingCommentaryFile) {
    // Resources with the roster but without one of the required commentary files: the bout
    // would run on other texts and come out differently, so nothing runs.
    TempFolder tmp;
    namespace fs = std::filesystem;
    // The resources are copied from the data folder beside the built program, then fouls.txt alone
    // is removed.
    const fs::path data = fs::path(KORVELL_CLI).parent_path() / "data";
    fs::create_directories(tmp / "res");
    fs::copy(data / "roster", tmp / "res/roster", fs::copy_options::recursive);
    fs::copy(data / "commentary", tmp / "res/commentary", fs::copy_options::recursive);
    fs::remove(tmp / "res/commentary/fouls.txt");
    const std::string prefix = "env KORVELL_RESOURCES=" + Quote(tmp / "res") + " " +
                               Quote(KORVELL_CLI) + " --home " + Quote(tmp / "home") + " ";
    for (const std::string& command :
         {std::string("fight --seed 3"), std::string("text 3801"), std::string("bench --bouts 1"),
          "dump-commentary " + Quote(tmp / "dump.txt"),
          std::string("batch --fighter1 1 --fighter2 2 --repeats 1")}) {
        const std::string errFile = tmp / "stderr.txt";
        // std::system returns a wait status; WEXITSTATUS takes the exit code from it.
        const int status =
            std::system((prefix + command + " >/dev/null 2>" + Quote(errFile)).c_str());
        std::ifstream err(errFile);
        const std::string text((std::istreambuf_iterator<char>(err)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(WEXITSTATUS(status), 1) << command;
        EXPECT_NE(
            text.find("required program file is missing: " + (tmp / "res/commentary/fouls.txt")),
            std::string::npos)
            << command << ": " << text;
    }
    // Nothing was written: no dump file and no Commentary.txt in the program folder.
    EXPECT_FALSE(fs::exists(tmp / "dump.txt"));
    EXPECT_FALSE(fs::exists(tmp / "home/Commentary.txt"));
}

}  // namespace
