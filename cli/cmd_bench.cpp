#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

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
