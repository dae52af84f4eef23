#pragma once
// The stamina account of each fighter and the effects a badly outpunched fighter carries into
// the next rounds: hands carried low, fatigue, a swelling eye.

namespace korvell {

class BoutContext;

void StaminaLoss(BoutContext& context);
void CarryOverEffects(BoutContext& context);
void ApplyFatigue(BoutContext& context);
// (Stamina of the round - opponent's points of the round) / starting stamina, 0..100.
int StaminaPercent(const BoutContext& context, int fighter);

}  // namespace korvell
