#pragma once
// After the decision the bout goes into both fighters' careers (won-lost-drawn, stoppages,
// punches for and against, knockdowns, cuts, rounds, performance and one history line), and a
// title changes hands. Also the small texts other flows show or store about a finished bout:
// the results headline and the one-line summary.

#include <functional>
#include <string>

#include "outside/basic_types.h"
#include "outside/history_entry.h"

namespace korvell {

class BoutContext;
struct BoutState;
struct CBout;
struct CCombatant;
struct CFighter;
struct FighterPair;
struct ResultAnnouncement;

// How a finished bout ended, as the summaries need it after the bout's state is gone.
struct BoutOutcome {
    Integer BoutResult = 0;
    Integer BoutWinner = 0;
    Integer CurrentRound = 0;
};
BoutOutcome OutcomeOf(const BoutContext& context);

// Copies the stored fighter's record over the bout's copy before the bout's figures are added,
// so changes made elsewhere during the bout are kept. Without one the bout's copy is used.
using FighterRefresh = std::function<void(CFighter& fighter)>;

// Both fighters, 1 then 2: the history line, then the career counters. The scheduler passes
// its bout number and count for the history note; other flows pass 0 and 0.
void UpdateCareerRecords(BoutContext& context, Long boutNumber, Long boutCount,
                         const FighterRefresh& refresh = {});
// The fighter's history line of this bout, added to his NewHistory and returned.
CHistoryEntry AddHistoryEntry(BoutContext& context, int fighter, Long boutNumber, Long boutCount);
// "(UR)" for an unranked opponent, "(C )" for a champion, else the ranking: "J. Doe   (4)".
std::string HistoryOpponentText(const CFighter& opponent);

// The performance points the bout adds to the fighter's rating.
Single BoutPerformance(const BoutContext& context, int fighter);
// Locations with a cut, open or closed.
int CutCount(const CCombatant& fighter);
// A + A x -0.4 where A is the whole percent of punches landed: the figure the screens and
// printouts show as accuracy. 0 when the fighter threw nothing.
Single PunchingAccuracyPercent(const CCombatant& fighter);
// The same as the screens write it ("30.0").
std::string PunchingAccuracyText(const CCombatant& fighter);

// What a score card shows for fighter k in round r of a judge's card: nothing after the round
// in progress; "-" for that round while its clock runs or when the bout ended inside the
// distance; else the judge's score of the round.
std::string ScoreCardText(const FighterPair& fighters, const BoutState& state, int judge, int k,
                          int round);

// After the announcement: the winner takes the title at stake unless he already held it, and a
// beaten champion gives it up. A bout without a winner changes nothing.
void ApplyTitleChange(BoutContext& context, const ResultAnnouncement& announcement);

// The three header lines of the post-fight screens and printouts.
struct ResultsHeadline {
    std::string Location;      // lblLocation
    std::string Date;          // lblDate
    std::string FightResults;  // lblFightResults
};
ResultsHeadline FillResultsHeadline(const FighterPair& fighters, const CBout& bout,
                                    const BoutOutcome& outcome);

// "Last1 vs Last2<TAB>Winner<TAB>KO<TAB>  7<TAB> 12 Rounds" for the results lists of the
// card, the tournament and the scheduler.
std::string BoutSummaryLine(const FighterPair& fighters, const CBout& bout,
                            const BoutOutcome& outcome);

}  // namespace korvell
