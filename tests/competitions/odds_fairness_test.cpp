// The lines are fair less the house's margin: over 2,000 cards a player who always backs the
// favourite, or always the underdog, gets back what he staked less about the draw rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "competitions/betting.h"
#include "competitions/card_bouts.h"
#include "competitions/odds.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/random_source.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

// Builds up to 40 pairings from the roster, prices each with SimulateOdds, then fights random
// picks of them and compares what a flat 100 on the favourite, and on the underdog, brings back
// per unit staked against one minus the share of drawn bouts.
TEST(OddsFairness, BackingTheFavouriteOrTheUnderdogReturnsTheStakeLessTheDraws) {
    testing::TempFolder folder;
    Database db(folder.Path() + "Korvell.db",
                std::filesystem::path(KORVELL_SOURCE_DIR) / "data/roster");
    // Neighbours in rating within each division: pairings from even bouts to long shots.
    std::map<int, std::vector<CFighter>> byDivision;
    for (const CFighter& f : NFighters(db).All()) byDivision[f.Division].push_back(f);
    CFightCard card;
    card.Location = NLocations(db).All().front();
    card.FightDate = Date{2001, 6, 2};
    std::vector<CMatchup> pairings;
    for (auto& [division, fighters] : byDivision) {
        // Steps by three, taking fighters a and a+1, so a division of 7 gives (0,1) and (3,4). The
        // a+1 < size test keeps the second corner in range, and the 40 cap counts pairings across
        // all divisions.
        for (std::size_t a = 0; a + 1 < fighters.size() && pairings.size() < 40; a += 3) {
            CMatchup m;
            for (int k = 1; k <= 2; ++k) {
                const CFighter& f = fighters[a + static_cast<std::size_t>(k) - 1];
                m.FighterId[k] = f.FighterId;
                m.LastName[k] = f.LastName;
                m.Condition[k] = -2;
                // A style of 2 becomes 0 when CFvsBoxer is at least CFvsSlugger, else 1; other
                // styles pass unchanged.
                m.Style[k] = f.Style != 2 ? f.Style : (f.CFvsBoxer >= f.CFvsSlugger ? 0 : 1);
                m.TrainerId[k] = f.TrainerId;
                m.CutManId[k] = f.CutManId;
            }
            m.Bout.ScheduledRounds = 10;
            pairings.push_back(m);
        }
    }
    ASSERT_GE(pairings.size(), 20u);
    std::vector<CardBout> bouts;
    // Each pairing takes slot 1 of the one card in turn, so bouts[p] matches pairings[p], and
    // SetOdds writes the line back through the reference.
    for (CMatchup& m : pairings) {
        card.SetMatchup(1, m);
        bouts.push_back(BuildCardBout(db, card, 1));
        SetOdds(m, SimulateOdds(bouts.back()));
    }

    double staked = 0, favouriteBack = 0, underdogBack = 0;
    long draws = 0, fought = 0;
    SeededRandom pick(77);
    for (int c = 0; c < 2000; ++c) {
        for (int slot = 1; slot <= 4; ++slot) {
            const auto p = static_cast<std::size_t>(
                pick.RandomInteger(static_cast<std::int32_t>(pairings.size()) - 1, 0));
            CMatchup m = pairings[p];
            // Off-the-board pairings are skipped before any count or stake.
            if (IsOffTheBoard(m.OddsLine)) continue;
            const BoutRunResult r =
                FightCardBout(bouts[p], CardBoutSeed(SeededRandom::DeriveSeed(99, c), slot));
            m.Winner = r.BoutWinner;
            m.Wager = {0, 100, 100};
            ++fought;
            if (m.Winner == 0) ++draws;
            // One 100 is counted per bout while both payouts are summed, so each return reads as a
            // bettor backing only that side.
            staked += 100;
            favouriteBack += Payout(m, m.Favorite);
            underdogBack += Payout(m, m.Underdog);
        }
    }
    const double drawRate = static_cast<double>(draws) / fought;
    const double favourite = favouriteBack / staked;
    const double underdog = underdogBack / staked;
    RecordProperty("favourite_return", std::to_string(favourite));
    RecordProperty("underdog_return", std::to_string(underdog));
    std::cout << "bouts " << fought << ", draws " << drawRate << ", favourite returns " << favourite
              << ", underdog returns " << underdog << "\n";
    // Example: a draw rate of 0.03 puts the favourite between 0.93 and 1.01 and the underdog
    // between 0.91 and 1.03.
    EXPECT_NEAR(favourite, 1.0 - drawRate, 0.04);
    EXPECT_NEAR(underdog, 1.0 - drawRate, 0.06);
    EXPECT_LT(favourite, 1.0);
    EXPECT_LT(underdog, 1.02);
}

}  // namespace
}  // namespace korvell
