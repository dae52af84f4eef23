#pragma once
// What the fighter in control does in an exchange (punch, miss, clinch, move, or get hurt) and
// how a punch turns out: a scoring punch, a power punch, an even exchange, or a miss answered
// by a counter. Every action runs the round clock on and awards the punch points.

namespace korvell {

class BoutContext;

void DoFighterAction(BoutContext& context, int fighter);
void ThrowPunch(BoutContext& context, int puncher, bool isCounter);
bool ScoringPunch(BoutContext& context, int puncher, bool isCounter);
void PowerPunch(BoutContext& context, int puncher, bool isCounter, bool isAutomaticKO);
void MissPunch(BoutContext& context, int fighter);
void EvenExchange(BoutContext& context, int fighter);
void Clinch(BoutContext& context, int fighter);
void MoveInRing(BoutContext& context, int fighter);
void ChangeRingPosition(BoutContext& context, int fighter);

// Punch points of a landed punch type: 3 for types 1..5, 2 for 7..10, none for 6 and others.
int PunchPoints(int punchType);

}  // namespace korvell
