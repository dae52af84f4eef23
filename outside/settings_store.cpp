/*
 * Reads and writes settings in a line-based text file, reading the file afresh on each call.
 * ParseFile turns the text into Lines that remember their raw text and the heading they stand
 * under. GetValue takes the first matching key. SaveValue edits the Lines in place and writes all
 * of them back, so comments, unknown lines and line endings survive. Escape and Unescape keep each
 * key and value on one line, and keep a key from being read as a comment, a heading or a
 * separator. The App functions tie this to the program's own file and check its numeric settings.
 */
#include "outside/settings_store.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/environment.h"
#include "outside/files.h"
#include "outside/round_limits.h"
#include "outside/tournament.h"

namespace korvell {
namespace {

// Values keep '=' as it is, because a line splits at its first unescaped '=' and everything after
// that is value. A key needs "\=" so the split lands after it: key "a=b" with value "c=d" is
// written a\=b=c=d.
std::string Escape(std::string_view text, bool isKey) {
    std::string out;
    for (const char c : text) {
        // A key starting like a comment or a heading would be read back as one.
        if (isKey && out.empty() && (c == '#' || c == '[')) {
            out += '\\';
            out += c;
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '=':
                out += isKey ? "\\=" : "=";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Undoes Escape; nothing when the text holds an unknown escape.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end has nothing to escape, so the whole text is refused rather
        // than cut short.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '=':
            case '#':
            case '[':
                out += text[i];
                break;
            // Any other escape, such as "\t", refuses the text. ParseFile then keeps that line but
            // never reads it.
            default:
                return std::nullopt;
        }
    }
    return out;
}

// One line of the file as ParseFile found it. Key is empty for headings, comments and unreadable
// lines. Drop marks a repeated key that SaveValue leaves out.
struct Line {
    std::string raw;      // the line as read or as it will be written
    std::string heading;  // the heading it stands under
    std::optional<std::string> key;
    std::string value;
    bool drop = false;
};

// Position of the first '=' not escaped by a backslash.
std::size_t FindSeparator(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Skips the character after a backslash, so an escaped '=' is not taken as the split. A
        // backslash at the very end just ends the scan.
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '=') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Each line is classed under the heading in force at that point; lines before the first heading
// stand under the empty heading. Text that ends in a line feed gives no empty last line, so a
// rewrite does not grow the file.
std::vector<Line> ParseFile(const std::string& text) {
    std::vector<Line> lines;
    std::string heading;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        // The line is written back as it was read, carriage returns and all; only its reading
        // drops the one a CR LF line ending leaves.
        const std::string raw = text.substr(from, end - from);
        from = end + 1;
        const std::string_view content(raw.data(),
                                       raw.size() - (!raw.empty() && raw.back() == '\r' ? 1 : 0));
        Line line{raw, heading, std::nullopt, {}, false};
        // A heading needs a bracket at each end once the CR is dropped. Its text is taken as it
        // stands, with no unescaping.
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
            heading = std::string(content.substr(1, content.size() - 2));
            line.heading = heading;
        } else if (!content.empty() && content.front() != '#') {
            const std::size_t eq = FindSeparator(content);
            // The eq > 0 test refuses a line that starts with '=', which would mean an empty key.
            // Such a line, like one whose key or value fails to unescape, is kept with no key.
            if (eq != std::string::npos && eq > 0) {
                auto key = Unescape(content.substr(0, eq));
                auto value = Unescape(content.substr(eq + 1));
                if (key && value) {
                    line.key = std::move(*key);
                    line.value = std::move(*value);
                }
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// A file that cannot be read counts as empty, so GetValue falls back to its default instead of
// throwing.
std::string ReadIfPresent(const std::string& path) {
    if (!FileExists(path)) return {};
    try {
        return ReadWholeFile(path);
    } catch (const FileError&) {
        return {};
    }
}

// A fresh store is built for each call, so every get and every save reads the file from disk.
CSettingsStore AppStore(const Environment& env) {
    CSettingsStore store(env.SettingsFile());
    store.ProductName = kProductName;
    store.CompanyName = kCompanyName;
    return store;
}

}  // namespace

// Joins the non-empty parts with '/'. With CompanyName empty, ProductName "P" and section "Window"
// it gives "P/Window". With all three empty it gives the empty heading of the lines above any
// heading.
std::string CSettingsStore::HeadingFor(std::string_view section) const {
    std::string heading = CompanyName;
    if (!ProductName.empty()) heading += (heading.empty() ? "" : "/") + ProductName;
    if (!section.empty()) heading += (heading.empty() ? "" : "/") + std::string(section);
    return heading;
}

std::string CSettingsStore::GetValue(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    const std::string heading = HeadingFor(section);
    std::optional<std::string> found;
    // The file is parsed in full for each lookup. Only the first line with the key under the
    // heading counts, matching SaveValue, which rewrites that line and drops the later ones.
    for (const auto& line : ParseFile(ReadIfPresent(filePath_))) {
        if (!found && line.key && line.heading == heading && *line.key == key) {
            found = line.value;
        }
    }
    return found ? *found : std::string(defaultValue);
}

void CSettingsStore::SaveValue(std::string_view section, std::string_view key,
                               std::string_view value) {
    if (key.empty()) throw std::invalid_argument("a setting needs a name");
    const std::string heading = HeadingFor(section);
    const std::string entry = Escape(key, true) + "=" + Escape(value, false);
    // An existing file that cannot be read is left alone rather than replaced by one line.
    const std::string text = FileExists(filePath_) ? ReadWholeFile(filePath_) : std::string();
    std::vector<Line> lines = ParseFile(text);

    bool stored = false;
    std::size_t lastOfHeading = std::string::npos;
    // Every line under the heading moves lastOfHeading on, blank and comment lines included, so a
    // new key goes at the end of its section. If the heading occurs twice, the key goes at the end
    // of its last occurrence. For "[A]", "x=1", "", "[B]", a new key y under A is written after
    // the blank line. A section holding only its heading line gets the key right after that line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].heading != heading) continue;
        lastOfHeading = i;
        if (lines[i].key && *lines[i].key == key) {
            lines[i].drop = stored;  // a repeated key is folded into the first one
            lines[i].raw = entry;
            stored = true;
        }
    }
    std::string out;
    // A new file starts with a comment line naming the program.
    if (lines.empty()) out = "# Settings of " + std::string(kProductName) + "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].drop) out += lines[i].raw + "\n";
        if (!stored && i == lastOfHeading) {
            out += entry + "\n";
            stored = true;
        }
    }
    // No line stands under the heading yet, so a new section is added at the end.
    if (!stored) out += "[" + heading + "]\n" + entry + "\n";
    WriteFileAtomically(filePath_, out);
}

// lo and hi hold the accepted range once a key is known. Any other key returns nothing at once and
// takes any text.
std::optional<std::string> AppSettingProblem(std::string_view key, std::string_view value) {
    int lo = 0;
    int hi = 0;
    if (key == "TournamentLevels") {
        lo = CTournament::kMinLevels;
        hi = CTournament::kMaxLevels;
    } else if (key == "ScrollSpeed") {
        // ScrollSpeed takes 0 to 100, with lo left at 0.
        hi = 100;
    } else if (key.starts_with("TournamentRounds")) {
        // Only a single digit from 1 to the highest level names a setting that is checked. A key
        // such as "TournamentRounds12", with two characters after the prefix, takes any text.
        const std::string_view level = key.substr(std::string_view("TournamentRounds").size());
        if (level.size() != 1 || level[0] < '1' || level[0] > '0' + CTournament::kMaxLevels) {
            return std::nullopt;  // not one the program reads
        }
        lo = kMinRounds;
        hi = kMaxRounds;
    } else {
        return std::nullopt;
    }
    if (value.empty()) return std::nullopt;  // read as not set: the program's default
    int number = 0;
    // from_chars takes no '+', no leading space and no trailing text, so " 5", "+5" and "5x" are
    // refused, as is a number too large for an int. "-5" is read and then fails ScrollSpeed's
    // range.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < lo || number > hi) {
        return "'" + std::string(value) + "' is not a whole number from " + std::to_string(lo) +
               " to " + std::to_string(hi);
    }
    return std::nullopt;
}

std::string GetAppSetting(const Environment& env, std::string_view key) {
    return AppStore(env).GetValue("", key, "");
}

void SaveAppSetting(const Environment& env, std::string_view key, std::string_view value) {
    AppStore(env).SaveValue("", key, value);
}

// Stored as decimal text, so 20 reads back as "20".
void SaveAppSetting(const Environment& env, std::string_view key, std::int64_t value) {
    SaveAppSetting(env, key, std::string_view(std::to_string(value)));
}

// Stored as the words True and False, not as 1 and 0.
void SaveAppSetting(const Environment& env, std::string_view key, bool value) {
    SaveAppSetting(env, key, std::string_view(value ? "True" : "False"));
}

}  // namespace korvell
