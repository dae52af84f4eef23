// The engine's own roundings must give exactly what the library gives, or bouts would change.

#include "outside/rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace korvell {
namespace {

// Halves and their neighbours on both sides of zero, whole numbers, zeros of both signs, the
// edges of the exact range and what lies beyond it.
std::vector<double> DoubleCases() {
    std::vector<double> cases = {0.0,
                                 -0.0,
                                 0.3,
                                 -0.3,
                                 0.49999999999999994,
                                 -0.49999999999999994,
                                 4503599627370495.5,
                                 -4503599627370495.5,
                                 4503599627370496.0,
                                 9007199254740993.0,
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
    for (int quarter = -4000; quarter <= 4000; ++quarter) {
        const double x = quarter * 0.25;
        cases.push_back(x);
        cases.push_back(std::nextafter(x, 1e9));
        cases.push_back(std::nextafter(x, -1e9));
    }
    // The clock's own arithmetic: seconds left minus a step, in milliseconds.
    for (int tenths = 0; tenths <= 1800; ++tenths) {
        const float left = static_cast<float>(tenths) / 10.0f;
        for (const float step : {0.1f, 0.4f, 2.3f, 3.7f}) {
            cases.push_back((static_cast<double>(left) - step) * 1000.0);
        }
    }
    return cases;
}

TEST(RoundingTest, RoundHalfAwayIsTheLibrarysRoundBitForBit) {
    for (const double x : DoubleCases()) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundHalfAway(x)),
                  std::bit_cast<std::uint64_t>(std::round(x)))
            << "x = " << x;
    }
    EXPECT_TRUE(std::isnan(RoundHalfAway(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RoundingTest, LroundHalfAwayIsTheLibrarysLround) {
    std::vector<float> cases = {0.0f,        -0.0f,      0.49999997f, -0.49999997f, 8388607.5f,
                                -8388607.5f, 8388608.0f, 16777217.0f, 1e15f,        -1e15f};
    for (int quarter = -4000; quarter <= 4000; ++quarter) {
        const float x = static_cast<float>(quarter) * 0.25f;
        cases.push_back(x);
        cases.push_back(std::nextafter(x, 1e9f));
        cases.push_back(std::nextafter(x, -1e9f));
    }
    // Punch shares in percent, as the engine scales them to quarters.
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
        cases.push_back(static_cast<float>(hundredths) / 100.0f * 4);
    }
    for (const float x : cases) EXPECT_EQ(LroundHalfAway(x), std::lround(x)) << "x = " << x;
}

}  // namespace
}  // namespace korvell
