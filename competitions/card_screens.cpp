/*
 * Decides what the fight-card screens show and allow, apart from their widgets. The build screen's
 * labels and command states come from the card's slots and site. BettingSlip holds eight wagers at
 * index (slot-1)*2+row, caps each against what the bankroll leaves, and freezes every slider's
 * maximum while nothing is left. Leaving the screen, it writes the wagers into the pairings.
 * TallyBettingResults reads them back and prices each with Payout.
 */
#include "competitions/card_screens.h"

#include <algorithm>
#include <stdexcept>

#include "competitions/betting.h"
#include "competitions/odds.h"

namespace korvell {

std::string SlotLabel(const CFightCard& card, int slot) {
    const std::string text = card.Matchup(slot).Description(slot <= 2);
    return text.empty() ? kEmptySlotLabel : text;
}

std::string LocationLabel(const CFightCard& card) {
    return card.Location.Name.empty() ? kEmptyLocationLabel : card.Location.Name;
}

CardCommandStates EvaluateCardCommands(const CFightCard& card, const Date& today) {
    bool allSlots = true;
    bool anySlot = false;
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        // A slot counts as filled when its label is not the empty-slot placeholder.
        const bool filled = SlotLabel(card, i) != kEmptySlotLabel;
        allSlots = allSlots && filled;
        anySlot = anySlot || filled;
    }
    const bool located = LocationLabel(card) != kEmptyLocationLabel;
    // "New" is off only on a card dated `today` with no site and no slot filled.
    return {allSlots && located, card.FightDate != today || located || anySlot};
}

BettingSlip::BettingSlip(const CFightCard& card, std::int64_t bankroll) : bankroll_(bankroll) {
    maximum_.fill(kSliderMaximum);
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        offBoard_[static_cast<std::size_t>(i - 1)] = IsOffTheBoard(card.Matchup(i).OddsLine);
    }
}

std::size_t BettingSlip::Index(int slot, int row) {
    if (slot < 1 || slot > CFightCard::kSlots || row < 0 || row > 1) {
        throw std::out_of_range("no slider for slot " + std::to_string(slot) + ", row " +
                                std::to_string(row));
    }
    // E.g. slot 3, row 1 gives index 5.
    return static_cast<std::size_t>((slot - 1) * 2 + row);
}

std::int64_t BettingSlip::Remaining() const {
    std::int64_t wagered = 0;
    for (const std::int64_t w : wager_) wagered += w;
    return bankroll_ - wagered;
}

std::int64_t BettingSlip::SetWager(int slot, int row, std::int64_t dollars) {
    const std::size_t j = Index(slot, row);
    if (OffTheBoard(slot)) return wager_[j] = 0;
    // The slider's current wager is added back because the new value replaces it; e.g. bankroll
    // 1000 with 800 wagered, 100 of it here, leaves 300 for this slider.
    const std::int64_t available = std::max<std::int64_t>(0, Remaining() + wager_[j]);
    wager_[j] = std::clamp<std::int64_t>(dollars, 0, std::min(available, maximum_[j]));
    Reclamp();
    return wager_[j];
}

void BettingSlip::Reclamp() {
    const std::int64_t remaining = Remaining();
    // When the bankroll is fully wagered, each slider's maximum becomes its current wager so none
    // can rise; lowering any one leaves something again and restores kSliderMaximum everywhere.
    if (remaining == 0 && !clamped_) {
        maximum_ = wager_;
        clamped_ = true;
    } else if (remaining != 0 && clamped_) {
        maximum_.fill(kSliderMaximum);
        clamped_ = false;
    }
}

void BettingSlip::TakeLoan() {
    bankroll_ += kLoan;
    loanTaken_ = true;
    Reclamp();
}

void BettingSlip::ApplyTo(CFightCard& card, CBettor& bettor) const {
    // Only a loan writes the bankroll here; the wagers come off when the card is settled.
    if (loanTaken_) bettor.SetBankroll(bankroll_);
    std::int64_t total = 0;
    for (int i = 1; i <= CFightCard::kSlots; ++i) {
        CMatchup& m = card.Matchup(i);
        m.Wager = {0, 0, 0};
        // Row 0 goes to the favourite's fighter index and row 1 to the underdog's; the reset above
        // clears the other index.
        m.Wager[m.Favorite] = static_cast<Long>(Wager(i, 0));
        m.Wager[m.Underdog] = static_cast<Long>(Wager(i, 1));
        total += Wager(i, 0) + Wager(i, 1);
    }
    card.HasWagers = total > 0;
}

BettingResults TallyBettingResults(const CFightCard& card) {
    BettingResults results;
    // Rows run from slot 4 down to slot 1.
    for (int i = CFightCard::kSlots; i >= 1; --i) {
        const CMatchup& m = card.Matchup(i);
        WagerResultRow row;
        row.Slot = i;
        row.OddsLine = m.OddsLine;
        row.FavoriteName = m.FighterName(m.Favorite);
        row.UnderdogName = m.FighterName(m.Underdog);
        const std::array<int, 2> fighters = {m.Favorite, m.Underdog};
        for (std::size_t r = 0; r < 2; ++r) {
            const int k = fighters[r];
            row.Wager[r] = m.Wager[k];
            row.Payout[r] = Payout(m, k);
            row.ShownRed[r] = m.Wager[k] > 0 && m.Winner != k;
            results.WagersTotal += row.Wager[r];
            results.WinningsTotal += row.Payout[r];
        }
        results.Rows.push_back(row);
    }
    return results;
}

}  // namespace korvell
