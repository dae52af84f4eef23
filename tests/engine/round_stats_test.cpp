// The per-round figures: read from the engine's round counters as the ring panels count them,
// and adding up, round by round, to the totals every other part of the program shows.

#include "engine/round_stats.h"

#include <gtest/gtest.h>

#include "engine/bout_runner.h"
#include "engine/ring_panels.h"
#include "outside/roster.h"
#include "outside/string_table.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/shipped_bouts.h"

namespace korvell {
namespace {

using testing::kShippedData;
using testing::NeighbourPairs;
using testing::ShippedBoutFighter;
using testing::TestPair;

TEST(RoundStats, ThrownIsWhatTheShownAccuracyImplies) {
    // Counted events to punches thrown: 4 x counted / 0.6, to the nearest.
    const std::pair<Long, Long> cases[] = {{0, 0}, {1, 7}, {2, 13}, {3, 20}, {60, 400}};
    for (const auto& [counted, thrown] : cases)
        EXPECT_EQ(ThrownPunches(counted), thrown) << counted;
    // 30 landed of 60 counted shows 30.0, and 120 punches landed of 400 thrown is 30 %.
    EXPECT_DOUBLE_EQ(ShownAccuracy(30, 30), 100.0 * 4 * 30 / double(ThrownPunches(60)));
}

TEST(RoundStats, CountsEachRoundAsTheRingPanelsDo) {
    FighterPair pair = TestPair();
    CCombatant& a = pair[1];
    CCombatant& b = pair[2];
    // Round 2: three 3-point jabs and one 2-point jab, two hooks, a 2-point cross; five misses.
    a.PunchesLanded[1][2] = 3;
    a.PunchesLanded[6][2] = 1;
    a.PunchesLanded[2][2] = 2;
    a.PunchesLanded[8][2] = 1;
    a.Misses[2] = 5;
    a.RoundPoints[2] = 17;
    b.KnockdownsSuffered[2] = 1;
    a.PunchesLanded[5][1] = 2;  // round 1: two uppercuts, nothing missed
    b.Misses[1] = 3;
    for (int judge = 1; judge <= 3; ++judge) {
        a.JudgeScore[judge][1] = 9;
        b.JudgeScore[judge][1] = 10;
        a.JudgeScore[judge][2] = 10;
        b.JudgeScore[judge][2] = 8;
    }
    std::array<bool, kMaxRounds + 1> scored{};
    scored[1] = true;  // round 2 was cut short by a stoppage

    const BoutRoundStats stats = CollectRoundStats(pair, 2, scored);
    ASSERT_EQ(stats.Rounds, 2);
    const RoundPunchStats& two = stats.Round[2].Fighters[1];
    EXPECT_EQ(two.Landed, 28);
    EXPECT_EQ(two.JabsLanded, 16);
    EXPECT_EQ(two.PowerLanded, 12);
    EXPECT_EQ(two.Thrown, 80);  // 12 counted, 48 punches, at the shown accuracy's 60 %
    EXPECT_EQ(two.Knockdowns, 1);
    EXPECT_EQ(two.Points, 17);
    EXPECT_EQ(stats.Round[1].Fighters[1].PowerLanded, 8);
    EXPECT_EQ(stats.Round[1].Fighters[2].Thrown, 20);
    EXPECT_EQ(stats.Round[1].Fighters[2].Landed, 0);

    EXPECT_TRUE(stats.Round[1].Scored);
    EXPECT_EQ(stats.Round[1].Judges[2][1], 9);
    EXPECT_EQ(stats.Round[1].Judges[2][2], 10);
    // The round the judges never scored shows no scores, whatever the cards hold.
    EXPECT_FALSE(stats.Round[2].Scored);
    EXPECT_EQ(stats.Round[2].Judges[1][1], 0);

    EXPECT_EQ(stats.Bout[1].Landed, 36);
    EXPECT_EQ(stats.Bout[1], FighterRoundStats(a, b, 0));
    EXPECT_EQ(stats.Bout[2], FighterRoundStats(b, a, 0));

    EXPECT_EQ(CollectRoundStats(pair, 40, scored).Rounds, kMaxRounds);
    EXPECT_EQ(CollectRoundStats(pair, -1, scored).Rounds, 0);
}

// The ring screen's Stats tab shows the round under way, and between rounds (the next round set
// up, its clock still full) the round just fought.
TEST(RoundStats, RingPanelsShowTheLastRoundBetweenRounds) {
    testing::RoundFixture fixture(3, 180.0f);
    fixture.pair[1].PunchesLanded[2][2] = 5;
    fixture.pair[1].PunchesLanded[1][3] = 1;
    fixture.pair[1].Misses[2] = 2;
    fixture.pair[2].KnockdownsSuffered[2] = 1;
    fixture.pair[2].KnockdownsSuffered[3] = 0;

    auto panels = ComputeRingPanels(fixture.context);
    EXPECT_EQ(panels[1].FiguresRound, 2);
    EXPECT_EQ(panels[1].RoundFigures, (RoundPunchStats{47, 20, 0, 20, 1, 0}));
    EXPECT_EQ(panels[1].LandedThisRound[2], 20);
    EXPECT_EQ(panels[1].BoutFigures.Landed, 24);
    EXPECT_EQ(panels[2].KnockdownsThisRound, 1);

    fixture.state().SecondsLeft = 176.5f;  // the bell has rung for round 3
    panels = ComputeRingPanels(fixture.context);
    EXPECT_EQ(panels[1].FiguresRound, 3);
    EXPECT_EQ(panels[1].RoundFigures.JabsLanded, 4);
    EXPECT_EQ(panels[2].KnockdownsThisRound, 0);

    fixture.state().CurrentRound = 1;
    fixture.state().SecondsLeft = 180.0f;  // before the first bell there is no other round
    EXPECT_EQ(ComputeRingPanels(fixture.context)[1].FiguresRound, 1);
}

// Whole bouts over the shipped roster: every round's figures add up to the bout's totals, a
// stoppage's last round is counted as far as it went and not scored, and a fifteen-round bout
// that goes the distance has fifteen scored rounds.
TEST(RoundStats, RoundsAddUpToTheBoutTotals) {
    const Roster roster = LoadRoster(kShippedData + "roster");
    const StringTable texts = StringTable::LoadFolder(kShippedData + "commentary");
    const auto pairs = NeighbourPairs(roster);
    ASSERT_FALSE(pairs.empty());
    bool stoppageSeen = false;
    bool fifteenRoundsSeen = false;
    for (std::size_t n = 0; n < 400 && (n < 40 || !stoppageSeen || !fifteenRoundsSeen); ++n) {
        const auto& [a, b] = pairs[n % pairs.size()];
        BoutRunInputs inputs;
        inputs.Fighter1 = ShippedBoutFighter(roster, a);
        inputs.Fighter2 = ShippedBoutFighter(roster, b);
        inputs.Bout.ScheduledRounds = static_cast<Integer>(n % 3 == 0 ? 15 : 4 + n % 9);
        inputs.Bout.NoDisplay = true;
        inputs.Bout.ScoringSystem = static_cast<Integer>(n % 4);
        inputs.Seed = 3900 + n;
        inputs.Texts = texts;
        const BoutRunResult r = RunUndisplayedBout(inputs);
        SCOPED_TRACE("seed " + std::to_string(inputs.Seed));

        const BoutRoundStats stats =
            CollectRoundStats(r.Fighters, r.CurrentRound, r.JudgesTenPointCards.Scored);
        ASSERT_EQ(stats.Rounds, r.CurrentRound);
        for (int k = 1; k <= 2; ++k) {
            const auto at = static_cast<std::size_t>(k);
            RoundPunchStats sum;
            std::array<Long, 4> judges{};
            for (int round = 1; round <= stats.Rounds; ++round) {
                const RoundStats& one = stats.Round[static_cast<std::size_t>(round)];
                sum += one.Fighters[at];
                for (std::size_t j = 1; j <= 3; ++j) judges[j] += one.Judges[j][at];
            }
            EXPECT_EQ(sum, stats.Bout[at]);
            const BoutFighterTotals& totals = r.Totals[at];
            EXPECT_EQ(sum.Landed, totals.Landed[0]);
            EXPECT_EQ(sum.JabsLanded, totals.Landed[1]);
            EXPECT_EQ(sum.PowerLanded,
                      totals.Landed[2] + totals.Landed[3] + totals.Landed[4] + totals.Landed[5]);
            // Each round's thrown is rounded on its own.
            EXPECT_NEAR(double(sum.Thrown),
                        double(totals.Landed[0] + totals.Missed) / kShownAccuracyShare,
                        stats.Rounds);
            EXPECT_EQ(sum.Knockdowns, totals.KnockdownsScored);
            for (std::size_t j = 1; j <= 3; ++j) EXPECT_EQ(judges[j], totals.JudgeTotals[j]);
        }
        const RoundStats& last = stats.Round[static_cast<std::size_t>(stats.Rounds)];
        for (int round = 1; round < stats.Rounds; ++round) {
            EXPECT_TRUE(stats.Round[static_cast<std::size_t>(round)].Scored) << round;
        }
        if (r.BoutResult >= kResultKnockout && r.BoutResult <= kResultThreeKnockdowns &&
            r.SecondsLeft > 0) {
            stoppageSeen = true;
            EXPECT_FALSE(last.Scored);
            // A swelling, a cut or an injury may stop a round before anyone has thrown in it.
            if (r.BoutResult == kResultKnockout || r.BoutResult == kResultThreeKnockdowns) {
                EXPECT_GT(last.Fighters[1].Thrown + last.Fighters[2].Thrown, 0);
            }
        }
        // (A technical decision goes to the cards earlier, its last round unscored.)
        if (r.CurrentRound == 15 && r.BoutResult >= kResultUnanimous &&
            r.BoutResult <= kResultSplitDraw) {
            fifteenRoundsSeen = true;
            EXPECT_TRUE(last.Scored);
        }
    }
    EXPECT_TRUE(stoppageSeen);
    EXPECT_TRUE(fifteenRoundsSeen);
}

}  // namespace
}  // namespace korvell
