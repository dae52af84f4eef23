// Where korvell-cli keeps its folders, run as a process with a controlled environment: from its
// build tree, and from an installation layout (bin/ beside share/korvell/) with a scratch HOME.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../outside/temp_folder.h"
#include "run_cli.h"

namespace {

namespace fs = std::filesystem;
using korvell::testing::ShellQuote;
using korvell::testing::TempFolder;

using Result = korvell::testing::CliResult;

// Runs `program arguments` with the folder variables cleared and `variables` set ("NAME=value
// ..."), standard error joined to the output.
Result RunWith(const std::string& variables, const std::string& program,
               const std::string& arguments) {
    return korvell::testing::RunShellCommand(
        "env -u KORVELL_HOME -u KORVELL_RESOURCES -u XDG_DATA_HOME " + variables + " " +
        ShellQuote(program) + " " + arguments + " 2>&1");
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Folders, PathsNamesTheRuleThatChoseEachFolder) {
    TempFolder tmp;
    const std::string bin = fs::path(KORVELL_CLI).parent_path().string() + "/";
    struct Case {
        std::string variables, arguments, appPath, rule;
    };
    const Case cases[] = {
        {"", "--home " + ShellQuote(tmp / "opt") + " paths", tmp / "opt/", "--home"},
        {"KORVELL_HOME=" + ShellQuote(tmp / "var"), "paths", tmp / "var/", "KORVELL_HOME"},
        // The build tree keeps the program folder beside the executables, whatever HOME says.
        {"HOME=" + ShellQuote(tmp / "user"), "paths", bin, "build tree"},
    };
    for (const Case& c : cases) {
        const Result r = RunWith(c.variables, KORVELL_CLI, c.arguments);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_TRUE(Has(r.out, "AppPath: " + c.appPath + "\n")) << r.out;
        EXPECT_TRUE(Has(r.out, "AppPath rule: " + c.rule)) << r.out;
        EXPECT_TRUE(Has(r.out, "Resources: " + bin + "data/\n")) << r.out;
        EXPECT_TRUE(Has(r.out, "Resources rule: build tree")) << r.out;
    }
    EXPECT_FALSE(fs::exists(tmp / "user"));
}

TEST(Folders, AnInstalledProgramKeepsItsStoreInThePerUserDataFolder) {
    TempFolder tmp;
    // An installation under a scratch prefix: the program (a hard link when the file system
    // allows, so /proc/self/exe names the prefix) and the data beside it.
    const fs::path prefix = tmp / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/korvell");
    const fs::path program = prefix / "bin/korvell-cli";
    std::error_code linked;
    fs::create_hard_link(KORVELL_CLI, program, linked);
    if (linked) fs::copy_file(KORVELL_CLI, program);
    const fs::path data = fs::path(KORVELL_CLI).parent_path() / "data";
    fs::copy(data, prefix / "share/korvell", fs::copy_options::recursive);

    const std::string home = "HOME=" + ShellQuote(tmp / "user");
    const Result paths = RunWith(home, program, "paths");
    ASSERT_EQ(paths.code, 0) << paths.out;
    const std::string user = tmp / "user/.local/share/korvell/";
    EXPECT_TRUE(Has(paths.out, "AppPath: " + user + "\n")) << paths.out;
    EXPECT_TRUE(Has(paths.out, "AppPath rule: per-user data folder")) << paths.out;
    EXPECT_TRUE(Has(paths.out, "Resources: " + (tmp / "prefix/share/korvell/") + "\n"))
        << paths.out;
    EXPECT_TRUE(Has(paths.out, "Resources rule: installed data")) << paths.out;

    const Result groups = RunWith(home, program, "list groups");
    EXPECT_EQ(groups.code, 0) << groups.out;
    EXPECT_TRUE(fs::is_regular_file(user + "Data/Korvell.db"));

    const std::string xdg = "XDG_DATA_HOME=" + ShellQuote(tmp / "xdg");
    const Result elsewhere = RunWith(home + " " + xdg, program, "paths");
    EXPECT_TRUE(Has(elsewhere.out, "AppPath: " + (tmp / "xdg/korvell/") + "\n")) << elsewhere.out;

    // A program folder that cannot be made is named with the system's reason, exit 1.
    fs::create_directories(tmp / "plain");
    std::FILE* f = std::fopen((tmp / "plain/file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const Result blocked =
        RunWith("XDG_DATA_HOME=" + ShellQuote(tmp / "plain/file"), program, "paths");
    EXPECT_EQ(blocked.code, 1);
    EXPECT_TRUE(Has(blocked.out, tmp / "plain/file/korvell/: Not a directory")) << blocked.out;
}

}  // namespace
