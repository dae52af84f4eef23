#include "outside/environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "outside/files.h"
#include "temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;

TEST(Environment, FoldersEndWithASeparatorAndHangOffTheProgramFolder) {
    TempFolder tmp;
    Environment env(tmp / "home", tmp / "res");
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

TEST(Environment, ProgramFolderComesFromOptionThenVariableThenExecutable) {
    TempFolder tmp;
    ::unsetenv("KORVELL_HOME");
    EXPECT_EQ(Environment::ResolveProgramFolder(""), Environment::ExecutableFolder());
    ::setenv("KORVELL_HOME", (tmp / "fromenv").c_str(), 1);
    EXPECT_EQ(Environment::ResolveProgramFolder(""), tmp / "fromenv/");
    EXPECT_EQ(Environment::ResolveProgramFolder(tmp / "opt"), tmp / "opt/");
    ::unsetenv("KORVELL_HOME");
    EXPECT_TRUE(FolderExists(Environment::ExecutableFolder()));
}

TEST(Environment, PrepareSetsUpAFreshFolderAndTheCheckFindsTheDatabaseMissing) {
    TempFolder tmp;
    Environment env(tmp / "new/home", KORVELL_SOURCE_DIR "/data");
    env.PrepareProgramFolder();
    for (const auto& folder : env.RequiredFolders()) EXPECT_TRUE(FolderExists(folder)) << folder;
    EXPECT_EQ(env.RequiredFolders().size(), 7u);
    EXPECT_EQ(env.RequiredFolders().front(), env.AppDataPath());
    EXPECT_TRUE(FileExists(env.SettingsFile()));
    const auto files = env.RequiredFiles();
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(files.back(), env.DatabaseFile());
    // The database is the store's to create; everything else ships with the program.
    EXPECT_EQ(env.FindMissingRequiredFile(), env.DatabaseFile());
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
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(FolderExists(env.RequiredFolders()[i]));
    EXPECT_FALSE(FolderExists(env.RequiredFolders()[6]));  // made only once the files pass
}

TEST(Environment, PrepareNamesThePathItCannotUse) {
    TempFolder tmp;
    try {
        Environment(tmp / "home", tmp / "no-resources").PrepareProgramFolder();
        FAIL() << "expected an EnvironmentError";
    } catch (const EnvironmentError& e) {
        EXPECT_NE(std::string(e.what()).find(tmp / "no-resources/"), std::string::npos);
    }
    WriteFileAtomically(tmp / "file", "");
    try {
        Environment(tmp / "file/home", KORVELL_SOURCE_DIR "/data").PrepareProgramFolder();
        FAIL() << "expected an EnvironmentError";
    } catch (const EnvironmentError& e) {
        EXPECT_NE(std::string(e.what()).find(tmp / "file/home/"), std::string::npos);
    }
}

}  // namespace
}  // namespace korvell
