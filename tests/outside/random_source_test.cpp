/*
 * Tests the random sources. SeededRandom must repeat its sequence for equal seeds, reach both ends
 * of an inclusive range and give different derived seeds per index. ScriptedRandom hands out
 * queued values in order and throws ScriptError when it runs dry or a value falls outside the
 * bounds. RandomInteger takes the upper bound first.
 */
#include "outside/random_source.h"

#include <gtest/gtest.h>

#include <array>

namespace korvell {
namespace {

TEST(SeededRandom, SameSeedSameSequenceAndBothEndsReached) {
    SeededRandom a(42), b(42);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int v = a.RandomInteger(6, 1);
        EXPECT_EQ(v, b.RandomInteger(6, 1));
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++seen[v - 1];
    }
    // 6000 draws over six faces expect 1000 each, within 150 either way.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(SeededRandom, HandlesDegenerateAndWideRanges) {
    SeededRandom r(7);
    EXPECT_EQ(r.RandomInteger(5, 5), 5);
    EXPECT_EQ(r.RandomInteger(3, 3), 3);
    for (int i = 0; i < 100; ++i) {
        // The full 32-bit range must be drawn without overflow; the value itself goes unchecked.
        const auto v = r.RandomInteger(INT32_MAX, INT32_MIN);
        (void)v;
        const auto w = r.RandomInteger(-1, -3);
        EXPECT_TRUE(w >= -3 && w <= -1);
    }
}

TEST(SeededRandom, DerivedSeedsDifferPerIndex) {
    EXPECT_NE(SeededRandom::DeriveSeed(1, 0), SeededRandom::DeriveSeed(1, 1));
    EXPECT_EQ(SeededRandom::DeriveSeed(9, 3), SeededRandom::DeriveSeed(9, 3));
}

TEST(ScriptedRandom, ReturnsQueuedValuesThenFailsLoudly) {
    // Only 3 and 100 are queued, so the third draw finds nothing. Draws are counted from 1.
    ScriptedRandom r{3, 100};
    EXPECT_EQ(r.RandomInteger(6, 1), 3);
    EXPECT_EQ(r.RandomInteger(100, 1), 100);
    try {
        r.RandomInteger(100, 1);
        FAIL() << "expected the source to run dry";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "scripted random source ran dry at draw 3 (asked for 1..100)");
    }
}

TEST(ScriptedRandom, RefusesAValueOutsideTheBounds) {
    ScriptedRandom r{7};
    try {
        r.RandomInteger(6, 1);
        FAIL() << "expected an out-of-range failure";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "scripted value 7 at draw 1 lies outside 1..6");
    }
}

}  // namespace
}  // namespace korvell
