#pragma once
// A fight card: four pairings fought one evening at one site, the slot whose bouts are watched
// live, and the card's appeal that sets its TV coverage and purses. Slots run in order 1..4;
// slot 4 is the main event. A card file is JSON {"format": "korvell-card", "version": 1, ...},
// written beside its place and renamed into it; a missing, damaged, foreign or newer file is
// refused with a DataFileError naming the file and leaves the loaded card as it was.

#include <array>
#include <optional>
#include <string>

#include "outside/basic_types.h"
#include "outside/date.h"
#include "outside/matchup.h"
#include "outside/officials.h"

namespace korvell {

class CFightCard {
  public:
    static constexpr int kSlots = 4;
    static constexpr int kVersion = 1;

    CLocation Location;
    Date FightDate = Date::Today();
    std::string Name;
    bool HasWagers = false;

    // Slot i, 1..4; any other slot throws std::out_of_range.
    CMatchup& Matchup(int slot);
    const CMatchup& Matchup(int slot) const;
    void SetMatchup(int slot, const CMatchup& matchup) { Matchup(slot) = matchup; }
    bool DisplayFight(int slot) const;
    void SetDisplayFight(int slot, bool shown);

    // The card's appeal, 0..100: the pairings' own ratings weighed by the slots' weights, the
    // main event counting most (see fight_card.cpp).
    Integer CardRating() const;
    // Whether every slot holds a pairing.
    bool IsFull() const;

    void CopyTo(CFightCard& target) const { target = *this; }
    void LoadFromFile(const std::string& path);      // throws DataFileError
    void SaveToFile(const std::string& path) const;  // throws DataFileError

  private:
    std::array<CMatchup, kSlots + 1> matchups_{};
    std::array<bool, kSlots + 1> display_{};
};

// A betting line N-D as a card holds it: the favourite's line, N and D whole numbers from 1 to
// 99 with N at least D, and the line no longer than kMaxOddsRatio to 1. Anything else is not a
// line (nullopt), so no file can pay at odds the betting screen would never offer.
struct OddsFraction {
    int N = 1;
    int D = 1;
};
inline constexpr Single kMaxOddsRatio = 15.0f;
std::optional<OddsFraction> ParseOddsLine(const std::string& line);

// The slot's role heading: 4 "Tonight's Main Event!", 3 "Co-Feature", 1 "Preliminary Bout",
// 2 "Opening Bout".
std::string SlotHeading(int slot);

}  // namespace korvell
