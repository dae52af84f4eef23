/*
 * Checks CSettingsStore, which stores values by section and key in an INI-style text file under a
 * heading built from CompanyName and ProductName; the hand-written files show it as "[Korvell
 * Works/Korvell 2001]". Values with awkward characters survive a reload, and saving rewrites a
 * key's line in place. Malformed lines are kept but ignored, and the first of a repeated key wins.
 * Unreadable files give defaults, while unwritable ones throw FileError. The app-settings helpers
 * are checked to write into the Environment's settings file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "outside/environment.h"
#include "outside/files.h"
#include "outside/settings_store.h"
#include "temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;

// Every store gets the same product and company names, so fresh stores on one path read and write
// the same heading.
CSettingsStore Store(const std::string& path) {
    CSettingsStore s(path);
    s.ProductName = "Korvell 2001";
    s.CompanyName = "Korvell Works";
    return s;
}

TEST(Settings, RoundTripsAwkwardValuesAcrossStores) {
    TempFolder tmp;
    const std::string path = tmp / "settings.ini";
    auto store = Store(path);
    EXPECT_EQ(store.GetValue("", "DataPath", "fallback"), "fallback");
    const std::string values[] = {
        "",           "plain",           "a=b=c",           "two\nlines\r\n", "back\\slash\\n",
        "  padded  ", "[not a heading]", "# not a comment", "caf\xC3\xA9"};
    int i = 0;
    // Values include an empty string, embedded newlines, backslashes, padding and text that looks
    // like headings or comments, so escaping and trimming are both put to the test.
    for (const auto& v : values) store.SaveValue("", "key" + std::to_string(i++), v);
    store.SaveValue("Window", "key0", "other section");
    store.SaveValue("", "odd=key\nname", "works");

    auto again = Store(path);  // a fresh store reads only the file
    i = 0;
    for (const auto& v : values) EXPECT_EQ(again.GetValue("", "key" + std::to_string(i++)), v);
    EXPECT_EQ(again.GetValue("Window", "key0"), "other section");
    EXPECT_EQ(again.GetValue("", "odd=key\nname"), "works");
    again.SaveValue("", "key1", "changed");
    EXPECT_EQ(Store(path).GetValue("", "key1"), "changed");
    EXPECT_EQ(Store(path).GetValue("", "key2"), "a=b=c");
}

TEST(Settings, KeysThatLookLikeCommentsOrHeadingsRoundTripAndSaveInPlace) {
    TempFolder tmp;
    const std::string path = tmp / "settings.ini";
    auto store = Store(path);
    for (int save = 0; save < 3; ++save) {
        // The same five keys are saved three times over; the line count below shows each save
        // replaced its line.
        for (const char* key : {"#x", "[a", "[b]", "\\#y"}) store.SaveValue("", key, "v");
        store.SaveValue("", "cr", "ends in a bare CR\r");
    }
    auto again = Store(path);
    for (const char* key : {"#x", "[a", "[b]", "\\#y"})
        EXPECT_EQ(again.GetValue("", key), "v") << key;
    EXPECT_EQ(again.GetValue("", "cr"), "ends in a bare CR\r");
    // Saving again changes a line, never adds one.
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << text;
    // An empty key is refused with invalid_argument, and the file is left byte for byte unchanged.
    EXPECT_THROW(store.SaveValue("", "", "v"), std::invalid_argument);
    EXPECT_EQ(ReadWholeFile(path), text);
}

TEST(Settings, AHandWrittenBareCarriageReturnSurvivesSaves) {
    TempFolder tmp;
    const std::string path = tmp / "settings.ini";
    // The value ends in a bare CR just before the CRLF line end. It must read back as "tail\r"
    // even after later saves rewrite the file.
    WriteFileAtomically(path, "[Korvell Works/Korvell 2001]\r\nKept=tail\r\r\n");
    auto store = Store(path);
    for (int save = 0; save < 3; ++save) store.SaveValue("", "Other", std::to_string(save));
    EXPECT_EQ(store.GetValue("", "Kept"), "tail\r");
}

TEST(Settings, ProductAndCompanyKeepTheirOwnValues) {
    TempFolder tmp;
    auto a = Store(tmp / "s.ini");
    auto b = Store(tmp / "s.ini");
    // Changing b's product name moves b to another heading, so the value a saves stays invisible
    // to b.
    b.ProductName = "Other Product";
    a.SaveValue("", "ScrollSpeed", "20");
    EXPECT_EQ(b.GetValue("", "ScrollSpeed", "none"), "none");
}

TEST(Settings, MalformedLinesAreSkippedAndKept) {
    TempFolder tmp;
    const std::string path = tmp / "settings.ini";
    WriteFileAtomically(path,
                        "garbage without equals\n"
                        "[Korvell Works/Korvell 2001\n"
                        "[Korvell Works/Korvell 2001]\r\n"
                        "=no key\n"
                        "bad\\qescape=1\n"
                        "DataPath=/data/\r\n"
                        "DataPath=/second/\n"
                        "UseAutoScroll=True");
    auto store = Store(path);
    // The unterminated heading, the "=no key" line and the line with an unknown escape are
    // skipped, and the first DataPath wins.
    EXPECT_EQ(store.GetValue("", "DataPath"), "/data/");
    EXPECT_EQ(store.GetValue("", "UseAutoScroll"), "True");
    EXPECT_EQ(store.GetValue("", "", "d"), "d");
    // Saving keeps the skipped lines as written but drops the second DataPath, so only the new
    // value remains.
    store.SaveValue("", "DataPath", "/new/");
    const std::string text = ReadWholeFile(path);
    EXPECT_NE(text.find("garbage without equals\n"), std::string::npos);
    EXPECT_NE(text.find("bad\\qescape=1\n"), std::string::npos);
    EXPECT_EQ(text.find("/second/"), std::string::npos);  // the repeated key is folded
    EXPECT_EQ(Store(path).GetValue("", "DataPath"), "/new/");
}

TEST(Settings, AppSettingsLiveInTheProgramFolder) {
    TempFolder tmp;
    // Builds an Environment from home and resource folders, and creates its program folder first
    // so the settings file can be written there.
    Environment env(tmp / "home", tmp / "res");
    CreateFolder(env.AppPath());
    EXPECT_EQ(GetAppSetting(env, "MaintenanceDate"), "");
    SaveAppSetting(env, "MaintenanceDate", std::string_view("2001-03-04 10:00:00"));
    // Integers are stored in decimal and true as "True", which GetAppSetting returns as text.
    SaveAppSetting(env, "ScrollSpeed", std::int64_t{20});
    SaveAppSetting(env, "UseAutoScroll", true);
    EXPECT_EQ(GetAppSetting(env, "MaintenanceDate"), "2001-03-04 10:00:00");
    EXPECT_EQ(GetAppSetting(env, "ScrollSpeed"), "20");
    EXPECT_EQ(GetAppSetting(env, "UseAutoScroll"), "True");
    EXPECT_TRUE(FileExists(env.SettingsFile()));
}

TEST(Settings, UnwritableFileThrowsAndUnreadableFileGivesDefaults) {
    TempFolder tmp;
    // The folder is missing: reading falls back to the default, while saving throws FileError.
    auto store = Store(tmp / "no/folder/settings.ini");
    EXPECT_EQ(store.GetValue("", "k", "d"), "d");
    EXPECT_THROW(store.SaveValue("", "k", "v"), FileError);
}

}  // namespace
}  // namespace korvell
