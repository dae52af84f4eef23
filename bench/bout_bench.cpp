// Undisplayed bouts, from setup to career update, per iteration. The counter "rounds" is a
// signature of what was simulated: a change in behaviour changes it.
//
// BM_UndisplayedTwelveRoundBout fights two default-rated fighters without texts (their bouts
// last about five rounds); BM_RosterTwelveRoundBout fights the roster's even welterweight
// pairing twelve rounds deep with the full commentary log, the job users run, and
// BM_RosterTwelveRoundBoutCommentaryOff the same bouts with nothing to say.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/bout_runner.h"
#include "engine/calibration.h"
#include "outside/environment.h"
#include "outside/roster.h"
#include "outside/string_table.h"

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

void FightRepeatedly(benchmark::State& state, korvell::BoutRunInputs inputs) {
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

void BM_UndisplayedTwelveRoundBout(benchmark::State& state) {
    FightRepeatedly(state, BenchInputs());
}
BENCHMARK(BM_UndisplayedTwelveRoundBout);

// The seed roster and texts beside the executable (or where KORVELL_RESOURCES says).
struct RosterBout {
    korvell::StringTable Texts;
    korvell::BoutRunInputs Inputs;
};

const RosterBout& Welterweights() {
    static const RosterBout bout = [] {
        const std::string data = korvell::Environment::DefaultResourcesFolder();
        RosterBout b;
        b.Texts = korvell::StringTable::LoadFolder(data + "commentary");
        const korvell::CalibrationField field =
            korvell::FieldFromRoster(korvell::LoadRoster(data + "roster"));
        const auto pairings = korvell::CalibrationPairings(field, 8, 1);
        b.Inputs.Fighter1 = pairings.at(0).Fighter1;
        b.Inputs.Fighter2 = pairings.at(0).Fighter2;
        b.Inputs.Bout = pairings.at(0).Bout;
        b.Inputs.Bout.ScheduledRounds = 12;
        return b;
    }();
    return bout;
}

void BM_RosterTwelveRoundBout(benchmark::State& state) {
    const RosterBout& bout = Welterweights();
    korvell::BoutRunInputs inputs = bout.Inputs;
    inputs.Texts = bout.Texts;
    FightRepeatedly(state, inputs);
}
BENCHMARK(BM_RosterTwelveRoundBout);

void BM_RosterTwelveRoundBoutCommentaryOff(benchmark::State& state) {
    FightRepeatedly(state, Welterweights().Inputs);
}
BENCHMARK(BM_RosterTwelveRoundBoutCommentaryOff);

}  // namespace
