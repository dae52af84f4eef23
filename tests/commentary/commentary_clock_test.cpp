#include <gtest/gtest.h>

#include "commentary/commentary.h"
#include "tests/engine/engine_fixture.h"

namespace korvell {
namespace {

using testing::RoundFixture;

TEST(Filler, GatesAndClock) {
    RoundFixture fx(2, 100.0f);
    CCommentary& commentary = fx.context.Commentary();
    // Fails the first gate: no clock change, no further roll.
    fx.random.Queue({65});
    commentary.Filler(fx.pair, fx.bout, true);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 100.0f);
    // First call after a reset always passes: 3 + 0.5 seconds.
    fx.random.Queue({66, 3, 5});
    commentary.Filler(fx.pair, fx.bout, true);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 96.5f);
    // Calls 2 to 6 roll their gate and run the clock on whether or not a line is due.
    for (int call = 2; call <= 6; ++call) fx.random.Queue({100, 100, 2, 1});
    for (int call = 2; call <= 6; ++call) commentary.Filler(fx.pair, fx.bout, false);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 96.5f - 5 * 2.1f);
    // The seventh writes nothing and leaves the clock alone.
    fx.random.Queue({100});
    commentary.Filler(fx.pair, fx.bout, false);
    EXPECT_EQ(fx.random.Remaining(), 0u);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 96.5f - 5 * 2.1f);
}

TEST(KDCount, StopsEarlyWhenTheRoundRunsOut) {
    RoundFixture fx(2, 0.75f);
    fx.context.Texts = [](Long id) -> std::string {
        if (id > 3950 && id <= 3960) return std::to_string(id - 3950);
        return {};
    };
    CCommentary& commentary = fx.context.Commentary();
    commentary.KDCount(1, 9, fx.bout);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 0.45f);
    EXPECT_EQ(fx.state().CommentaryLog, "1\r\n2\r\n");
}

TEST(KDPunch, TakesFourAndAHalfSecondsUnlessAutomatic) {
    RoundFixture fx(2, 100.0f);
    fx.context.Commentary().KDPunch(1, 1, false);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 95.5f);
    fx.context.Commentary().KDPunch(1, 1, true);
    EXPECT_FLOAT_EQ(fx.state().SecondsLeft, 95.5f);
}

TEST(TKOWinOrTechDraw, TechnicalDrawClearsTheDetail) {
    RoundFixture fx(2, 100.0f);
    fx.state().BoutResult = 14;
    fx.state().ResultDetail = 2;
    fx.context.Commentary().TKOWinOrTechDraw();
    EXPECT_EQ(fx.state().ResultDetail, 0);
}

}  // namespace
}  // namespace korvell
