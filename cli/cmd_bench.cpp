#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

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
    // Both runs are fought on one thread, in turns of a hundred bouts, so their rates are per
    // core and meet the same machine; they count the processor time the thread was given, and the
    // wall-clock rate beside them shows what other work on the machine took away.
    const BenchComparison runs = RunBenchComparison(field, texts, bouts, seed);
    const BenchResult& bench = runs.FullLog;
    const BenchResult& engineAlone = runs.EngineAlone;
    const auto rate = [](const BenchResult& b, double seconds) {
        return seconds > 0 ? static_cast<double>(b.Bouts) / seconds : 0.0;
    };
    const unsigned cores = std::thread::hardware_concurrency();
    char text[640];
    std::snprintf(text, sizeof text,
                  "bouts %ld\nsignature %016llx\n"
                  "cores 1 (one thread, timed on its processor time; the machine has %u)\n"
                  "bouts per second per core, full commentary log: %.0f (wall clock %.0f)\n"
                  "bouts per second per core, commentary off: %.0f (wall clock %.0f)\n"
                  "the full log takes %.2f times as long as the engine alone\n",
                  static_cast<long>(bench.Bouts), static_cast<unsigned long long>(bench.Signature),
                  cores, rate(bench, bench.CpuSeconds), rate(bench, bench.Seconds),
                  rate(engineAlone, engineAlone.CpuSeconds), rate(engineAlone, engineAlone.Seconds),
                  bench.CpuSeconds / std::max(engineAlone.CpuSeconds, 1e-9));
    ctx.out << text;
    return kExitOk;
}

}  // namespace korvell::cli
