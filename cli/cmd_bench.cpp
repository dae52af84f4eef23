#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "engine/bench.h"
#include "outside/environment.h"
#include "outside/roster.h"
#include "outside/string_table.h"

namespace korvell::cli {

int RunBenchCommand(CommandContext& ctx) {
    Long bouts = 1000;
    std::uint64_t seed = kBenchSeed;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& arg = ctx.args[i];
        std::optional<std::string> problem;
        if (arg == "--bouts") {
            problem = ReadNumberOption(ctx.args, i, Long{1}, Long{10000000}, bouts);
        } else if (arg == "--seed") {
            problem = ReadNumberOption(ctx.args, i, std::uint64_t{0}, UINT64_MAX, seed);
        } else {
            problem = "bench: unknown option '" + arg + "'";
        }
        if (problem) {
            ctx.err << "korvell-cli: " << *problem << "\n";
            return kExitUsage;
        }
    }
    // The seed roster, not the store: the signature must not follow the user's edits.
    const CalibrationField field = FieldFromRoster(LoadRoster(ctx.env.ResourcesPath() + "roster"));
    const StringTable texts = LoadCommentaryTexts(ctx.env);
    const BenchResult bench = RunBench(
        field, [&texts](Long id) { return texts.Text(id); }, bouts, seed);
    char line[160];
    std::snprintf(line, sizeof line, "bouts %ld\nsignature %016llx\nbouts per second %.0f\n",
                  static_cast<long>(bench.Bouts), static_cast<unsigned long long>(bench.Signature),
                  bench.Seconds > 0 ? static_cast<double>(bench.Bouts) / bench.Seconds : 0.0);
    ctx.out << line;
    return kExitOk;
}

}  // namespace korvell::cli
