/*
 * Tests the fight card and what hangs off it: saving a card file and refusing bad ones, the card
 * rating, TV coverage and purses, betting lines and payouts, the stored betting account and the
 * results file of a card run. SampleCard gives a full four-bout card, and most tests change one
 * part of it. BettorTest opens a fixture database in a temporary folder and reads the betting
 * history through its view. Each settlement is therefore checked both in the CBettor that made it
 * and in a fresh one reading the store.
 */
#include "outside/fight_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "competitions/betting.h"
#include "competitions/card_bouts.h"
#include "competitions/odds.h"
#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/purse_scale.h"
#include "outside/random_source.h"
#include "outside/record_json.h"
#include "outside/text_services.h"
#include "tests/outside/roster_fixture.h"
#include "tests/outside/temp_folder.h"

namespace korvell {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Both fighters share drawing power 5 and rating 60, so the rating test can raise one quantity in
// one slot and see that change alone.
CMatchup Pairing(Long id1, const std::string& last1, Long id2, const std::string& last2) {
    CMatchup m;
    m.FighterId = {0, id1, id2};
    m.FirstName = {"", "Al", "Bo"};
    m.LastName = {"", last1, last2};
    m.DrawPower = {0, 5, 5};
    m.OverallRating = {0, 60, 60};
    return m;
}

// Slot 4 quotes 12-5 (ratio 2.4) with fighter 2 the favourite and wagers of 100 on fighter 1 and
// 250 on fighter 2. Slot 3 is the one marked for display.
CFightCard SampleCard() {
    CFightCard card;
    card.Name = "Harbor Night";
    card.FightDate = Date{2001, 6, 2};
    card.Location.Id = 4;
    card.Location.Name = "Harbor Hall, Port Vey";
    card.Location.PriceIndex = 2;
    card.SetMatchup(1, Pairing(1, "Amsel", 2, "Crale"));
    card.SetMatchup(2, Pairing(3, "Dorn", 4, "Evers"));
    card.SetMatchup(3, Pairing(5, "Fitch", 6, "Gale"));
    card.SetMatchup(4, Pairing(7, "Holt", 8, "Ives"));
    card.Matchup(4).OddsLine = "12-5";
    card.Matchup(4).OddsRatio = 2.4f;
    card.Matchup(4).Favorite = 2;
    card.Matchup(4).Underdog = 1;
    card.Matchup(4).Wager = {0, 100, 250};
    card.Matchup(4).Bout.TitleId = 3;
    card.SetDisplayFight(3, true);
    card.HasWagers = true;
    return card;
}

// Each slot is compared through its Description, and the main event's odds, favourite, wager and
// title directly; the card rating must also come back the same.
TEST(FightCardFile, SavesAndLoadsEveryMember) {
    TempFolder folder;
    const std::string path = folder.Path() + "night.card";
    const CFightCard card = SampleCard();
    card.SaveToFile(path);
    CFightCard loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Name, "Harbor Night");
    EXPECT_EQ(loaded.FightDate, (Date{2001, 6, 2}));
    EXPECT_EQ(loaded.Location.Name, "Harbor Hall, Port Vey");
    EXPECT_EQ(loaded.Location.PriceIndex, 2);
    EXPECT_TRUE(loaded.HasWagers);
    EXPECT_TRUE(loaded.DisplayFight(3));
    EXPECT_FALSE(loaded.DisplayFight(4));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(loaded.Matchup(i).Description(), card.Matchup(i).Description()) << i;
    }
    const CMatchup& main = loaded.Matchup(4);
    EXPECT_EQ(main.OddsLine, "12-5");
    EXPECT_FLOAT_EQ(main.OddsRatio, 2.4f);
    EXPECT_EQ(main.Favorite, 2);
    EXPECT_EQ(main.Wager[2], 250);
    EXPECT_EQ(main.Bout.TitleId, 3);
    EXPECT_EQ(loaded.CardRating(), card.CardRating());
}

TEST(FightCardFile, RefusesABadFileByNameAndKeepsTheLoadedCard) {
    TempFolder folder;
    const std::string good = folder.Path() + "good.card";
    SampleCard().SaveToFile(good);
    const std::string text = ReadText(good);
    // Each case writes a damaged copy of a good file and expects a DataFileError whose message
    // names the file and, where Problem is not empty, the offending part. It also expects the
    // target card to keep its name and its empty slots.
    struct Case {
        std::string Name;
        std::string Content;  // empty: the file is missing
        std::string Problem;
    };
    std::string newer = text;
    // Each length passed to replace is that of the matched text: 12 for the version entry, 12 for
    // the format name, 13 for the favourite entry and 6 for the quoted line.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 9");
    std::string foreign = text;
    foreign.replace(foreign.find("korvell-card"), 12, "korvell-tour");
    std::string badOdds = text;
    badOdds.replace(badOdds.find("\"Favorite\": 2"), 13, "\"Favorite\": 7");
    std::string badLine = text;
    badLine.replace(badLine.find("\"12-5\""), 6, "\"12to5\"");
    // A line or a ratio beyond the longest line would pay beyond any bankroll, or save as a
    // number JSON cannot hold.
    std::string hugeLine = text;
    hugeLine.replace(hugeLine.find("\"12-5\""), 6, "\"1-2147483647\"");
    std::string hugeRatio = text;
    // The position just past the first OddsRatio key. Its value runs to the next comma or line end
    // and is replaced by a number far beyond a float's range.
    const auto ratio = hugeRatio.find("\"OddsRatio\": ") + 13;
    hugeRatio.replace(ratio, hugeRatio.find_first_of(",\n", ratio) - ratio, "1e300");
    const std::vector<Case> cases = {
        {"line.card", badLine, "OddsLine"},
        {"longline.card", hugeLine, "OddsLine"},
        {"ratio.card", hugeRatio, "OddsRatio"},
        {"missing.card", "", ""},
        {"truncated.card", text.substr(0, text.size() / 2), ""},
        {"newer.card", newer, "newer"},
        {"foreign.card", foreign, ""},
        {"odds.card", badOdds, "Favorite"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path() + c.Name;
        // An empty Content leaves the file unwritten, so the load meets a missing file.
        if (!c.Content.empty()) WriteText(path, c.Content);
        CFightCard card;
        card.Name = "Untouched";
        try {
            card.LoadFromFile(path);
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const DataFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
        }
        EXPECT_EQ(card.Name, "Untouched") << c.Name;
        EXPECT_TRUE(card.Matchup(1).Description().empty()) << c.Name;
    }
}

// A new card is dated today and has no bouts, so its rating is 0. Slots are numbered 1 to 4, and
// Matchup throws std::out_of_range outside them.
TEST(FightCard, NewCardIsTodayAndEmptyAndSlotsOutsideOneToFourAreRefused) {
    CFightCard card;
    EXPECT_EQ(card.FightDate, Date::Today());
    EXPECT_FALSE(card.IsFull());
    EXPECT_EQ(card.CardRating(), 0);
    EXPECT_THROW(card.Matchup(0), std::out_of_range);
    EXPECT_THROW(card.Matchup(5), std::out_of_range);
    EXPECT_EQ(SlotHeading(4), "Tonight's Main Event!");
    EXPECT_EQ(SlotHeading(2), "Opening Bout");
}

// Clearing the main event's title makes each variant differ from plain by one change: drawing
// power 5 to 10, a title, or rating 60 to 90. The same drawing-power rise must weigh more in slot
// 4 than in slot 1, and a bout's two purse shares add up to 1.
TEST(FightCard, RatingGrowsWithDrawingPowerQualityTitleAndTheMainEvent) {
    CFightCard card = SampleCard();
    card.Matchup(4).Bout.TitleId = 0;
    const Integer plain = card.CardRating();
    CFightCard drawing = card;
    drawing.Matchup(4).DrawPower = {0, 10, 10};
    CFightCard titled = card;
    titled.Matchup(4).Bout.TitleId = 1;
    CFightCard better = card;
    better.Matchup(4).OverallRating = {0, 90, 90};
    CFightCard strongOpener = card;
    strongOpener.Matchup(1).DrawPower = {0, 10, 10};
    EXPECT_GT(drawing.CardRating(), plain);
    EXPECT_GT(titled.CardRating(), plain);
    EXPECT_GT(better.CardRating(), plain);
    EXPECT_GT(drawing.CardRating() - plain, strongOpener.CardRating() - plain);
    EXPECT_FLOAT_EQ(card.Matchup(1).PurseShare(1) + card.Matchup(1).PurseShare(2), 1.0f);
}

// --- TV coverage and purses --------------------------------------------------------------------
TEST(TvCoverage, FollowsTheRatingAndTheEra) {
    // Each case gives a rating, a date, the single roll queued (0 for none) and the expected
    // coverage. The later check that nothing is left queued proves exactly that many rolls were
    // taken. In 2001, rating 9 gets 0 without a roll, 10 gets 5 on a roll up to 20, 30 gets 10 up
    // to 60 and otherwise 5, and 60 gets 50 up to 60 and otherwise 10.
    struct Case {
        Integer Rating;
        Date When;
        int Roll;  // 0: no roll is made
        int Coverage;
    };
    const std::vector<Case> cases = {
        {9, {2001, 1, 1}, 0, 0},      {9, {1990, 1, 1}, 0, 0},    {10, {2001, 1, 1}, 20, 5},
        {10, {2001, 1, 1}, 21, 0},    {30, {2001, 1, 1}, 60, 10}, {30, {2001, 1, 1}, 61, 5},
        {60, {2001, 1, 1}, 60, 50},   {60, {2001, 1, 1}, 61, 10}, {50, {1980, 6, 1}, 1, 10},
        {100, {1986, 12, 31}, 1, 10}, {9, {1960, 1, 1}, 0, 5},    {80, {1960, 1, 1}, 1, 5},
        {80, {1930, 1, 1}, 1, 0},     {80, {1799, 1, 1}, 1, 50},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        if (c.Roll) random.Queue(c.Roll);
        EXPECT_EQ(TvCoverage(c.Rating, c.When, random), c.Coverage)
            << c.Rating << " " << c.When.ToIso() << " roll " << c.Roll;
        EXPECT_EQ(random.Remaining(), 0u);
    }
    // Coverage 10 is announced as premium cable.
    EXPECT_EQ(TvCoverageText(10), "This fight will air on a Premium Cable TV station.");
}

// All four slots copy the main event at 12 rounds, and TV coverage 0 is passed, so only the slot,
// the fighter and the third argument change the purse. Against the fighter's share of the base,
// the main event pays 24, slot 1 pays 1.2, the main event with the flag set pays 2.4, and slot 3
// for fighter 2 pays 1.5 × 12 × 0.3 = 5.4.
TEST(Purses, FactorBySlotPositionRoundsAndSex) {
    CFightCard card = SampleCard();
    card.FightDate = Date{1930, 1, 1};  // no TV money
    for (int i = 1; i <= 4; ++i) card.Matchup(i) = card.Matchup(4);
    for (int i = 1; i <= 4; ++i) card.Matchup(i).Bout.ScheduledRounds = 12;
    // The base is the era's purse scale times the card rating times 2.
    const Single base = PurseScale(card.FightDate) * card.CardRating() * 2.0f;
    const Single share = card.Matchup(4).PurseShare(1) * base;
    EXPECT_FLOAT_EQ(Purse(card, 4, 1, false, 0), share * 24.0f);
    EXPECT_FLOAT_EQ(Purse(card, 1, 1, false, 0), share * 1.2f);
    EXPECT_FLOAT_EQ(Purse(card, 4, 1, true, 0), share * 2.4f);
    EXPECT_FLOAT_EQ(Purse(card, 3, 2, false, 0),
                    card.Matchup(4).PurseShare(2) * base * 1.5f * 12.0f * 0.3f);
    // The last argument is the TV coverage: 50 scales the purse by rating / 2 and 5 by rating /
    // 10.
    const Single r = static_cast<Single>(card.CardRating());
    EXPECT_FLOAT_EQ(Purse(card, 4, 1, false, 50), share * 24.0f * r / 2.0f);
    EXPECT_FLOAT_EQ(Purse(card, 4, 1, false, 5), share * 24.0f * r / 10.0f);
}

// Sampled every ten years, the scale never falls. Dates outside 1800 to 2100 take the value of the
// nearer end, and 2000 pays more than four times 1940.
TEST(Purses, ScaleGrowsFrom1800To2100) {
    Single previous = 0.0f;
    for (int year = 1800; year <= 2100; year += 10) {
        const Single scale = PurseScale(Date{year, 6, 1});
        EXPECT_GE(scale, previous) << year;
        previous = scale;
    }
    EXPECT_EQ(PurseScale(Date{1700, 1, 1}), PurseScale(Date{1800, 1, 1}));
    EXPECT_EQ(PurseScale(Date{2200, 1, 1}), PurseScale(Date{2100, 1, 1}));
    EXPECT_LT(PurseScale(Date{1940, 1, 1}) * 4, PurseScale(Date{2000, 1, 1}));
}

// --- Lines and payouts -------------------------------------------------------------------------
TEST(Odds, OffTheBoardLines) {
    // Lines longer than 6-1 (7-1, 13-2, 15-1, 31-2) are off the board, and so are 2-5 and texts
    // that are no line at all. The empty line and 9-3 are not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"7-1", true},
        {"6-1", false},
        {"13-2", true},
        {"11-2", false},
        {"15-1", true},
        {"12-5", false},
        {"1-1", false},
        {"", false},
        // Read whole, not by its last digit; a text that is no line takes no wagers.
        {"1-2147483647", true},
        {"31-2", true},
        {"67-11", true},
        {"9-3", false},
        {"2-5", true},
        {"-7-1", true},
        {"x", true},
    };
    for (const auto& [line, off] : cases) EXPECT_EQ(IsOffTheBoard(line), off) << line;
}

TEST(Odds, RoundToTheNearestUsualFraction) {
    // A ratio goes to the nearest usual fraction: 2.4 stays 12-5 but 2.45 becomes 5-2, a ratio
    // below even gives 1-1, and 30 gives 15-1.
    const std::vector<std::pair<double, std::string>> cases = {
        {1.0, "1-1"}, {1.05, "1-1"}, {1.2, "6-5"},   {2.4, "12-5"}, {2.45, "5-2"},
        {3.9, "4-1"}, {6.1, "6-1"},  {30.0, "15-1"}, {0.5, "1-1"},
    };
    for (const auto& [ratio, line] : cases) {
        EXPECT_EQ(NearestBettingLine(ratio).Text(), line) << ratio;
    }
    CMatchup m;
    // The second and third values, 100 and 250, make fighter 2 the favourite at 250 / 100 = 2.5,
    // quoted 5-2.
    SetOdds(m, {400, 100, 250, 50});
    EXPECT_EQ(m.Favorite, 2);
    EXPECT_EQ(m.Underdog, 1);
    EXPECT_EQ(m.OddsLine, "5-2");
    EXPECT_FLOAT_EQ(m.OddsRatio, 2.5f);
    SetOdds(m, {400, 0, 0, 400});  // only draws: an even line, fighter 1 first
    EXPECT_EQ(m.OddsLine, "1-1");
    EXPECT_EQ(m.Favorite, 1);
}

// At ratio 2.4 a winning 100 on the favourite returns 100 + 100 / 2.4 = 141.67, and on the
// underdog 100 + 100 × 2.4 = 340. A loser, a draw and a zero wager all return 0.
TEST(Payout, FavouriteUnderdogLoserAndDraw) {
    CMatchup m;
    m.OddsRatio = 2.4f;
    m.Favorite = 1;
    m.Underdog = 2;
    m.Wager = {0, 100, 100};
    m.Winner = 1;
    EXPECT_DOUBLE_EQ(Payout(m, 1), 141.67);
    // RoundHalfEven brings the payout to whole dollars: 141.67 becomes 142.
    EXPECT_EQ(RoundHalfEven(Payout(m, 1)), 142);
    EXPECT_DOUBLE_EQ(Payout(m, 2), 0.0);
    m.Winner = 2;
    EXPECT_DOUBLE_EQ(Payout(m, 2), 340.0);
    EXPECT_DOUBLE_EQ(Payout(m, 1), 0.0);
    m.Winner = 0;
    EXPECT_DOUBLE_EQ(Payout(m, 1), 0.0);
    EXPECT_DOUBLE_EQ(Payout(m, 2), 0.0);
    m.Winner = 1;
    m.Wager[1] = 0;
    EXPECT_DOUBLE_EQ(Payout(m, 1), 0.0);
}

// The favourite quotes the line as stored and the underdog its reverse, so 12-5 becomes 5-12. Text
// that is not two numbers joined by one dash passes through unchanged for both fighters.
TEST(Odds, EachFighterHasHisOwnPrice) {
    CMatchup m;
    m.Favorite = 2;
    m.Underdog = 1;
    const struct {
        std::string line;
        std::string favourite;
        std::string underdog;
    } cases[] = {{"12-5", "12-5", "5-12"},
                 {"1-1", "1-1", "1-1"},
                 {"even", "even", "even"},
                 {"", "", ""},
                 {"1-2-3", "1-2-3", "1-2-3"}};
    for (const auto& c : cases) {
        m.OddsLine = c.line;
        EXPECT_EQ(OwnPrice(m, 2), c.favourite) << c.line;
        EXPECT_EQ(OwnPrice(m, 1), c.underdog) << c.line;
    }
}

// --- The account -------------------------------------------------------------------------------
class BettorTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // The store sits in a Data subfolder of the temporary folder and is filled from the fixture
    // roster.
    Database db{folder.Path() + "Data/Korvell.db", testing::FixtureRoster()};

    // Reads every betting-history row in insertion order. The two money columns are turned into
    // text with std::to_string, so tests compare them against std::to_string of the expected
    // amount.
    std::vector<std::vector<std::string>> History() {
        std::vector<std::vector<std::string>> rows;
        auto q = db.Prepare(
            "SELECT Date, Bout, Odds, Wagers, Winner, AmountWon, RunningTotal FROM "
            "qryBettingHistory ORDER BY HistoryID");
        while (q.Step()) {
            rows.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4),
                            std::to_string(q.Real(5)), std::to_string(q.Real(6))});
        }
        return rows;
    }
};

// The inner scope ends the first CBettor, so the second one sees only what was stored.
TEST_F(BettorTest, StartsWithTheFirstBankrollAndKeepsWhatIsSet) {
    {
        CBettor bettor(db);
        EXPECT_EQ(bettor.Bankroll(), CBettor::kFirstBankroll);
        bettor.SetPlayerName("Mara");
        bettor.SetBankroll(250);
    }
    CBettor again(db);
    EXPECT_EQ(again.PlayerName(), "Mara");
    EXPECT_EQ(again.Bankroll(), 250);
}

// Slot 4's underdog wins at 12-5, so the 100 on him returns 340 and the 250 on the favourite is
// lost, while slot 2's 40 is lost to a draw. That is 390 wagered and 340 won, a net of -50. Rows
// come in slot order, so the running total goes -40, then -40 - 100 + 340 = 200, then 200 - 250 =
// -50.
TEST_F(BettorTest, SettleWritesOneRowPerWagerAndTheBankrollTogether) {
    CFightCard card = SampleCard();
    card.Matchup(4).Winner = 1;  // the underdog at 12-5: $100 pays $340, $250 is lost
    card.Matchup(2).OddsLine = "1-1";
    card.Matchup(2).Wager = {0, 0, 40};
    card.Matchup(2).Winner = 0;  // a draw loses every wager of its bout
    CBettor bettor(db);
    const auto settled = bettor.Settle(card);
    EXPECT_EQ(settled.Wagered, 390);
    EXPECT_DOUBLE_EQ(settled.Won, 340.0);
    EXPECT_EQ(bettor.Bankroll(), CBettor::kFirstBankroll - 390 + 340);
    EXPECT_EQ(CBettor(db).Bankroll(), CBettor::kFirstBankroll - 50);
    const auto rows = History();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "2001-06-02");
    EXPECT_EQ(rows[0][1], "Al Dorn vs Bo Evers");
    EXPECT_EQ(rows[0][4], "Draw");
    EXPECT_EQ(rows[0][6], std::to_string(-40.0));
    // Each wager keeps the price it was placed at: the underdog's own, the favourite's line.
    EXPECT_EQ(rows[1][2], "5-12");
    EXPECT_EQ(rows[1][5], std::to_string(340.0));
    EXPECT_EQ(rows[2][2], "12-5");
    EXPECT_EQ(rows[2][3], "250");
    EXPECT_EQ(rows[2][6], std::to_string(-50.0));
}

// The trigger lets the first history insert through and aborts every later one, so settlement
// fails partway. Afterwards no bankroll change may remain, in the object or the store, and no
// history row either.
TEST_F(BettorTest, SettlementIsAllOrNothing) {
    // The second history row fails as a full disk would.
    db.Execute(
        "CREATE TRIGGER fail_second BEFORE INSERT ON betting_history WHEN (SELECT COUNT(*) FROM "
        "betting_history) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CFightCard card = SampleCard();
    card.Matchup(4).Winner = 2;
    CBettor bettor(db);
    EXPECT_THROW(bettor.Settle(card), StoreError);
    EXPECT_EQ(bettor.Bankroll(), CBettor::kFirstBankroll);
    EXPECT_EQ(CBettor(db).Bankroll(), CBettor::kFirstBankroll);
    EXPECT_TRUE(History().empty());
}

// Both accounts load 9900. The first settlement loses 9000 and leaves 900, so the second, still
// holding 9900, must be judged against the stored 900 and refused without writing anything.
TEST_F(BettorTest, TwoCardsSettlingAtOnceNeverOverdrawTheAccount) {
    CBettor(db).SetBankroll(9900);
    // Both programs loaded the account, and checked their wagers against it, before either
    // settled.
    CBettor first(db);
    CBettor second(db);
    CFightCard card = SampleCard();
    card.Matchup(4).Wager = {0, 0, 9000};
    card.Matchup(4).Winner = 1;  // the wager is lost
    EXPECT_EQ(first.Settle(card).After, 900);
    try {
        second.Settle(card);
        ADD_FAILURE() << "the second card overdrew the account";
    } catch (const BettingError& e) {
        EXPECT_STREQ(e.what(), "wagers of $9,000.00 are above the bankroll of $900.00");
    }
    EXPECT_EQ(CBettor(db).Bankroll(), 900);
    EXPECT_EQ(History().size(), 1u);
}

// Slot 4's only wager is 100 on the underdog, who wins 340, a net of +240.
TEST_F(BettorTest, TheBankrollStaysBetweenNothingAndTheCeiling) {
    CFightCard card = SampleCard();
    card.Matchup(4).Winner = 1;  // $100 at 12-5 on the underdog pays $340
    card.Matchup(4).Wager = {0, 100, 0};
    struct Case {
        std::int64_t Stored;
        std::int64_t After;
    };
    const std::vector<Case> cases = {
        {std::numeric_limits<std::int64_t>::max(), kMaxBankroll},  // a hand edit, held
        {kMaxBankroll - 1, kMaxBankroll},                          // a win stops at the ceiling
        {1000, 1000 - 100 + 340},
    };
    for (const Case& c : cases) {
        db.Prepare("UPDATE bettor SET Bankroll = ?1").Bind(1, c.Stored).Step();
        EXPECT_EQ(CBettor(db).Settle(card).After, c.After) << c.Stored;
        EXPECT_EQ(CBettor(db).Bankroll(), c.After) << c.Stored;
    }
    // Below nothing counts as nothing, which takes no wagers.
    db.Execute("UPDATE bettor SET Bankroll = -50");
    EXPECT_EQ(CBettor(db).Bankroll(), 0);
    EXPECT_THROW(CBettor(db).Settle(card), BettingError);
    CBettor bettor(db);
    bettor.SetBankroll(-5);
    EXPECT_EQ(CBettor(db).Bankroll(), 0);
    bettor.SetBankroll(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(CBettor(db).Bankroll(), kMaxBankroll);
}

// With the account row deleted, settlement creates it at the first bankroll. Each run wagers 350
// and the favourite's 250 returns 354.17, counted as 354, a net of 4 per run. After two runs a
// single row holds the first bankroll plus 8.
TEST_F(BettorTest, AMissingAccountIsMadeAgainOnceAndCharged) {
    db.Execute("DELETE FROM bettor");
    CFightCard card = SampleCard();
    card.Matchup(4).Winner = 2;  // $250 on the favourite at 12-5 pays $354.17
    for (int run = 1; run <= 2; ++run) {
        const auto settled = CBettor(db).Settle(card);
        EXPECT_EQ(settled.After, settled.Before - 350 + 354) << run;
        EXPECT_EQ(CBettor(db).Bankroll(), settled.After) << run;
    }
    auto rows = db.Prepare("SELECT COUNT(*), MIN(Bankroll) FROM bettor");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 1);
    EXPECT_EQ(rows.Int(1), CBettor::kFirstBankroll + 2 * 4);
}

// The store is taken back to schema version 2 without the betting tables and view. Reopening it
// must bring it to the current version, keep every fighter and start the account at the first
// bankroll.
TEST(BettorStore, AnOlderStoreGainsTheAccountAndKeepsItsRecords) {
    TempFolder folder;
    const std::string file = folder.Path() + "Korvell.db";
    std::size_t fighters = 0;
    {
        Database db(file, testing::FixtureRoster());
        fighters = NFighters(db).Count();
        // Back to the store as the version before the betting account left it.
        db.Execute(
            "DROP VIEW qryBettingHistory; DROP TABLE betting_history; DROP TABLE bettor;"
            "UPDATE schema_version SET version = 2");
    }
    Database db(file, testing::FixtureRoster());
    EXPECT_EQ(db.SchemaVersion(), Database::kSchemaVersion);
    EXPECT_EQ(NFighters(db).Count(), fighters);
    EXPECT_EQ(CBettor(db).Bankroll(), CBettor::kFirstBankroll);
}

// --- Running a card ----------------------------------------------------------------------------
TEST(CardRun, ResultsFileIsNumberedFromOneAndFormattedWithHeadings) {
    TempFolder folder;
    const std::string file = CardResultsFile(folder.Path());
    // Each program its own file, so two runs on one folder never mix their lines; named as the
    // temporary files are, so a start removes one a killed run left.
    EXPECT_EQ(file, folder.Path() + "tournament.results.tmp-" + std::to_string(::getpid()) + "-0");
    // Each write appends one tab-separated result line. The formatted text starts with the column
    // heading, carries the other headings and numbers the bouts from 1 in file order.
    NullDisplay display;
    ASSERT_TRUE(Write2History(file, "Amsel vs Crale\tAmsel\tKO\t  7\t 12 Rounds", display));
    ASSERT_TRUE(Write2History(file, "Dorn vs Evers\tDraw\tMD\t 10\t 10 Rounds", display));
    const std::string text = FormatResultsText(file);
    EXPECT_EQ(text.rfind(" No.  Bout", 0), 0u) << text;
    EXPECT_NE(text.find("Results  /  Round"), std::string::npos);
    EXPECT_NE(text.find("Scheduled for"), std::string::npos);
    EXPECT_NE(text.find("   1  Amsel vs Crale"), std::string::npos) << text;
    EXPECT_NE(text.find("   2  Dorn vs Evers"), std::string::npos) << text;
    // Without a results file only the heading line remains: its newline is the text's last
    // character.
    EXPECT_EQ(FormatResultsText(folder.Path() + "none.tmp").find('\n') + 1,
              FormatResultsText(folder.Path() + "none.tmp").size());
}

}  // namespace
}  // namespace korvell
