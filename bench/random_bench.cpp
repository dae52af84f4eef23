/*
 * Times one RandomInteger(100, 1) draw per iteration from a generator seeded with 1.
 */
#include <benchmark/benchmark.h>

#include "outside/random_source.h"

static void BM_RandomInteger(benchmark::State& state) {
    korvell::SeededRandom random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.RandomInteger(100, 1));
}
BENCHMARK(BM_RandomInteger);
