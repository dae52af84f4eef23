#pragma once
// One line of a fighter's bout history.

#include <string>

#include "outside/basic_types.h"
#include "outside/date.h"

namespace korvell {

struct CHistoryEntry {
    Long HistoryId = 0;
    Long FighterId = 0;
    std::string Division;
    Date FightDate;
    std::string Opponent;
    std::string WonLostDraw;  // "W", "L" or "D"
    std::string Decision;
    Integer LastRound = 0;
    Integer ScheduledRounds = 0;
    std::string Notes;
};

}  // namespace korvell
