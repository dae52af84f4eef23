#pragma once
// The running tally of one scheduled pairing: filled bout after bout by the scheduler and by
// batches of the same pairing, then shown as the pairing's summary.

#include <array>
#include <string>

#include "outside/basic_types.h"

namespace korvell {

struct BoutOutcome;
struct CBout;
struct FighterPair;

// Ways of winning: [1] unanimous, [2] split, [3] majority decision, [7] knockout, [8] referee
// stoppage, [9] swelling, [10] cut, [11] injury, [12] disqualification, [13] three knockdowns;
// the draw codes 4, 5, 6 and 14 stay 0 and are counted in Draws.
using WinsByResult = std::array<Long, 15>;

struct ScheduleStatistics {
    std::string Pairing;                     // "Last1 vs Last2"
    std::array<std::string, 3> DisplayName;  // [fighter 1..2]
    std::array<std::string, 3> FirstName;
    std::array<std::string, 3> LastName;
    Integer ScheduledRounds = 0;
    Long Bouts = 0;
    std::array<Long, 3> Wins{};
    std::array<Long, 3> WinRounds{};  // rounds fought in the bouts each fighter won
    Long TotalRounds = 0;             // rounds fought in all bouts
    std::array<WinsByResult, 3> WinsBy{};
    Long Draws = 0;
};

// Adds one finished bout of the pairing: its names and rules, then its outcome.
void AddToScheduleStatistics(ScheduleStatistics& record, const FighterPair& fighters,
                             const CBout& bout, const BoutOutcome& outcome);
// Counts one finished bout's outcome (winner, result code and the round it ended in) and nothing
// else: the bout, the rounds fought, the winner's win and its way of winning, or a draw.
void AddOutcome(ScheduleStatistics& record, const BoutOutcome& outcome);

}  // namespace korvell
