#include <charconv>
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "outside/environment.h"
#include "outside/string_table.h"

namespace korvell::cli {

// One line per id: the id, a tab and the text (empty when the id has none).
int RunText(CommandContext& ctx) {
    if (ctx.args.empty()) {
        ctx.err << "korvell-cli: text needs at least one id\n";
        return kExitUsage;
    }
    std::vector<std::int32_t> ids;
    for (const auto& arg : ctx.args) {
        std::int32_t id = 0;
        const auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), id);
        if (ec != std::errc() || ptr != arg.data() + arg.size()) {
            ctx.err << "korvell-cli: '" << arg << "' is not an id\n";
            return kExitUsage;
        }
        ids.push_back(id);
    }
    const StringTable table = LoadCommentaryTexts(ctx.env);
    for (const auto id : ids) ctx.out << id << "\t" << table.Text(id) << "\n";
    return kExitOk;
}

}  // namespace korvell::cli
