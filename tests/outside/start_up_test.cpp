/*
 * Tests the start-up helpers and the commentary dump. A fresh temporary folder stands in as the
 * application path, and the source tree's data folder is the program data. The version panel, the
 * data-path and maintenance-date settings, and the missing-file message are checked as exact text
 * or as a flag that says whether a setting was rewritten. The dump is built from a string table
 * and written to a file, with the failure cases checked too.
 */
#include "outside/start_up.h"

#include <gtest/gtest.h>

#include "outside/commentary_dump.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/settings_store.h"
#include "outside/string_table.h"
#include "temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;

Environment MakeEnvironment(const TempFolder& tmp) {
    return Environment(tmp.Path(), std::string(KORVELL_SOURCE_DIR) + "/data/");
}

TEST(StartUp, VersionTextListsEveryComponentAndBothFolders) {
    TempFolder tmp;
    const auto env = MakeEnvironment(tmp);
    const std::string text = VersionPanelText(env);
    // The tail shows that AppDataPath is the application path with "Data/" appended.
    const std::string expectedTail =
        "LookupTables Version: 1.0.0\r\nCommentary Version: 1.0.0\r\n"
        "Graphics Version: 1.0.0\r\nQuarvex Version: 1.0.0\r\n"
        "AppPath: " +
        tmp.Path() + "\r\nAppDataPath: " + tmp.Path() + "Data/";
    // rfind with a start position of 0 only finds a match at the very beginning, so this checks
    // that the text starts with the prefix.
    EXPECT_EQ(text.rfind("EXE Version: ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nDbEngine Version: 1.0.0\r\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(expectedTail)) << text;
}

TEST(StartUp, DataPathIsWrittenOnlyWhenItDiffers) {
    TempFolder tmp;
    const auto env = MakeEnvironment(tmp);
    // On an empty settings store the first sync writes the value and reports true.
    EXPECT_TRUE(SyncDataPathSetting(env));  // empty
    EXPECT_EQ(GetAppSetting(env, "DataPath"), env.AppDataPath());
    EXPECT_FALSE(SyncDataPathSetting(env));  // already equal: not rewritten
    SaveAppSetting(env, "DataPath", "/somewhere/else/");
    EXPECT_TRUE(SyncDataPathSetting(env));
    EXPECT_EQ(GetAppSetting(env, "DataPath"), env.AppDataPath());
}

TEST(StartUp, MaintenanceDateIsRefreshedUnlessADayAhead) {
    TempFolder tmp;
    const auto env = MakeEnvironment(tmp);
    // A fixed clock value keeps every case in the table reproducible.
    const std::time_t now = 1'700'000'000;
    const std::string nowText = MaintenanceDateText(now);
    struct Case {
        std::string stored;
        bool rewritten;
    };
    // The cutoff is one whole day (86400 seconds) ahead of now. A stored date exactly one day
    // ahead or later is kept, and one second short of that is rewritten, as are an empty value and
    // text that is not a date.
    const Case cases[] = {
        {"", true},
        {"not a date", true},
        {MaintenanceDateText(now - 30 * 86400), true},
        {MaintenanceDateText(now + 86400 - 1), true},
        {MaintenanceDateText(now + 86400), false},
        {MaintenanceDateText(now + 40 * 86400), false},
    };
    for (const auto& c : cases) {
        SaveAppSetting(env, "MaintenanceDate", c.stored);
        EXPECT_EQ(RecordMaintenanceDate(env, now), c.rewritten) << c.stored;
        // When nothing is rewritten, the stored text must come back byte for byte.
        EXPECT_EQ(GetAppSetting(env, "MaintenanceDate"), c.rewritten ? nowText : c.stored);
    }
    EXPECT_EQ(nowText.size(), 19u);
}

TEST(StartUp, MissingFileMessageNamesThePath) {
    EXPECT_EQ(MissingFileMessage("/opt/k/data/commentary/fixed.txt"),
              "The following required program file is missing: "
              "/opt/k/data/commentary/fixed.txt\n\n"
              "Please reinstall Korvell 2001 to correct this problem.");
}

TEST(CommentaryDump, OneQuotedLinePerIdInOrder) {
    StringTable table;
    // The entry with the id 30001 does not appear in the expected dump, so it must be dropped.
    table.LoadText("9: Nine\n12: Say \"hi\"\n30001: Out of range\n", "probe.txt");
    // Each line is the id padded to ten columns, then the text in quotes with inner quotes left
    // unescaped, then CRLF. For example, "9" is followed by nine spaces and "12" by eight.
    EXPECT_EQ(CommentaryDumpText(table), "9         \"Nine\"\r\n12        \"Say \"hi\"\"\r\n");
}

TEST(CommentaryDump, WritesTheFileAndNamesAnUnwritablePath) {
    TempFolder tmp;
    StringTable table =
        StringTable::LoadFolder(std::string(KORVELL_SOURCE_DIR) + "/data/commentary/");
    const std::string path = tmp / "dump.txt";
    WriteCommentaryDump(table, path);
    const std::string dump = ReadWholeFile(path);
    EXPECT_EQ(dump, CommentaryDumpText(table));
    EXPECT_GT(dump.size(), 1000u);
    // A path whose folder does not exist makes the write throw FileError rather than fail
    // silently.
    EXPECT_THROW(WriteCommentaryDump(table, tmp / "no/such/folder/dump.txt"), FileError);
    EXPECT_EQ(CommentaryDumpFailureMessage("/x/d.txt"), "Unable to create /x/d.txt\n\nAborting...");
}

}  // namespace
}  // namespace korvell
