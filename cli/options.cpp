/*
 * Small helpers for commands that walk their argument list by index: reading a fighter's value,
 * splitting comma lists and taking a file's title.
 */
#include "cli/options.h"

#include <filesystem>
#include <sstream>

namespace korvell::cli {

std::optional<std::string> ReadFighterOption(const std::vector<std::string>& args, std::size_t& i,
                                             std::string& value) {
    const std::string& name = args[i];
    // A missing or empty next argument is refused, and i is left on the option itself.
    if (i + 1 >= args.size() || args[i + 1].empty()) return name + " needs a fighter id or name";
    // Steps i onto the value, so the caller's loop moves past it on its next increment.
    value = args[++i];
    return std::nullopt;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    // getline drops a trailing empty field, so it is added back: "1,2," gives {"1","2",""}, while
    // "" gives no parts.
    if (!text.empty() && text.back() == ',') parts.emplace_back();
    return parts;
}

std::string FileTitle(const std::string& path) {
    // For "cards/june.card.json", stem() gives "june.card".
    return std::filesystem::path(path).stem().string();
}

}  // namespace korvell::cli
