#pragma once
// Small arithmetic the engine shares: rounding half to even and the tenth-of-a-second clock.

#include <cmath>
#include <cstdint>

namespace korvell {

// Rounds half to even (92.5 -> 92, 93.5 -> 94), as every "rounded" value of the rules, to a
// whole number. Named apart from RoundHalfEven in outside/text_services.h, which returns a double:
// two functions of one name and parameter list would be one symbol to the linker.
inline long RoundHalfEvenWhole(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return static_cast<long>(floor) + 1;
    if (diff < 0.5) return static_cast<long>(floor);
    const long f = static_cast<long>(floor);
    return (f % 2 == 0) ? f : f + 1;
}

// Integer a * b / 10 rounded half to even, exactly (no binary fractions involved).
inline long TenthsRoundHalfEven(long tenths) {
    long q = tenths / 10;
    const long rem = tenths % 10;
    if (rem > 5 || (rem == 5 && q % 2 != 0)) ++q;
    return q;
}

}  // namespace korvell
