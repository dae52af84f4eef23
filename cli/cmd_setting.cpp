/*
 * Reads or writes one application setting: with KEY alone it prints the stored value, and with KEY
 * and VALUE it saves the pair only when AppSettingProblem returns no problem.
 */
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "outside/environment.h"
#include "outside/settings_store.h"

namespace korvell::cli {

int RunSetting(CommandContext& ctx) {
    if (ctx.args.empty() || ctx.args.size() > 2) {
        ctx.err << "korvell-cli: setting takes KEY [VALUE]\n";
        return kExitUsage;
    }
    // An empty key is refused before any lookup or save.
    if (ctx.args[0].empty()) {
        ctx.err << "korvell-cli: a setting needs a name; an empty KEY names none\n";
        return kExitUsage;
    }
    if (ctx.args.size() == 2) {
        if (const auto problem = AppSettingProblem(ctx.args[0], ctx.args[1])) {
            ctx.err << "korvell-cli: setting " << ctx.args[0] << ": " << *problem << "\n";
            return kExitUsage;
        }
        SaveAppSetting(ctx.env, ctx.args[0], std::string_view(ctx.args[1]));
    } else {
        ctx.out << GetAppSetting(ctx.env, ctx.args[0]) << "\n";
    }
    return kExitOk;
}

}  // namespace korvell::cli
