/*
 * Start-up and shutdown helpers built on GetAppSetting and SaveAppSetting. The two setting helpers
 * read the setting first, write only when they must, and report whether they wrote. The rest build
 * the version panel text and the missing-file text.
 */
#include "outside/start_up.h"

#include <cstdio>

#include "outside/environment.h"
#include "outside/settings_store.h"
#include "outside/versions.h"

namespace korvell {

namespace {

constexpr std::time_t kOneDay = 24 * 60 * 60;

// Reads "yyyy-mm-dd hh:mm:ss" as local time; -1 when the text is not such a moment.
std::time_t ParseMaintenanceDate(const std::string& text) {
    std::tm parts{};
    char tail = 0;
    // The trailing %c catches any text after the seconds: sscanf then fills seven fields instead
    // of six, and the stamp is refused. The field widths stop the year at four digits and the
    // other fields at two.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &tail) != 6) {
        return -1;
    }
    if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31) {
        return -1;
    }
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    // Only the month and day are range-checked. mktime normalises the rest, so day 31 of a 30-day
    // month, or hour 24, rolls into the next day. tm_isdst of -1 lets mktime work out daylight
    // saving.
    return std::mktime(&parts);
}

}  // namespace

std::string VersionPanelText(const Environment& env) {
    std::string text;
    const auto versions = AllVersions();
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const auto& v = versions[i];
        // The first component is labelled EXE, whatever its own name is.
        text += (i == 0 ? std::string("EXE") : v.Name) + " Version: " + std::to_string(v.Major) +
                "." + std::to_string(v.Minor) + "." + std::to_string(v.Revision) + "\r\n";
    }
    text += "AppPath: " + env.AppPath() + "\r\n";
    text += "AppDataPath: " + env.AppDataPath();
    return text;
}

bool SyncDataPathSetting(const Environment& env) {
    if (GetAppSetting(env, "DataPath") == env.AppDataPath()) return false;
    SaveAppSetting(env, "DataPath", env.AppDataPath());
    return true;
}

std::string MissingFileMessage(std::string_view path) {
    return "The following required program file is missing: " + std::string(path) +
           "\n\nPlease reinstall Korvell 2001 to correct this problem.";
}

std::string MaintenanceDateText(std::time_t moment) {
    std::tm parts{};
    localtime_r(&moment, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

bool RecordMaintenanceDate(const Environment& env, std::time_t now) {
    const std::time_t stored = ParseMaintenanceDate(GetAppSetting(env, "MaintenanceDate"));
    if (stored != -1 && stored >= now + kOneDay) return false;
    SaveAppSetting(env, "MaintenanceDate", MaintenanceDateText(now));
    return true;
}

}  // namespace korvell
