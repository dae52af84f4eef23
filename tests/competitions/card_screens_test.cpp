/*
 * Tests the fight-card screen logic: the labels and command states of a card being built, the
 * betting slip's wager clamping and loan, the tally of betting results, and an undisplayed run of
 * a whole card. Cards come from Pairing and BettingCard, whose per-fighter arrays are indexed 1
 * and 2 with slot 0 left empty. The betting tests open a fixture database in a temporary folder
 * and settle through CBettor, then read the stored bankroll back through a fresh CBettor.
 */
#include "competitions/card_screens.h"

#include <gtest/gtest.h>

#include "competitions/betting.h"
#include "competitions/card_bouts.h"
#include "engine/history_file.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::TempFolder;

// Every pairing quotes 12-5 at ratio 2.4, so each payout in the tests below follows from that one
// price.
CMatchup Pairing(Long id1, const std::string& last1, Long id2, const std::string& last2) {
    CMatchup m;
    m.FighterId = {0, id1, id2};
    m.FirstName = {"", "Al", "Bo"};
    m.LastName = {"", last1, last2};
    m.OddsLine = "12-5";
    m.OddsRatio = 2.4f;
    return m;
}

TEST(CardCommands, FreshDatedLocationlessAndFullCards) {
    const Date today = Date::Today();
    CFightCard card;
    EXPECT_EQ(SlotLabel(card, 4), "Fighter 1 vs Fighter 2");
    EXPECT_EQ(LocationLabel(card), "Location");
    auto states = EvaluateCardCommands(card, today);
    EXPECT_FALSE(states.Forward);
    EXPECT_FALSE(states.New);

    card.FightDate = today.AddDays(3);  // only the date: "New" but not forward
    states = EvaluateCardCommands(card, today);
    EXPECT_FALSE(states.Forward);
    EXPECT_TRUE(states.New);

    card.FightDate = today;
    for (int i = 1; i <= 4; ++i) card.SetMatchup(i, Pairing(i, "Amsel", i + 10, "Crale"));
    EXPECT_EQ(SlotLabel(card, 1), "Amsel vs Crale");  // the compact form in slots 1 and 2
    EXPECT_EQ(SlotLabel(card, 3), "Al Amsel vs Bo Crale");
    states = EvaluateCardCommands(card, today);
    EXPECT_FALSE(states.Forward);  // four bouts, no location
    EXPECT_TRUE(states.New);

    // The location is the last thing missing: a date, four bouts and a location name enable
    // Forward.
    card.Location.Name = "Harbor Hall, Port Vey";
    EXPECT_TRUE(EvaluateCardCommands(card, today).Forward);
}

// Slot 2 quotes 7-1 and so takes no wagers. Slot 4 makes fighter 2 the favourite, which is what
// the slip's side index 0 reaches for that slot.
CFightCard BettingCard() {
    CFightCard card;
    for (int i = 1; i <= 4; ++i) card.SetMatchup(i, Pairing(i, "Amsel", i + 10, "Crale"));
    card.Matchup(2).OddsLine = "7-1";  // off the board
    card.Matchup(4).Favorite = 2;
    card.Matchup(4).Underdog = 1;
    return card;
}

// Bankroll 1000: 600 on slot 4's favourite leaves 400, so a 900 wager on the underdog is cut to
// 400 and the slip clamps at zero. Unplaced wagers then max at 0, while a placed one keeps its own
// amount as its maximum. Lowering the underdog wager to 300 frees 100, lifts the clamp and
// restores the slider maximum; 10 more leaves 90.
TEST(BettingSlip, ClampsAtAZeroBankrollUntilAWagerIsLowered) {
    BettingSlip slip(BettingCard(), 1000);
    EXPECT_TRUE(slip.OffTheBoard(2));
    EXPECT_FALSE(slip.OffTheBoard(4));
    EXPECT_EQ(slip.SetWager(2, 0, 50), 0);  // no wagers on a bout off the board
    EXPECT_EQ(slip.SetWager(4, 0, 600), 600);
    EXPECT_EQ(slip.SetWager(4, 1, 900), 400);  // never more than the bankroll leaves
    EXPECT_EQ(slip.Remaining(), 0);
    EXPECT_TRUE(slip.Clamped());
    EXPECT_EQ(slip.Maximum(4, 0), 600);
    EXPECT_EQ(slip.Maximum(1, 0), 0);
    EXPECT_EQ(slip.SetWager(1, 0, 10), 0);  // frozen
    EXPECT_EQ(slip.SetWager(4, 1, 300), 300);
    EXPECT_FALSE(slip.Clamped());
    EXPECT_EQ(slip.Maximum(1, 0), BettingSlip::kSliderMaximum);
    EXPECT_EQ(slip.SetWager(1, 0, 10), 10);
    EXPECT_EQ(slip.Remaining(), 90);
}

// The loan is offered only while the bankroll is zero. At settlement fighter 2 wins, so 300 on the
// favourite at 12-5 returns 300 + 300 / 2.4 = 425 and the 200 on fighter 1 is lost: a net of 425 -
// 500 = -75.
TEST(BettingSlip, LoanAndLeavingTheScreen) {
    TempFolder folder;
    Database db(folder.Path() + "Korvell.db", testing::FixtureRoster());
    CBettor bettor(db);
    bettor.SetBankroll(0);
    CFightCard card = BettingCard();
    BettingSlip slip(card, bettor.Bankroll());
    EXPECT_TRUE(slip.LoanOffered());
    EXPECT_EQ(slip.SetWager(4, 0, 5), 0);  // clamped at nothing
    slip.TakeLoan();
    EXPECT_FALSE(slip.LoanOffered());
    EXPECT_EQ(slip.Remaining(), 100000);
    EXPECT_EQ(slip.SetWager(4, 0, 300), 300);  // the favourite, fighter 2
    EXPECT_EQ(slip.SetWager(4, 1, 200), 200);
    // ApplyTo turns the slip's favourite and underdog sides back into wagers indexed by fighter
    // number and marks the card as having wagers.
    slip.ApplyTo(card, bettor);
    EXPECT_EQ(card.Matchup(4).Wager[2], 300);
    EXPECT_EQ(card.Matchup(4).Wager[1], 200);
    EXPECT_TRUE(card.HasWagers);
    // The loan is in the account; the wagers come off when the card is settled, once.
    EXPECT_EQ(CBettor(db).Bankroll(), 100000);
    card.Matchup(4).Winner = 2;
    bettor.Settle(card);
    EXPECT_EQ(CBettor(db).Bankroll(), 100000 - 500 + 425);
}

// Rows come main event first. 100 on the favourite at 12-5 returns 100 + 100 / 2.4 = 141.67, the
// losing underdog wager returns 0 and is shown red, and the wagers total 100 + 100 + 50 = 250.
TEST(BettingResults, PayoutsRedLossesAndTotals) {
    CFightCard card = BettingCard();
    CMatchup& main = card.Matchup(4);  // 12-5, fighter 2 the favourite
    main.Wager = {0, 100, 100};
    main.Winner = 2;
    CMatchup& co = card.Matchup(3);  // 12-5, fighter 1 the favourite, a draw
    co.Wager = {0, 0, 50};
    co.Winner = 0;
    const BettingResults results = TallyBettingResults(card);
    ASSERT_EQ(results.Rows.size(), 4u);
    const WagerResultRow& top = results.Rows[0];
    EXPECT_EQ(top.Slot, 4);
    EXPECT_EQ(top.FavoriteName, "Bo Crale");
    EXPECT_DOUBLE_EQ(top.Payout[0], 141.67);
    EXPECT_DOUBLE_EQ(top.Payout[1], 0.0);
    EXPECT_FALSE(top.ShownRed[0]);
    EXPECT_TRUE(top.ShownRed[1]);
    EXPECT_TRUE(results.Rows[1].ShownRed[1]);   // a draw loses
    EXPECT_FALSE(results.Rows[1].ShownRed[0]);  // nothing wagered
    EXPECT_EQ(results.WagersTotal, 250);
    EXPECT_DOUBLE_EQ(results.WinningsTotal, 141.67);
}

TEST(CardRun, ASecondRunNumbersItsResultsFromOneAndLeavesTheStoreAlone) {
    TempFolder folder;
    Database db(folder.Path() + "Korvell.db", testing::FixtureRoster());
    const auto before = NFighters(db).FillList(0, -1);
    CFightCard card;
    card.Location = NLocations(db).Item(1);
    card.FightDate = Date{2001, 6, 2};
    const std::array<std::pair<Long, Long>, 4> pairs = {{{1, 2}, {3, 4}, {1, 3}, {2, 4}}};
    for (int i = 1; i <= 4; ++i) {
        CMatchup m;
        for (int k = 1; k <= 2; ++k) {
            const CFighter f =
                NFighters(db).Item(k == 1 ? pairs[i - 1].first : pairs[i - 1].second);
            m.FighterId[k] = f.FighterId;
            m.LastName[k] = f.LastName;
        }
        card.SetMatchup(i, m);
    }
    const std::string file = CardResultsFile(folder.Path());
    for (int run = 0; run < 2; ++run) {
        const auto results = RunCardUndisplayed(db, card, 40 + run, file);
        const HistoryFile history = ReadHistoryFile(file);
        ASSERT_EQ(history.Count, 4);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(history.Lines[static_cast<std::size_t>(i - 1)].Number, i);
            EXPECT_EQ(card.Matchup(i).Winner, results[static_cast<std::size_t>(i)].BoutWinner);
        }
    }
    // Running the card must leave the stored fighters as they were.
    EXPECT_EQ(NFighters(db).FillList(0, -1), before);
    // A fighter id the roster lacks makes the run throw CardError.
    card.Matchup(3).FighterId[1] = 999;
    EXPECT_THROW(RunCardUndisplayed(db, card, 1, file), CardError);
}

}  // namespace
}  // namespace korvell
