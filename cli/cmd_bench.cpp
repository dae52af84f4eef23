#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/bench.h"
#include "outside/environment.h"
#include "outside/roster.h"
#include "outside/string_table.h"

namespace korvell::cli {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int RunBenchCommand(CommandContext& ctx) {
    Long bouts = 1000;
    std::uint64_t seed = kBenchSeed;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& arg = ctx.args[i];
        const bool hasValue = i + 1 < ctx.args.size();
        if (arg == "--bouts") {
            if (!hasValue || !ParseNumber(ctx.args[++i], bouts) || bouts < 1 || bouts > 10000000) {
                ctx.err << "korvell-cli: --bouts needs a number from 1 to 10000000\n";
                return kExitUsage;
            }
        } else if (arg == "--seed") {
            if (!hasValue || !ParseNumber(ctx.args[++i], seed)) {
                ctx.err << "korvell-cli: --seed needs a whole number\n";
                return kExitUsage;
            }
        } else {
            ctx.err << "korvell-cli: bench: unknown option '" << arg << "'\n";
            return kExitUsage;
        }
    }
    // The seed roster, not the store: the signature must not follow the user's edits.
    const CalibrationField field = FieldFromRoster(LoadRoster(ctx.env.ResourcesPath() + "roster"));
    const StringTable texts = StringTable::LoadFolder(ctx.env.CommentaryFolder());
    const BenchResult bench = RunBench(field, texts, bouts, seed);
    const BenchResult engineAlone = RunBench(field, TextSource(), bouts, seed);
    // Both runs are fought on one thread, so their rates are per core; they count the processor
    // time the thread was given, and the wall-clock rate beside them shows what other work on
    // the machine took away.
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
