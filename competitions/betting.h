#pragma once
// Purses, TV coverage and the player's play-money account.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/fight_card.h"

namespace korvell {

class Database;
class RandomSource;

// TV coverage codes: 0 none, 5 local, 10 premium cable, 50 pay-per-view. Drawn from the card's
// rating (one roll 1..100 when the rating is 10 or more), then held to what the fight date's
// era could broadcast.
int TvCoverage(Integer cardRating, const Date& fightDate, RandomSource& random);
std::string TvCoverageText(int coverage);

// Fighter k's purse in slot i: his share of the base purse (purse scale x rating x the site's
// price index) times sex, position, rounds and slot weight, then multiplied up by the TV money
// when the card airs.
Single Purse(const CFightCard& card, int slot, int k, bool female, int coverage);

// What a wager on fighter k of the pairing pays back after the bout, stake included, kept to
// the cent: W + W / OddsRatio on the favourite, W + W x OddsRatio on the underdog, 0 when he
// did not win (a draw included) or nothing was wagered.
double Payout(const CMatchup& matchup, int k);

// Fighter k's own price on the pairing's line "N-D": the favourite risks N to win D ("N-D"), the
// underdog D to win N ("D-N"). A line of another shape is given as it stands.
std::string OwnPrice(const CMatchup& matchup, int k);

// Play money is whole dollars from 0 to kMaxBankroll: the account never goes below nothing and
// is held at the ceiling, and every sum is checked, so no line or stored figure can wrap it.
inline constexpr std::int64_t kMaxBankroll = 999'999'999'999;

// A settlement the account cannot take: wagers above the bankroll as stored now (another card
// may have spent it since the wagers were placed), a negative wager, or a payout beyond any
// bankroll. Nothing is written.
class BettingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The player's account, one per store: loaded when created; setting a member writes it.
class CBettor {
  public:
    static constexpr std::int64_t kFirstBankroll = 10000;

    explicit CBettor(Database& db);

    const std::string& PlayerName() const { return playerName_; }
    void SetPlayerName(const std::string& name);
    std::int64_t Bankroll() const { return bankroll_; }
    void SetBankroll(std::int64_t dollars);

    struct Settlement {
        std::int64_t Wagered = 0;  // whole dollars
        double Won = 0.0;          // payouts, to the cent
        std::int64_t Before = 0;   // the bankroll as stored when the card was settled
        std::int64_t After = 0;
    };
    // Settles a run card against the bankroll as stored now, read inside the transaction: every
    // wager comes off it, every payout (rounded to whole dollars in total) goes onto it, held
    // at kMaxBankroll, and each wager above zero becomes one row of the betting history, all in
    // one transaction (db.Batch with `commit`; false leaves it open for the caller's next
    // step). An account row that went missing is made again with the first bankroll. Wagers
    // above the stored bankroll throw BettingError; a failure leaves the account and the history
    // as they were and is passed on (StoreError).
    Settlement Settle(const CFightCard& card, bool commit = true);

  private:
    Database* db_;
    std::string playerName_;
    std::int64_t bankroll_ = kFirstBankroll;
};

// One settled wager as the history page lists it (the store's qryBettingHistory), oldest first.
struct BettingHistoryRow {
    Long HistoryId = 0;
    Date FightDate;
    std::string Bout;
    std::string Pick;
    std::string Odds;
    std::int64_t Wager = 0;
    std::string Winner;
    double AmountWon = 0.0;
    double RunningTotal = 0.0;  // the net won over every wager so far
};
std::vector<BettingHistoryRow> BettingHistory(Database& db);

}  // namespace korvell
