// Loading texts: a synthetic table the size of a full commentary set, and the shipped folder.
#include <benchmark/benchmark.h>

#include <string>

#include "outside/environment.h"
#include "outside/string_table.h"

namespace {

void BM_LoadFullSizeTable(benchmark::State& state) {
    // base runs from 100 to 29900, which gives 299 groups, each a header line plus 99 text lines:
    // 29900 lines in all.
    std::string big;
    for (int base = 100; base < 30000; base += 100) {
        big += "group " + std::to_string(base) + "\n";
        for (int k = 1; k < 100; ++k) big += "- (FtrA) throws variant " + std::to_string(k) + ".\n";
    }
    for (auto _ : state) {
        // A fresh table is made on each iteration, so every load starts empty.
        korvell::StringTable table;
        table.LoadText(big, "big.txt");
        benchmark::DoNotOptimize(table.Size());
    }
}
BENCHMARK(BM_LoadFullSizeTable)->Unit(benchmark::kMillisecond);

// Each iteration reads the folder from disk again, so file reading is part of the measured time.
void BM_LoadShippedCommentary(benchmark::State& state) {
    const std::string folder = korvell::Environment::DefaultResourcesFolder() + "commentary";
    for (auto _ : state) {
        const korvell::StringTable table = korvell::StringTable::LoadFolder(folder);
        benchmark::DoNotOptimize(table.Size());
    }
}
BENCHMARK(BM_LoadShippedCommentary)->Unit(benchmark::kMillisecond);

}  // namespace
