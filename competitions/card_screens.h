#pragma once
// What the fight-card screens decide, kept out of the widgets so it can be tested on its own:
// the build screen's labels and command states, the betting screen's slip (sliders, clamp,
// loan) and the betting results' rows and totals. The screens show these and pass the user's
// moves in.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/fight_card.h"

namespace korvell {

class CBettor;

// --- Building the card ------------------------------------------------------------------------
inline constexpr const char* kEmptySlotLabel = "Fighter 1 vs Fighter 2";
inline constexpr const char* kEmptyLocationLabel = "Location";

// The slot label: the pairing's description (the compact form in slots 1 and 2, whose panels
// are small) or "Fighter 1 vs Fighter 2".
std::string SlotLabel(const CFightCard& card, int slot);
std::string LocationLabel(const CFightCard& card);

struct CardCommandStates {
    bool Forward = false;  // and Save
    bool New = false;
};
// Forward and Save need all four slots and a location (the date plays no part); "New" is on
// when anything differs from a fresh card of `today`.
CardCommandStates EvaluateCardCommands(const CFightCard& card, const Date& today);

// --- Placing wagers ---------------------------------------------------------------------------
// The betting screen's eight sliders: row 0 of a slot is its favourite, row 1 its underdog.
class BettingSlip {
  public:
    static constexpr std::int64_t kSliderMaximum = 100000000;
    static constexpr std::int64_t kLoan = 100000;

    BettingSlip(const CFightCard& card, std::int64_t bankroll);

    bool OffTheBoard(int slot) const { return offBoard_[Index(slot, 0) / 2]; }
    std::int64_t Wager(int slot, int row) const { return wager_[Index(slot, row)]; }
    std::int64_t Maximum(int slot, int row) const { return maximum_[Index(slot, row)]; }
    // The bankroll less the wagers on the slip.
    std::int64_t Remaining() const;
    bool Clamped() const { return clamped_; }
    // The loan is offered while the bankroll is below one dollar.
    bool LoanOffered() const { return bankroll_ < 1; }
    bool LoanTaken() const { return loanTaken_; }

    // Moves a slider. A wager is never more than the bankroll leaves for it, nor on a bout off
    // the board; when nothing is left every slider is held at its value until one is lowered.
    // Returns the wager as set.
    std::int64_t SetWager(int slot, int row, std::int64_t dollars);
    void TakeLoan();

    // Leaving the screen (by either command): the favourite's and the underdog's wagers go into
    // each pairing, HasWagers is set, and after a loan the account holds the bankroll with the
    // loan. The wagers themselves come off the bankroll when the card is settled.
    void ApplyTo(CFightCard& card, CBettor& bettor) const;

  private:
    static std::size_t Index(int slot, int row);
    void Reclamp();

    std::int64_t bankroll_;
    std::array<std::int64_t, 8> wager_{};
    std::array<std::int64_t, 8> maximum_{};
    std::array<bool, 4> offBoard_{};
    bool clamped_ = false;
    bool loanTaken_ = false;
};

// --- Betting results --------------------------------------------------------------------------
struct WagerResultRow {
    int Slot = 0;
    std::string OddsLine;
    std::string FavoriteName;
    std::string UnderdogName;
    std::array<std::int64_t, 2> Wager{};  // favourite, underdog
    std::array<double, 2> Payout{};       // to the cent
    std::array<bool, 2> ShownRed{};       // a wager above 0 on a fighter who did not win
};
struct BettingResults {
    std::vector<WagerResultRow> Rows;  // slot 4 first
    std::int64_t WagersTotal = 0;
    double WinningsTotal = 0.0;  // to the cent; shown in whole dollars
};
BettingResults TallyBettingResults(const CFightCard& card);

}  // namespace korvell
