#pragma once
// Knockdowns: the push check, the count, the three-knockdown rule, the mandatory eight count,
// saved by the bell and the knockout; and, after every exchange, the referee's check whether a
// one-sided bout should be stopped.

#include "outside/basic_types.h"

namespace korvell {

class BoutContext;

void Knockdown(BoutContext& context, int puncher, int punchType, bool isCounter,
               bool isAutomaticKO);
bool SavedByBell(const BoutContext& context, int timeDown);
// The same verdict for a count that ends with `secondsLeft` on the clock, so the commentary can
// tell before it writes a count whether the bell will cut it short.
bool SavedByBellAt(const BoutContext& context, Single secondsLeft, int timeDown);
void RefereeStoppageCheck(BoutContext& context);

// The count table: time down and the puncher's points for a roll of 1..90.
struct CountResult {
    int TimeDown = 0;
    int Points = 0;
};
CountResult CountTable(int roll);

}  // namespace korvell
