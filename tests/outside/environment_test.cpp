/*
 * Tests for Environment and the free functions that choose its folders. They cover where the
 * program folder and the resources folder come from, the saved-file folders and extensions by
 * kind, the required folders and files, and PrepareProgramFolder setting up a folder from the
 * resources. Each test works inside a TempFolder. Layout builds both a build tree (a marker file
 * beside the executables) and an installation prefix, so ChooseProgramFolder and
 * ChooseResourcesFolder can be tried on either. Environment::Locate is tested against the
 * KORVELL_HOME and KORVELL_RESOURCES variables, which the test sets before the call and unsets
 * after it.
 */
#include "outside/environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "outside/database.h"
#include "outside/files.h"
#include "temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;

TEST(Environment, FoldersEndWithASeparatorAndHangOffTheProgramFolder) {
    TempFolder tmp;
    Environment env(tmp / "home", tmp / "res");
    // Paths come back normalised with a trailing separator: "other/./x/.." collapses to "other/".
    // The data folder is the program folder plus "Data/".
    EXPECT_EQ(env.AppPath(), tmp / "home/");
    EXPECT_EQ(env.AppDataPath(), tmp / "home/Data/");
    EXPECT_EQ(env.ResourcesPath(), tmp / "res/");
    EXPECT_EQ(env.DatabaseFile(), tmp / "home/Data/Korvell.db");
    env.SetAppPath(tmp / "other/./x/..");
    EXPECT_EQ(env.AppPath(), tmp / "other/");
    EXPECT_EQ(env.DateFormat(), "mmmm d, yyyy");
}

TEST(Environment, SavedFileKindsShareFoldersByPairs) {
    TempFolder tmp;
    Environment env(tmp.Path(), tmp.Path());
    // Kinds 0 to 7 pair up (0 with 1, 2 with 3 and so on) and share a folder and an extension.
    // Kind 10 shares folder 9 and takes two extensions. Any unknown kind, such as 11 or -1, falls
    // back to the data folder with no extension.
    for (int kind = 0; kind < 8; kind += 2) {
        EXPECT_EQ(env.SavedFileFolder(kind), env.SavedFileFolder(kind + 1));
        EXPECT_EQ(env.SavedFileExtension(kind), env.SavedFileExtension(kind + 1));
    }
    EXPECT_EQ(env.SavedFileFolder(6), env.AppDataPath() + "Fights/");
    EXPECT_EQ(env.SavedFileExtension(6), ".fight");
    EXPECT_EQ(env.SavedFileFolder(8), env.AppDataPath() + "Reports/");
    EXPECT_EQ(env.SavedFileFolder(9), env.AppDataPath() + "Rosters/");
    EXPECT_EQ(env.SavedFileFolder(10), env.SavedFileFolder(9));
    EXPECT_EQ(env.SavedFileExtensions(10), (std::vector<std::string>{".json", ".csv"}));
    EXPECT_EQ(env.SavedFileExtensions(8), (std::vector<std::string>{".pdf"}));
    EXPECT_EQ(env.SavedFileFolder(11), env.AppDataPath());
    EXPECT_EQ(env.SavedFileFolder(-1), env.AppDataPath());
    EXPECT_EQ(env.SavedFileExtension(11), "");
    EXPECT_EQ(env.ReportTemplatePath(ReportTemplate::Tournament8),
              env.ResourcesPath() + "reports/tournament-8.template");
}

// The folders a test's program sees: a build tree (the marker beside the executables) or an
// installation under a prefix (bin/ and share/korvell/).
struct Layout {
    // The folder is declared first because members are built in declaration order, so it exists
    // before build and prefix are formed from it.
    TempFolder tmp;
    std::string build = tmp / "build/bin/";
    std::string prefix = tmp / "prefix/";
    Layout() {
        CreateFolder(build);
        CreateFolder(prefix + "bin");
        // The marker beside the executables is what marks a build tree; the prefix's bin folder
        // has none, so it reads as an installation.
        WriteFileAtomically(build + std::string(kBuildTreeMarker), "");
    }
};

TEST(FolderRules, TheProgramFolderIsTheFirstRuleThatApplies) {
    Layout at;
    const std::string xdg = at.tmp / "xdg";
    const std::string user = at.tmp / "user";
    struct Case {
        std::string home, variable, exe, xdgDataHome, userHome;
        std::string folder, rule;
    };
    // Each case empties the rule above it to expose the next one: --home, then KORVELL_HOME, then
    // the build tree, then an absolute XDG_DATA_HOME, then the user's home under
    // .local/share/korvell.
    const std::vector<Case> cases = {
        {at.tmp / "opt", at.tmp / "var", at.build, xdg, user, at.tmp / "opt/", "--home"},
        {"", at.tmp / "var", at.build, xdg, user, at.tmp / "var/", "KORVELL_HOME"},
        {"", "", at.build, xdg, user, at.build, "build tree"},
        {"", "", at.prefix + "bin", xdg, user, xdg + "/korvell/", "$XDG_DATA_HOME/korvell"},
        // A relative XDG_DATA_HOME is invalid and passed over.
        {"", "", at.prefix + "bin", "rel/xdg", user, user + "/.local/share/korvell/",
         "~/.local/share/korvell"},
        {"", "", at.prefix + "bin", "", user, user + "/.local/share/korvell/",
         "~/.local/share/korvell"},
    };
    for (const Case& c : cases) {
        FolderInputs in;
        in.HomeOption = c.home;
        in.HomeVariable = c.variable;
        in.ExecutableFolder = c.exe;
        in.XdgDataHome = c.xdgDataHome;
        in.UserHome = c.userHome;
        const FolderChoice chosen = ChooseProgramFolder(in);
        EXPECT_EQ(chosen.Path, c.folder) << c.rule;
        // The reported rule is a description, and its text must contain the rule's name.
        EXPECT_NE(chosen.Rule.find(c.rule), std::string::npos) << chosen.Rule;
    }
    // With no option, no variable, no XDG folder, no user home and no build marker, no rule
    // applies, and the error must mention HOME.
    FolderInputs nowhere;
    nowhere.ExecutableFolder = at.prefix + "bin";
    try {
        ChooseProgramFolder(nowhere);
        FAIL() << "expected an EnvironmentError";
    } catch (const EnvironmentError& e) {
        EXPECT_NE(std::string(e.what()).find("HOME"), std::string::npos) << e.what();
    }
}

TEST(FolderRules, TheResourcesComeFromTheVariableTheBuildTreeOrTheInstallation) {
    Layout at;
    FolderInputs in;
    in.ExecutableFolder = at.build;
    // Resources come from data/ beside the executables in a build tree, from share/korvell/ under
    // an installation prefix, and from KORVELL_RESOURCES above both. That last rule is named
    // exactly.
    EXPECT_EQ(ChooseResourcesFolder(in).Path, at.build + "data/");
    EXPECT_NE(ChooseResourcesFolder(in).Rule.find("build tree"), std::string::npos);
    in.ExecutableFolder = at.prefix + "bin";
    EXPECT_EQ(ChooseResourcesFolder(in).Path, at.prefix + "share/korvell/");
    EXPECT_NE(ChooseResourcesFolder(in).Rule.find("installed data"), std::string::npos);
    in.ResourcesVariable = at.tmp / "res";
    EXPECT_EQ(ChooseResourcesFolder(in).Path, at.tmp / "res/");
    EXPECT_EQ(ChooseResourcesFolder(in).Rule, "KORVELL_RESOURCES");
}

TEST(FolderRules, LocateReadsTheProcessAndKeepsTheRules) {
    TempFolder tmp;
    ::setenv("KORVELL_HOME", (tmp / "fromenv").c_str(), 1);
    ::setenv("KORVELL_RESOURCES", (tmp / "res").c_str(), 1);
    const Environment fromVariable = Environment::Locate("");
    EXPECT_EQ(fromVariable.AppPath(), tmp / "fromenv/");
    EXPECT_EQ(fromVariable.ProgramFolderRule(), "KORVELL_HOME");
    EXPECT_EQ(fromVariable.ResourcesPath(), tmp / "res/");
    EXPECT_EQ(fromVariable.ResourcesRule(), "KORVELL_RESOURCES");
    // A non-empty argument to Locate beats KORVELL_HOME; the empty one above fell back to the
    // variable.
    const Environment fromOption = Environment::Locate(tmp / "opt");
    EXPECT_EQ(fromOption.AppPath(), tmp / "opt/");
    EXPECT_EQ(fromOption.ProgramFolderRule(), "--home");
    EXPECT_EQ(Environment::ResolveProgramFolder(""), tmp / "fromenv/");
    ::unsetenv("KORVELL_HOME");
    ::unsetenv("KORVELL_RESOURCES");
    // An Environment built directly from two paths reports its rule as given by the caller.
    EXPECT_EQ(Environment(tmp / "a", tmp / "b").ProgramFolderRule(), "given by the caller");
    EXPECT_TRUE(FolderExists(Environment::ExecutableFolder()));
}

// Every file and folder under root with its size and time of change, to show nothing changed.
std::vector<std::string> Snapshot(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> entries;
    // Each entry records its path, write time and size (or "dir" for a folder), so a rewrite of
    // the same size still shows through its time. Sorting makes the order of the walk irrelevant.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto changed = fs::last_write_time(entry.path()).time_since_epoch().count();
        entries.push_back(entry.path().string() + " " + std::to_string(changed) + " " +
                          (entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir"));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(FolderRules, APerUserFolderIsSetUpOnFirstUseFromReadOnlyInstalledData) {
    namespace fs = std::filesystem;
    Layout at;
    const std::string installed = at.prefix + "share/korvell";
    fs::create_directories(installed);
    fs::copy(KORVELL_SOURCE_DIR "/data", installed, fs::copy_options::recursive);
    // Removes or restores owner and group write on every entry under the installed data. The write
    // bits come back at the end, since entries cannot be deleted from a folder that lacks write
    // permission.
    const auto readOnly = [&](bool on) {
        for (const auto& entry : fs::recursive_directory_iterator(installed)) {
            fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write,
                            on ? fs::perm_options::remove : fs::perm_options::add);
        }
    };
    readOnly(true);
    const auto before = Snapshot(installed);

    FolderInputs in;
    in.ExecutableFolder = at.prefix + "bin";
    in.UserHome = at.tmp / "user";
    const FolderChoice program = ChooseProgramFolder(in);
    const FolderChoice resources = ChooseResourcesFolder(in);
    // The first run creates the per-user folder and its database; the second must find everything
    // in place and report no missing file.
    for (int run = 0; run < 2; ++run) {  // the first use sets up, the second finds it ready
        Environment env(program.Path, resources.Path);
        env.PrepareProgramFolder();
        Database db(env.DatabaseFile(), env.ResourcesPath() + "roster");
        EXPECT_EQ(env.FindMissingRequiredFile(), "");
    }
    EXPECT_TRUE(FileExists(at.tmp / "user/.local/share/korvell/Data/Korvell.db"));
    EXPECT_TRUE(FileExists(at.tmp / "user/.local/share/korvell/settings.ini"));
    // The installed data must be untouched: the same entries, with the same times and sizes.
    EXPECT_EQ(Snapshot(installed), before);
    readOnly(false);
}
TEST(Environment, PrepareSetsUpAFreshFolderAndTheCheckFindsTheDatabaseMissing) {
    TempFolder tmp;
    Environment env(tmp / "new/home", KORVELL_SOURCE_DIR "/data");
    env.PrepareProgramFolder();
    for (const auto& folder : env.RequiredFolders()) EXPECT_TRUE(FolderExists(folder)) << folder;
    // Seven required folders with the data folder first, and nine required files with the database
    // last.
    EXPECT_EQ(env.RequiredFolders().size(), 7u);
    EXPECT_EQ(env.RequiredFolders().front(), env.AppDataPath());
    EXPECT_TRUE(FileExists(env.SettingsFile()));
    const auto files = env.RequiredFiles();
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(files.back(), env.DatabaseFile());
    // The database is the store's to create; everything else ships with the program.
    EXPECT_EQ(env.FindMissingRequiredFile(), env.DatabaseFile());
    // An empty file is enough to pass the check, so it looks at whether the database file is
    // present.
    WriteFileAtomically(env.DatabaseFile(), "");
    EXPECT_EQ(env.FindMissingRequiredFile(), "");
    env.PrepareProgramFolder();  // a second run changes nothing
    EXPECT_TRUE(FileExists(env.DatabaseFile()));
}

TEST(Environment, CheckRecreatesFoldersAndStopsAtTheFirstMissingFile) {
    TempFolder tmp;
    for (const char* f :
         {"fixed", "action", "cuts", "fouls", "round-flow", "knockdowns", "results", "training"}) {
        CreateFolder(tmp / "res/commentary");
        WriteFileAtomically(tmp / "res/commentary/" + f + ".txt", "");
    }
    Environment env(tmp / "home", tmp / "res");
    std::filesystem::remove(tmp / "res/commentary/fouls.txt");
    std::filesystem::remove(tmp / "res/commentary/results.txt");
    EXPECT_EQ(env.FindMissingRequiredFile(), tmp / "res/commentary/fouls.txt");
    // The first six folders are made during the check. The seventh is made only once all files
    // pass, so stopping at a missing file leaves it absent.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(FolderExists(env.RequiredFolders()[i]));
    EXPECT_FALSE(FolderExists(env.RequiredFolders()[6]));  // made only once the files pass
}

TEST(Environment, PrepareNamesThePathItCannotUse) {
    TempFolder tmp;
    try {
        // A missing resources folder is named in the error, with its trailing separator.
        Environment(tmp / "home", tmp / "no-resources").PrepareProgramFolder();
        FAIL() << "expected an EnvironmentError";
    } catch (const EnvironmentError& e) {
        EXPECT_NE(std::string(e.what()).find(tmp / "no-resources/"), std::string::npos);
    }
    WriteFileAtomically(tmp / "file", "");
    try {
        // A program folder under a regular file cannot be made. The error is the folder, ": ", and
        // the system's message for ENOTDIR.
        Environment(tmp / "file/home", KORVELL_SOURCE_DIR "/data").PrepareProgramFolder();
        FAIL() << "expected an EnvironmentError";
    } catch (const EnvironmentError& e) {
        // The folder and the system's reason.
        const std::string reason = std::error_code(ENOTDIR, std::generic_category()).message();
        EXPECT_NE(std::string(e.what()).find(tmp / "file/home/: " + reason), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace korvell
