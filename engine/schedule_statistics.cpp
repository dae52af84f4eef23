/*
 * Accumulates one pairing's results. AddToScheduleStatistics rewrites the names and scheduled
 * rounds from the latest bout, then AddOutcome counts that bout's outcome.
 */
#include "engine/schedule_statistics.h"

#include "engine/bout_context.h"
#include "engine/career.h"

namespace korvell {

void AddToScheduleStatistics(ScheduleStatistics& record, const FighterPair& fighters,
                             const CBout& bout, const BoutOutcome& outcome) {
    // The names are overwritten on every call, so the record holds those of the last bout added.
    record.Pairing = fighters[1].Fighter.LastName + " vs " + fighters[2].Fighter.LastName;
    for (int i = 1; i <= 2; ++i) {
        const CFighter& f = fighters[i].Fighter;
        record.DisplayName[i] = f.DisplayName(0);
        record.FirstName[i] = f.FirstName;
        record.LastName[i] = f.LastName;
    }
    record.ScheduledRounds = bout.ScheduledRounds;
    AddOutcome(record, outcome);
}

void AddOutcome(ScheduleStatistics& record, const BoutOutcome& outcome) {
    ++record.Bouts;
    record.TotalRounds += outcome.CurrentRound;

    const int result = outcome.BoutResult;
    const int winner = outcome.BoutWinner;
    const bool draw = result == kResultMajorityDraw || result == kResultDraw ||
                      result == kResultSplitDraw || result == kResultTechnicalDraw;
    if (draw) {
        ++record.Draws;
    } else if ((winner == 1 || winner == 2) && result >= 1 && result <= 13) {
        ++record.Wins[winner];
        record.WinRounds[winner] += outcome.CurrentRound;
        ++record.WinsBy[winner][result];
    }
}

}  // namespace korvell
