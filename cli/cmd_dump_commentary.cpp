#include <ostream>

#include "cli/cli.h"
#include "cli/commands.h"
#include "outside/commentary_dump.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/string_table.h"

namespace korvell::cli {

// The maintenance dump of the whole commentary table, written to the named file.
int RunDumpCommentary(CommandContext& ctx) {
    if (ctx.args.size() != 1) {
        ctx.err << "korvell-cli: dump-commentary needs exactly one output file\n";
        return kExitUsage;
    }
    const StringTable table = LoadCommentaryTexts(ctx.env);
    try {
        WriteCommentaryDump(table, ctx.args.front());
    } catch (const FileError&) {
        ctx.err << "korvell-cli: " << CommentaryDumpFailureMessage(ctx.args.front()) << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace korvell::cli
