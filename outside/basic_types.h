#pragma once
// The widths the records are kept in: "Integer" values are 16-bit, "Long" values 32-bit and
// "Single" values single-precision floats, so stored files and summaries keep their ranges.

#include <array>
#include <cstdint>

namespace korvell {

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;

// Bouts are scheduled for at most fifteen rounds; per-round arrays keep the bout base at index 0.
constexpr int kMaxRounds = 15;
using RoundArray = std::array<Integer, kMaxRounds + 1>;

// The two fighters of a bout are 1 and 2; anything else counts as fighter 1's opponent's slot.
constexpr int OtherFighter(int i) {
    return i == 1 ? 2 : 1;
}

}  // namespace korvell
