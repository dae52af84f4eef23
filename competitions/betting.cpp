/*
 * Works out a card's TV coverage and purses and the payouts of winning wagers, and keeps the
 * player's betting account as row 1 of the bettor table. Each write first makes sure that row
 * exists, then updates it and CBettor's cached copy. Settle rereads the stored bankroll, checks
 * and prices every wager, logs one betting_history row per wager and stores the new bankroll, all
 * inside one Batch call.
 */
#include "competitions/betting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "outside/database.h"
#include "outside/formats.h"
#include "outside/purse_scale.h"
#include "outside/random_source.h"
#include "outside/text_services.h"

namespace korvell {

// Below rating 10 no roll is taken and there is no TV. From 10 to 24 local TV comes on a roll of
// at most 2r (r 20: 40 in 100); from 25 to 49 cable comes on at most 2r, else local; from 50
// pay-per-view comes on at most r, else cable.
int TvCoverage(Integer r, const Date& date, RandomSource& random) {
    int coverage = 0;
    if (r >= 10) {
        const int x = random.RandomInteger(100, 1);
        if (r < 25) {
            coverage = x <= 2 * r ? 5 : 0;
        } else if (r < 50) {
            coverage = x <= 2 * r ? 10 : 5;
        } else {
            coverage = x <= r ? 50 : 10;
        }
    }
    // The fight date then overrides the roll in three fixed eras: the latest caps pay-per-view at
    // cable, the middle gives local TV at any rating, the earliest gives none; other dates keep
    // the rolled value.
    if (date >= Date{1976, 1, 1} && date <= Date{1986, 12, 31}) {
        if (coverage == 50) coverage = 10;
    } else if (date >= Date{1950, 1, 1} && date <= Date{1975, 12, 31}) {
        coverage = 5;
    } else if (date >= Date{1800, 1, 1} && date <= Date{1949, 12, 31}) {
        coverage = 0;
    }
    return coverage;
}

// Any code but 5, 10 and 50, including 0, reads as no TV.
std::string TvCoverageText(int coverage) {
    switch (coverage) {
        case 5:
            return "This fight will air on a Local TV station.";
        case 10:
            return "This fight will air on a Premium Cable TV station.";
        case 50:
            return "This fight will air on Pay-Per-View.";
        default:
            return "This fight will not air on TV.";
    }
}

// Fighter k's share of the card's base, times the sex, billing and rounds factors and the slot
// weight: a man as fighter 1 in slot 4 over 12 rounds gets 1 × 2 × 12 × 1.0 = 24 times his share.
Single Purse(const CFightCard& card, int slot, int k, bool female, int coverage) {
    // Indexed by slot directly, so slot runs 0 to 4.
    static constexpr std::array<Single, 5> kSlotWeight = {0.0f, 0.1f, 0.2f, 0.3f, 1.0f};
    const CMatchup& m = card.Matchup(slot);
    const Single r = static_cast<Single>(card.CardRating());
    const Single base =
        PurseScale(card.FightDate) * (r * static_cast<Single>(card.Location.PriceIndex));
    const Single share = m.PurseShare(k) * base;
    const Single sex = female ? 0.1f : 1.0f;
    const Single position = slot <= 2 ? 1.0f : (k == 1 ? 2.0f : 1.5f);
    const Single factor = sex * position * static_cast<Single>(m.Bout.ScheduledRounds) *
                          kSlotWeight[static_cast<std::size_t>(slot)];
    const Single purse = share * factor;
    // TV replaces the purse rather than adding to it: cable at rating 40 turns 1000 into 1000 × 40
    // / 5 = 8000, while a rating of 0 falls back to the plain purse.
    Single tv = 0.0f;
    if (coverage == 5) tv = purse * r / 10.0f;
    if (coverage == 10) tv = purse * r / 5.0f;
    if (coverage == 50) tv = purse * r / 2.0f;
    return tv > 0.0f ? tv : purse;
}

// Stake plus winnings, to the cent, rounded half-even; 0 for no wager, a loss or a draw. At ratio
// 3, 100 on the favourite pays 133.33 and 100 on the other fighter pays 400.
double Payout(const CMatchup& m, int k) {
    const double w = static_cast<double>(m.Wager[k]);
    if (w <= 0 || m.Winner != k) return 0.0;
    const double ratio = m.OddsRatio;
    const double pays = k == m.Favorite ? w + w / ratio : w + w * ratio;
    return RoundHalfEven(pays * 100.0) / 100.0;
}

// Fighter k's side of the line: the other fighter sees "3-1" as "1-3", and a line without exactly
// one dash stands as it is.
std::string OwnPrice(const CMatchup& m, int k) {
    const std::string& line = m.OddsLine;
    const auto dash = line.find('-');
    if (k == m.Favorite || dash == std::string::npos ||
        line.find('-', dash + 1) != std::string::npos) {
        return line;
    }
    return line.substr(dash + 1) + "-" + line.substr(0, dash);
}

namespace {

std::int64_t StoredBankroll(Statement& row) {
    // A figure outside the account's range (an older program's, or a hand edit) counts as the
    // nearest one inside it.
    return std::clamp<std::int64_t>(row.Int(1), 0, kMaxBankroll);
}

// The account row, made again with the first bankroll when it went missing (a store changed by
// hand), so what is set or settled is stored rather than lost.
void MakeAccount(Database& db) {
    // OR IGNORE leaves an existing row 1 untouched, so this may run before every write.
    db.Prepare("INSERT OR IGNORE INTO bettor (Id, PlayerName, Bankroll) VALUES (1, 'Player', ?1)")
        .Bind(1, CBettor::kFirstBankroll)
        .Step();
}

std::string Dollars(std::int64_t dollars) {
    return FormatNumber(static_cast<double>(dollars), kFormatCurrency);
}

}  // namespace

// With no row the members keep their initial values until a setter or Settle makes one.
CBettor::CBettor(Database& db) : db_(&db) {
    auto row = db.Prepare("SELECT PlayerName, Bankroll FROM bettor WHERE Id = 1");
    if (row.Step()) {
        playerName_ = row.Text(0);
        bankroll_ = StoredBankroll(row);
    }
}

void CBettor::SetPlayerName(const std::string& name) {
    MakeAccount(*db_);
    db_->Prepare("UPDATE bettor SET PlayerName = ?1 WHERE Id = 1").Bind(1, name).Step();
    playerName_ = name;
}

void CBettor::SetBankroll(std::int64_t dollars) {
    dollars = std::clamp<std::int64_t>(dollars, 0, kMaxBankroll);
    MakeAccount(*db_);
    db_->Prepare("UPDATE bettor SET Bankroll = ?1 WHERE Id = 1").Bind(1, dollars).Step();
    bankroll_ = dollars;
}

// Works from the stored bankroll, not the cached one, and throws BettingError on a negative wager,
// a payout past kMaxBankroll or wagers above the bankroll.
CBettor::Settlement CBettor::Settle(const CFightCard& card, bool commit) {
    Settlement settlement;
    db_->Batch(commit, [&] {
        MakeAccount(*db_);
        auto current = db_->Prepare("SELECT PlayerName, Bankroll FROM bettor WHERE Id = 1");
        if (!current.Step()) throw StoreError("the betting account cannot be read");
        playerName_ = current.Text(0);
        settlement.Before = StoredBankroll(current);
        // Cents, every sum checked: a wager is at most the bankroll and a line at most 15-1, so
        // the figures stay far inside 64 bits, and anything else is refused before it is added.
        std::int64_t wonCents = 0;
        auto insert = db_->Prepare(
            "INSERT INTO betting_history (FightDate, Bout, Pick, Odds, Wager, Winner, AmountWon) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        for (int i = 1; i <= CFightCard::kSlots; ++i) {
            const CMatchup& m = card.Matchup(i);
            for (int k = 1; k <= 2; ++k) {
                if (m.Wager[k] == 0) continue;
                if (m.Wager[k] < 0) {
                    throw BettingError("slot " + std::to_string(i) + " (" + m.Description() +
                                       ") holds a wager below nothing");
                }
                const double won = Payout(m, k);
                // The negated test also refuses a payout that is not a number.
                if (!(won >= 0 && won <= static_cast<double>(kMaxBankroll))) {
                    throw BettingError("slot " + std::to_string(i) + " (" + m.Description() +
                                       "): a wager at " + m.OddsLine +
                                       " would pay beyond any bankroll");
                }
                settlement.Wagered += m.Wager[k];
                wonCents += static_cast<std::int64_t>(RoundHalfEven(won * 100.0));
                const std::string winner =
                    m.Winner == 1 || m.Winner == 2 ? m.FighterName(m.Winner) : "Draw";
                insert.Reset();
                insert.Bind(1, card.FightDate.ToIso())
                    .Bind(2, m.Description())
                    .Bind(3, m.FighterName(k))
                    // The price the wager was placed at, as the betting screen showed it.
                    .Bind(4, OwnPrice(m, k))
                    .Bind(5, static_cast<std::int64_t>(m.Wager[k]))
                    .Bind(6, winner)
                    .Bind(7, won)
                    .Step();
            }
        }
        // Tested once all wagers are summed, so wagers affordable one by one but not together are
        // refused.
        if (settlement.Wagered > settlement.Before) {
            throw BettingError("wagers of " + Dollars(settlement.Wagered) +
                               " are above the bankroll of " + Dollars(settlement.Before));
        }
        settlement.Won = static_cast<double>(wonCents) / 100.0;
        // Winnings enter in whole dollars: 1000 less 100 wagered plus 133.33 won gives 1033. Since
        // Wagered is at most Before, only the cap at kMaxBankroll can bind.
        const auto wonDollars = static_cast<std::int64_t>(RoundHalfEven(settlement.Won));
        settlement.After =
            std::min(settlement.Before - settlement.Wagered + wonDollars, kMaxBankroll);
        db_->Prepare("UPDATE bettor SET Bankroll = ?1 WHERE Id = 1")
            .Bind(1, settlement.After)
            .Step();
    });
    // Not reached when Batch throws, so the cached bankroll then stays as it was.
    bankroll_ = settlement.After;
    return settlement;
}

std::vector<BettingHistoryRow> BettingHistory(Database& db) {
    std::vector<BettingHistoryRow> rows;
    auto query = db.Prepare(
        "SELECT HistoryID, Date, Bout, Pick, Odds, Wagers, Winner, AmountWon, RunningTotal "
        "FROM qryBettingHistory ORDER BY HistoryID");
    while (query.Step()) {
        BettingHistoryRow row;
        row.HistoryId = static_cast<Long>(query.Int(0));
        // An unreadable date gives a default Date rather than dropping the row.
        row.FightDate = Date::FromIso(query.Text(1)).value_or(Date{});
        row.Bout = query.Text(2);
        row.Pick = query.Text(3);
        row.Odds = query.Text(4);
        row.Wager = query.Int(5);
        row.Winner = query.Text(6);
        row.AmountWon = query.Real(7);
        row.RunningTotal = query.Real(8);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace korvell
