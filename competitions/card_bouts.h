#pragma once
// The bouts of a fight card: a slot's two bout fighters fetched from the store by the pairing's
// ids and set up as the pairing says, fought without display, and the whole card run in slot
// order with one summary line per bout appended to the card's temporary results file.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bout_context.h"
#include "engine/bout_runner.h"
#include "outside/fight_card.h"

namespace korvell {

class Database;

// A card that cannot be run as it stands (a fighter or cornerman no longer stored, an empty
// slot); the message names what is missing.
class CardError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What one slot's bout needs before it is prepared and fought.
struct CardBout {
    CCombatant Fighter1;
    CCombatant Fighter2;
    CBout Bout;
};

// The slot's bout as the card fights it: the fighters and corners from the store, the
// pairing's career stage, condition, training focus and style, the pairing's rules with the
// card's site and date. Throws CardError naming a missing fighter or an empty slot.
CardBout BuildCardBout(Database& db, const CFightCard& card, int slot);

// Prepares both fighters from their own stream of `seed` and fights the bout undisplayed with
// `seed`, as every card bout and every odds simulation is fought.
BoutRunResult FightCardBout(const CardBout& bout, std::uint64_t seed,
                            const CommentaryTextSource& texts = {},
                            const std::vector<CTitle>& titles = {});

// The seed of slot i's bout in a card run with `seed`.
std::uint64_t CardBoutSeed(std::uint64_t seed, int slot);

// Fights slots 1..4 undisplayed, sets each pairing's Winner and appends each bout's summary
// line to `resultsFile` (the history-file layout; a file left from an earlier run is deleted
// first, so the lines are numbered from 1). Element i of the result is slot i's bout.
std::array<BoutRunResult, CFightCard::kSlots + 1> RunCardUndisplayed(
    Database& db, CFightCard& card, std::uint64_t seed, const std::string& resultsFile,
    const CommentaryTextSource& texts = {}, const std::vector<CTitle>& titles = {});

// The temporary results file of a card or a tournament inside the data folder.
std::string CardResultsFile(const std::string& dataFolder);

// The results file as the results screen and the terminal show it: one line of the column
// headings "No.", "Bout", "Winner", "Results  /  Round", "Scheduled for", then one line per
// bout, every column padded to the width of its tab stop.
std::string FormatResultsText(const std::string& resultsFile);
// The same layout line by line: the headings, and one bout's row from its number and its
// summary line (BoutSummaryLine), each ending in a line break.
std::string FormatResultsHeading();
std::string FormatResultsRow(Long number, const std::string& summaryLine);
// The results screen's tab stops in twips; the first and the last two align right.
inline constexpr std::array<int, 6> kResultsTabStops = {680, 1020, 4920, 6960, 8840, 10600};

}  // namespace korvell
