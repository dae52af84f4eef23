#pragma once
// Who acts: each round has an aggressor, each exchange goes to the fighter whose control factor
// beats a roll, a devastating punch gives its owner a killer-instinct spell of control, the
// corner can lift or lower the control factor early in a round, and a strategy can be chosen
// for the round.

#include "outside/basic_types.h"

namespace korvell {

class BoutContext;

void SetControlFactors(BoutContext& context);
int ChooseAggressor(BoutContext& context);
void ChooseStrategies(BoutContext& context);  // displayed bouts only
void Motivation(BoutContext& context);
// With reset (the round start) only clears the spell's count and returns 0.
int ChooseFighterInControl(BoutContext& context, bool reset);

}  // namespace korvell
