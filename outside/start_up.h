#pragma once
// What the desktop program does on its way up and down that needs no screen: the version
// panel's text, keeping the "DataPath" setting in step with the data folder, the text of the
// missing-file message, the "MaintenanceDate" stamp written when the main menu closes, and the
// aggressiveness options the main menu hands to the bout engine.

#include <ctime>
#include <string>
#include <string_view>

namespace korvell {

class Environment;

// One line per component ("EXE Version: 0.1.0", "DbEngine Version: 1.0.0", ...), then
// "AppPath: " and "AppDataPath: " with the two folders; lines end with CR LF except the last.
std::string VersionPanelText(const Environment& env);

// Stores the data folder as "DataPath" when the setting is empty or names another folder.
// Returns true when it wrote the setting.
bool SyncDataPathSetting(const Environment& env);

inline constexpr std::string_view kMissingFileTitle = "Korvell 2001 - Missing File";
// The start-up check's message for a missing required file.
std::string MissingFileMessage(std::string_view path);

// "MaintenanceDate" holds the local date and time as "yyyy-mm-dd hh:mm:ss". It is refreshed to
// `now` unless it already holds a moment at least one day after `now` (a stamp that cannot be
// read counts as empty). Returns true when it wrote the setting.
bool RecordMaintenanceDate(const Environment& env, std::time_t now);
std::string MaintenanceDateText(std::time_t moment);

}  // namespace korvell
