#include "cli/options.h"

namespace korvell::cli {

std::optional<std::string> ReadFighterOption(const std::vector<std::string>& args, std::size_t& i,
                                             std::string& value) {
    const std::string& name = args[i];
    if (i + 1 >= args.size() || args[i + 1].empty()) return name + " needs a fighter id or name";
    value = args[++i];
    return std::nullopt;
}

}  // namespace korvell::cli
