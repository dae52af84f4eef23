/*
 * Runs the engine benchmark. It gathers pairings from three divisions of the calibration field and
 * fights bouts from derived seeds, cycling through those pairings. Each bout's result, last round,
 * clock in tenths and commentary length go into a running hash, and the loop is timed by both wall
 * and thread processor time. A result must come from StartedBench before FightBench adds to it.
 * RunBenchComparison fights the same bout range in stretches, once with the texts and once with an
 * empty source, each into its own result.
 */
#include "engine/bench.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/bout_runner.h"
#include "outside/random_source.h"

namespace korvell {
namespace {

// FNV-1a over the value's eight bytes, lowest first, so the signature is the same on any host.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    // Each byte is xored in and then multiplied, so the order of values matters: the same values
    // mixed in another order give another signature.
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFFu;
        hash *= 0x100000001B3ull;
    }
}

// The processor time of the calling thread only, so the start and end readings pair up only when
// the whole loop runs on one thread.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every bench bout is fought on the same day: the date heads the commentary, whose length counts.
const Date kBenchDate = Date::FromDayNumber(11487);  // 2001-06-14

std::vector<CalibrationPairing> BenchPairings(const CalibrationField& field, std::uint64_t seed) {
    std::vector<CalibrationPairing> pairings;
    // Pairings are appended division by division in this fixed order, so bout index k names the
    // same pairing on every run.
    for (const int division : {0, 8, 16}) {
        for (CalibrationPairing& p : CalibrationPairings(field, division, seed)) {
            pairings.push_back(std::move(p));
        }
    }
    // Stops here rather than letting the modulo in FightBench divide by zero.
    if (pairings.empty()) throw std::invalid_argument("the bench's divisions have no pairing");
    return pairings;
}

// Fights bouts [from, to) of the bench into `bench`, adding their times to its totals.
void FightBench(const std::vector<CalibrationPairing>& pairings, const CommentaryTextSource& texts,
                std::uint64_t seed, Long from, Long to, BenchResult& bench) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (Long k = from; k < to; ++k) {
        // Bouts cycle through the pairings: with 30 pairings, bout 31 uses index 1.
        const CalibrationPairing& pairing = pairings[static_cast<std::size_t>(k) % pairings.size()];
        BoutRunInputs inputs;
        inputs.Fighter1 = pairing.Fighter1;
        inputs.Fighter2 = pairing.Fighter2;
        inputs.Bout = pairing.Bout;
        inputs.Bout.FightDate = kBenchDate;
        // The seed depends only on k, so bout k is fought alike in whichever stretch or run
        // contains it.
        inputs.Seed = SeededRandom::DeriveSeed(seed, static_cast<std::uint64_t>(k));
        inputs.Texts = texts;
        const BoutRunResult r = RunUndisplayedBout(inputs);
        Mix(bench.Signature, static_cast<std::uint64_t>(r.BoutResult));
        Mix(bench.Signature, static_cast<std::uint64_t>(r.CurrentRound));
        // Tenths of a second: the clock only ever moves in tenths.
        Mix(bench.Signature, static_cast<std::uint64_t>(std::lround(r.SecondsLeft * 10.0f)));
        Mix(bench.Signature, static_cast<std::uint64_t>(r.Commentary.size()));
    }
    // Added to, not set, so several stretches add up into one result.
    bench.Seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bench.CpuSeconds += ThreadCpuSeconds() - cpuStart;
}

BenchResult StartedBench(Long bouts) {
    if (bouts < 1) throw std::invalid_argument("the bench needs at least one bout");
    BenchResult bench;
    bench.Bouts = bouts;
    // The hash's fixed starting value; a result left at zero would start elsewhere and give
    // another signature.
    bench.Signature = 0xCBF29CE484222325ull;
    return bench;
}

}  // namespace

BenchResult RunBench(const CalibrationField& field, const CommentaryTextSource& texts, Long bouts,
                     std::uint64_t seed) {
    BenchResult bench = StartedBench(bouts);
    FightBench(BenchPairings(field, seed), texts, seed, 0, bouts, bench);
    return bench;
}

BenchComparison RunBenchComparison(const CalibrationField& field, const CommentaryTextSource& texts,
                                   Long bouts, std::uint64_t seed) {
    BenchComparison comparison{StartedBench(bouts), StartedBench(bouts)};
    const std::vector<CalibrationPairing> pairings = BenchPairings(field, seed);
    // With 250 bouts the stretches are 0 to 100, 100 to 200 and 200 to 250, each fought first with
    // the texts and then without.
    for (Long from = 0; from < bouts; from += kBenchStretch) {
        const Long to = std::min(bouts, from + kBenchStretch);
        FightBench(pairings, texts, seed, from, to, comparison.FullLog);
        FightBench(pairings, TextSource(), seed, from, to, comparison.EngineAlone);
    }
    return comparison;
}

}  // namespace korvell
