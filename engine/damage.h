#pragma once
// Damage that is not a knockdown: cuts, eye swelling, injuries, fouls and the referee's errors,
// and the corner's work between rounds. The round loop and the actions call these at their
// fixed places.

namespace korvell {

class BoutContext;

void CheckForCuts(BoutContext& context, int puncher, bool headButt);
void CutMenWork(BoutContext& context);
void SwellingGrowth(BoutContext& context);
void SwellingTreatment(BoutContext& context);
void SwellingStoppageCheck(BoutContext& context);
void InjuryCheck(BoutContext& context, int fighter);
void InjuryStoppageCheck(BoutContext& context);
void FoulCheck(BoutContext& context, int fouler, bool headButt);
void RoundRunsLong(BoutContext& context);
bool EarlyBell(BoutContext& context);

}  // namespace korvell
