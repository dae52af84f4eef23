#pragma once
// The bout driver: turns two prepared bout fighters and a bout into a fought bout. It names the
// corners, sets the bout up, runs round after round (round start, the opening of the round,
// the exchanges, the end of the round and its commentary) until a stoppage, the last round or
// the user's Stop, hands the result to the decision and the records, writes Commentary.txt,
// and fights the same bout again from the saved entry state, with the careers as the bout left
// them, when a rematch is asked for. It owns the round clock and the ring screen's live panels.

#include <string>

#include "outside/basic_types.h"
#include "outside/text_log.h"

namespace korvell {

class BoutContext;
struct CBout;
struct CFighter;

// The whole bout, repeated while a rematch is asked for. A single bout passes 0 and 0; the
// scheduler passes its bout number and count for the fighters' history.
void RunFight(BoutContext& context, Long boutNumber = 0, Long boutCount = 0);

// The steps of RunFight, in the order it calls them.
void NameCorner(BoutContext& context);
void BoutSetup(BoutContext& context);
void RoundStart(BoutContext& context);
void NewRound(BoutContext& context);
// Runs the exchanges of the round; returns true when the bout is over.
bool Exchanges(BoutContext& context);
void EndOfRound(BoutContext& context);
// roundRanItsCourse: the bout was still on when the round's exchanges ended, so a result it
// has now was decided between rounds.
void EndOfRoundCommentary(BoutContext& context, bool roundRanItsCourse);
void ResultsHandOff(BoutContext& context, Long boutNumber, Long boutCount);
// The three centred header lines followed by the bout's commentary log: the log itself, taken
// from the bout state with the lines written in front of it.
TextLog CommentaryFileText(BoutContext& context);
void WriteCommentaryFile(BoutContext& context);

// Starting stamina: Endurance x 11 for bouts of up to ten rounds, else Endurance / 10 x rounds
// x 11 rounded half to even.
Integer StartingStamina(const CFighter& fighter, int scheduledRounds);

// Runs the round clock on by the given seconds, never below 0, and shows it.
void AdvanceClock(BoutContext& context, Single seconds);
// Waits while the display keeps processing events.
void Delay(BoutContext& context, int milliseconds);
bool IsFormLoaded(const BoutContext& context, const std::string& name, bool visibleOnly);

}  // namespace korvell
