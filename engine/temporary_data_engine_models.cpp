// TEMPORARY: stand-ins for the data engine's bout-fighter operations so the engine links before
// they land. Delete this file when the data engine's own definitions are merged.
#include "outside/bout.h"
#include "outside/combatant.h"
#include "outside/random_source.h"

namespace korvell {

void CCombatant::Prepare(const CCombatant&, const CBout&, bool, RandomSource&) {}

bool CCombatant::CheckKnockedOut(int round, RandomSource& random) {
    // A knockdown is a knockout more often the weaker the chin has become.
    const int chance = 5 + 3 * ChinVsKnockdown.at(round) + 10 * (KnockdownsSuffered.at(round) - 1);
    IsKnockedOut = random.RandomInteger(100, 1) <= chance;
    return IsKnockedOut;
}

Integer CCombatant::ApplyTraining(RandomSource&) {
    return 4;
}

}  // namespace korvell
