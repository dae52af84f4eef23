/*
 * Prints each folder and file the environment resolved, plus the rules used to find the program
 * and resources folders, as one "label: value" line each; any argument is a usage error.
 */
#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "outside/environment.h"

namespace korvell::cli {

int RunPaths(CommandContext& ctx) {
    if (!ctx.args.empty()) {
        ctx.err << "korvell-cli: paths takes no arguments\n";
        return kExitUsage;
    }
    ctx.out << "AppPath: " << ctx.env.AppPath() << "\n"
            << "AppDataPath: " << ctx.env.AppDataPath() << "\n"
            << "Resources: " << ctx.env.ResourcesPath() << "\n"
            << "Database: " << ctx.env.DatabaseFile() << "\n"
            << "Settings: " << ctx.env.SettingsFile() << "\n"
            << "AppPath rule: " << ctx.env.ProgramFolderRule() << "\n"
            << "Resources rule: " << ctx.env.ResourcesRule() << "\n";
    return kExitOk;
}

}  // namespace korvell::cli
