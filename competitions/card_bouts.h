#pragma once
// The bouts of a fight card, and what the tournament shares with it: a pairing's two bout
// fighters fetched from the store by the pairing's ids and set up as the pairing says, fought
// without display, and the whole card run in slot order with one summary line per bout
// appended to the temporary results file that the card and the tournament keep.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bout_context.h"
#include "engine/bout_runner.h"
#include "engine/career.h"
#include "outside/fight_card.h"
#include "outside/round_limits.h"

namespace korvell {

class Database;

// A card or tournament that cannot be run as it stands (a fighter no longer stored, an empty
// slot, a fighter twice in one bracket); the message names what is wrong.
class CompetitionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
using CardError = CompetitionError;

// A card pairing of two stored fighters as they usually fight: prime, condition as the
// conditioning leaves it, their own corners, a fighter of either style in the style his control
// factors favour, and the stored card rules with `rounds` scheduled (0 keeps the stored number).
CMatchup MakeCardMatchup(Database& db, const CFighter& fighter1, const CFighter& fighter2,
                         Integer rounds = 0);

// What one bout of a card or a tournament needs before it is prepared and fought.
struct CardBout {
    CCombatant Fighter1;
    CCombatant Fighter2;
    CBout Bout;
};

// A pairing's bout as the competitions fight it: the fighters from the store by the pairing's
// ids, their trainers and cut men by its TrainerId and CutManId, its career stage, condition,
// training focus and style, and `rules` (undisplayed). `where` names the pairing in an error.
// Throws CompetitionError naming a fighter or a title at stake that is not stored.
CardBout BuildMatchupBout(Database& db, const CMatchup& matchup, const CBout& rules,
                          const std::string& where);

// The slot's bout as the card fights it: the pairing's rules with the card's site and date.
// Throws CardError naming a missing fighter or an empty slot.
CardBout BuildCardBout(Database& db, const CFightCard& card, int slot);

// Prepares both fighters as the pre-fight screens leave them, from their own stream of `seed`.
void PrepareCardBout(CardBout& bout, std::uint64_t seed);
// Fights a prepared bout undisplayed with `seed`.
BoutRunResult FightPreparedBout(const CardBout& bout, std::uint64_t seed,
                                const CommentaryTextSource& texts = {},
                                const std::vector<CTitle>& titles = {});
// Both of the above, as every card bout and every odds simulation is fought.
BoutRunResult FightCardBout(const CardBout& bout, std::uint64_t seed,
                            const CommentaryTextSource& texts = {},
                            const std::vector<CTitle>& titles = {});

// Appends the finished bout's summary line to a results file (the history-file layout).
void AppendBoutSummary(const std::string& resultsFile, const FighterPair& fighters,
                       const CBout& bout, const BoutOutcome& outcome);

// What a run keeps of its bouts: both fighters of slot i's bout as they left the ring, at [i],
// and their careers as the run read them from the store before the bout, at Start[i][k], so an
// update adds only what the bout changed (KeepCardStart).
struct CardResults : std::array<FighterPair, CFightCard::kSlots + 1> {
    std::array<std::array<CFighter, 3>, CFightCard::kSlots + 1> Start{};
};
// Keeps the careers slot i's built bout starts from.
void KeepCardStart(CardResults& results, int slot, const CardBout& bout);

// One fighter's part of a competition's write: his career as the run read it from the store,
// as the run's bouts left it, and the history lines of those bouts.
struct CareerChange {
    CFighter Before;
    CFighter After;
    std::vector<CHistoryEntry> NewHistory;
};

// Adds what the bouts changed in a career (`after` against `before`: the counters,
// PerformanceRating and Modified) to `stored`. Titles follow the bouts: a title won is added to
// the stored ones, a title lost taken out, so a title another program gave meanwhile stays.
void AddCareerChange(const CFighter& before, const CFighter& after, CFighter& stored);

// Writes the changes into the store in one transaction (db.Batch with `commit`): each fighter's
// record is read again inside it and the change added to it, so bouts another program wrote
// since this run read the fighters are kept; the history lines are added, titles of no stored
// title are left out, and the divisions' ranks follow. A fighter no longer stored fails the
// whole write (StoreError).
void WriteCareerChanges(Database& db, const std::vector<CareerChange>& changes, bool commit = true);

// After slot i's bout, however it was fought: its summary line is appended to `resultsFile`
// and the pairing's Winner is set.
void RecordCardBout(CFightCard& card, int slot, const FighterPair& fighters, const CBout& bout,
                    const BoutOutcome& outcome, const std::string& resultsFile);

// Writes the fighters of a run back to the store: each one's new history lines and what his
// bout added to his career, all in one transaction (WriteCareerChanges; `commit` false leaves
// it open for the caller's next step). Slots left empty in `results` are skipped.
void UpdateCardFighters(Database& db, const CardResults& results, bool commit = true);

// The seed of slot i's bout in a card run with `seed`.
std::uint64_t CardBoutSeed(std::uint64_t seed, int slot);

// Fights slots 1..4 undisplayed, sets each pairing's Winner and appends each bout's summary
// line to `resultsFile` (the history-file layout; a file left from an earlier run is deleted
// first, so the lines are numbered from 1). Element i of the result is slot i's bout; `kept`,
// when given, receives the fighters as an update needs them.
std::array<BoutRunResult, CFightCard::kSlots + 1> RunCardUndisplayed(
    Database& db, CFightCard& card, std::uint64_t seed, const std::string& resultsFile,
    const CommentaryTextSource& texts = {}, const std::vector<CTitle>& titles = {},
    CardResults* kept = nullptr);

// The temporary results file of a card or a tournament inside the data folder; each running
// program has its own, so two programs sharing a folder never mix their lines.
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
