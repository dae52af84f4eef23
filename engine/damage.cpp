#include "engine/damage.h"

#include "engine/bout_context.h"
#include "engine/bout_driver.h"

namespace korvell {

// First bodies: the round loop calls every check at its place, and the checks that cost time
// run the clock on. Cuts, swelling, injuries, fouls and the referee's errors come next.

void CheckForCuts(BoutContext&, int, bool) {}

void CutMenWork(BoutContext&) {}

void SwellingGrowth(BoutContext&) {}

void SwellingTreatment(BoutContext&) {}

void SwellingStoppageCheck(BoutContext&) {}

void InjuryCheck(BoutContext& context, int) {
    AdvanceClock(context, 4.5f);
}

void InjuryStoppageCheck(BoutContext&) {}

void FoulCheck(BoutContext&, int, bool) {}

void RoundRunsLong(BoutContext&) {}

bool EarlyBell(BoutContext&) {
    return false;
}

}  // namespace korvell
