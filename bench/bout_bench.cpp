// One undisplayed twelve-round bout, from setup to career update, per iteration. The counter
// "rounds" is a signature of what was simulated: a change in behaviour changes it.
#include <benchmark/benchmark.h>

#include "engine/bout_runner.h"

namespace {

korvell::BoutRunInputs BenchInputs() {
    korvell::BoutRunInputs inputs;
    inputs.Fighter1.Fighter.FirstName = "Ann";
    inputs.Fighter1.Fighter.LastName = "Able";
    inputs.Fighter2.Fighter.FirstName = "Bob";
    inputs.Fighter2.Fighter.LastName = "Baker";
    inputs.Fighter2.Fighter.Style = 1;
    inputs.Bout.ScheduledRounds = 12;
    inputs.Bout.NoDisplay = true;
    return inputs;
}

void BM_UndisplayedTwelveRoundBout(benchmark::State& state) {
    korvell::BoutRunInputs inputs = BenchInputs();
    std::uint64_t seed = 1;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        inputs.Seed = seed++;
        const korvell::BoutRunResult result = korvell::RunUndisplayedBout(inputs);
        rounds += result.CurrentRound;
        benchmark::DoNotOptimize(result.BoutResult);
    }
    state.counters["rounds"] = static_cast<double>(rounds);
    state.counters["bouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UndisplayedTwelveRoundBout);

}  // namespace
