#pragma once
// What the tests that fight whole bouts over the shipped roster share: where the shipped data
// lives, a roster fighter made ready for a bout with his own corner, and the pairings of
// neighbours in the roster (same group and division, champions first).

#include <string>
#include <utility>
#include <vector>

#include "outside/combatant.h"
#include "outside/roster.h"

namespace korvell::testing {

inline const std::string kShippedData = std::string(KORVELL_SOURCE_DIR) + "/data/";

inline CCombatant ShippedBoutFighter(const Roster& roster, const CFighter& fighter) {
    CCombatant c;
    c.Fighter = fighter;
    if (c.Fighter.Style == 2) c.Fighter.Style = fighter.CFvsBoxer >= fighter.CFvsSlugger ? 0 : 1;
    for (const CCornerman& m : roster.Cornermen) {
        if (m.Id == fighter.TrainerId) c.Trainer = m;
        if (m.Id == fighter.CutManId) c.CutMan = m;
    }
    return c;
}

inline std::vector<std::pair<CFighter, CFighter>> NeighbourPairs(const Roster& roster) {
    std::vector<std::pair<CFighter, CFighter>> pairs;
    for (std::size_t i = 0; i + 1 < roster.Fighters.size(); ++i) {
        const CFighter& a = roster.Fighters[i];
        const CFighter& b = roster.Fighters[i + 1];
        if (a.GroupId == b.GroupId && a.Division == b.Division) pairs.emplace_back(a, b);
    }
    return pairs;
}

}  // namespace korvell::testing
