#pragma once
// Rounding half away from zero without a call into the maths library, for the few roundings the
// engine makes on every exchange. Each gives exactly what its library counterpart gives, for
// every argument: below 2^52 (2^23 for a float) the fractional part is split off exactly and
// compared with a half; at and above it a number is already whole, or is no number at all, and
// the library decides.

#include <cmath>
#include <cstdint>

namespace korvell {

// std::round(x), the sign of a zero result included.
inline double RoundHalfAway(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return x;  // 2^52
    const auto whole = static_cast<std::int64_t>(x);     // towards zero
    const double fraction = x - static_cast<double>(whole);
    // Added as 0 or 1 rather than branched on: which way a fraction goes is as good as a coin
    // toss to the processor's branch guessing, and the clock rounds on every exchange.
    const std::int64_t rounded = whole + static_cast<std::int64_t>(fraction >= 0.5) -
                                 static_cast<std::int64_t>(fraction <= -0.5);
    return std::copysign(static_cast<double>(rounded), x);
}

// std::lround(x) for a float.
inline long LroundHalfAway(float x) {
    if (!(std::fabs(x) < 8388608.0f)) return std::lround(x);  // 2^23
    long rounded = static_cast<long>(x);                      // towards zero
    const float fraction = x - static_cast<float>(rounded);
    if (fraction >= 0.5f) {
        ++rounded;
    } else if (fraction <= -0.5f) {
        --rounded;
    }
    return rounded;
}

}  // namespace korvell
