#pragma once
// The engine's benchmark: a fixed set of pairings fought from fixed seeds, one after the other on
// one thread. Besides the speed it gives a signature, a checksum over every bout's result, last
// round, seconds left and commentary length, so any change in what the engine does shows as a
// new signature and can be made only on purpose.
//
// Fought with an empty text source, the same bouts have nothing to say: the commentary finds no
// texts, writes no lines and draws no variants. That is the engine alone, the floor that the
// cost of the full commentary log can approach (the bouts then differ from the full run's, as
// the commentary's own rolls are not made).

#include <cstdint>

#include "engine/bout_context.h"
#include "engine/calibration.h"

namespace korvell {

// The seed `korvell-cli bench` uses unless told otherwise.
constexpr std::uint64_t kBenchSeed = 2001;

struct BenchResult {
    Long Bouts = 0;
    std::uint64_t Signature = 0;
    double Seconds = 0;  // wall time of the bouts alone
    // The processor time the bouts took on their thread: on a machine whose cores other work
    // shares, the wall time counts the turns of that work too.
    double CpuSeconds = 0;
};

// Fights `bouts` bouts (at least 1) over the even pairings and mismatches of the heaviest,
// a middle and the lightest division of the field, in turn; bout k is fought from
// SeededRandom::DeriveSeed(seed, k) on a fixed date, so the signature depends only on the
// field, the texts, the count and the seed.
BenchResult RunBench(const CalibrationField& field, const CommentaryTextSource& texts, Long bouts,
                     std::uint64_t seed);

// The same bouts fought with the texts and with none (the engine alone), in alternating
// stretches of kBenchStretch bouts: on a machine whose speed drifts while it runs (other work, a
// host that shares its cores) both runs meet the same conditions, so their ratio holds. Each
// result is what RunBench gives for its texts, signature included.
inline constexpr Long kBenchStretch = 100;
struct BenchComparison {
    BenchResult FullLog;
    BenchResult EngineAlone;
};
BenchComparison RunBenchComparison(const CalibrationField& field, const CommentaryTextSource& texts,
                                   Long bouts, std::uint64_t seed);

}  // namespace korvell
