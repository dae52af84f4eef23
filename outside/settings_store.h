#pragma once
// Application settings kept as a plain text file that a person can read and fix by hand:
//
//     # comment
//     [Korvell Works/Korvell 2001]
//     DataPath=/home/pat/Korvell/Data/
//     [Korvell Works/Korvell 2001/Window]
//     ScrollSpeed=20
//
// A heading is the company name, the product name and the section, joined by '/' (the section
// left out when empty), so several products can share a file. In keys and values a backslash
// escapes: "\n" line feed, "\r" carriage return, "\\" backslash, in keys "\=" an equals sign,
// and at the start of a key "\#" and "\[" (which would otherwise read as a comment or heading).
// A line that is none of comment, heading or key=value is kept as it stands but never read, so
// a damaged file still gives every good line and is not made worse by a save.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace korvell {

class Environment;

inline constexpr std::string_view kProductName = "Korvell 2001";
inline constexpr std::string_view kCompanyName = "Korvell Works";

class CSettingsStore {
  public:
    explicit CSettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

    std::string ProductName;
    std::string CompanyName;

    // The stored text, or defaultValue when the file, the section or the key is absent or the
    // file cannot be read.
    std::string GetValue(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
    // Stores the value and rewrites the file atomically; throws FileError when it cannot and
    // std::invalid_argument for an empty key, which no line could hold.
    void SaveValue(std::string_view section, std::string_view key, std::string_view value);

    const std::string& FilePath() const { return filePath_; }

  private:
    std::string HeadingFor(std::string_view section) const;
    std::string filePath_;
};

// Why `value` cannot be stored under the application setting `key`, or nothing when it can. The
// settings that hold numbers (the tournament's levels and rounds, the scroll speed) take whole
// numbers in the range the program reads, or nothing (the program's default); every other key
// takes any text.
std::optional<std::string> AppSettingProblem(std::string_view key, std::string_view value);

// The application's own settings (section empty) in the program folder's settings file.
std::string GetAppSetting(const Environment& env, std::string_view key);
void SaveAppSetting(const Environment& env, std::string_view key, std::string_view value);
void SaveAppSetting(const Environment& env, std::string_view key, std::int64_t value);
void SaveAppSetting(const Environment& env, std::string_view key, bool value);

}  // namespace korvell
