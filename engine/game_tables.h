#pragma once
// The game tables the bout engine consults: what a power punch does, where the action moves in
// the ring, how a difference in control factors becomes each fighter's working control factor,
// and how much punishment the referee lets a fighter take. They are models with documented
// first numbers; tables that draw use the bout's random source, so a bout stays repeatable.

#include "outside/basic_types.h"

namespace korvell {

class RandomSource;

// Power-punch result codes.
constexpr int kPowerFlash = -5;       // a flash knockdown: no count
constexpr int kPowerOrdinary = 4;     // a power punch that lands like any other
constexpr int kPowerHurting = 5;      // a punch that hurts
constexpr int kPowerKnockdown = 3;    // a knockdown
constexpr int kPowerDevastating = 0;  // a knockdown that always starts a killer-instinct spell

// One draw of 1..1000. The knockdown share in per mille is 7 + 4 x chin + chin^2 / 2 + 5 x
// modifier: a sturdy chin (0) goes down on 0.7 % of power punches, an average one (5) on 3.9 %, a
// glass chin (10) on 9.7 %, and a chin weakened by earlier knockdowns (it grows by the fighter's
// recovery rating after each) faster still; the fade modifier of an ageing fighter adds 0.5 % a
// point. With about one power punch per fighter and round that puts a knockdown in a third to a
// half of even twelve-rounders and in most mismatches, as in professional boxing; the sturdy end
// sits low because the top pairings are good chins who otherwise went down in half their bouts,
// and a knockdown round is mostly scored 10-8. A quarter of the
// knockdowns are devastating. Beyond those, 1.5 % are flash knockdowns, 25 % hurting punches and
// the rest ordinary power punches.
int PowerPunchResult(RandomSource& random, int modifier, int chinVsKnockdown);

// The action drifts to one of the nine cells around the current one on the 3 x 3 ring grid
// (1 2 3 / 4 5 6 / 7 8 9), drawn 1..9; a step off the grid stays at the ropes' side. From 0,
// before any position is set, the draw is the position itself.
int NextRingPosition(RandomSource& random, int position);

// Working control factors for a difference D of the two base values. Both start at 17, so the
// round's aggressor keeps most exchanges of an even round (he is tested first and holds on to 17
// rolls in 20): rounds are won clearly, which keeps even rounds (10-10) rare on the cards, as
// they are in real scoring. Each step of D lifts the stronger half a point (at most 19) and drops
// the weaker a whole point (at least 1), so a clearly better fighter takes over the rounds the
// other starts as aggressor.
Integer StrongerControlFactor(int difference);
Integer WeakerControlFactor(int difference);

// The opponent's punch points over the last rounds (1, 2 or 3 counted) at which the referee
// stops the bout. An even round is worth about 10 points to each fighter and a one-sided one 20
// to 30; the limit is 22 + 3 x (5 - absorb) for one round, 40 + 5 x (5 - absorb) for two and
// 55 + 7 x (5 - absorb) for three, so a better (lower) AbsorbPunishment raises it. These limits
// leave referee stoppages, with the knockouts, at a third of even bouts and two thirds of
// mismatches.
Integer PunishmentLimit(int absorbPunishment, int roundsCounted);

// Where a blow opens a cut on a fighter with the given ResistanceToCuts (1 the toughest skin,
// 4 the most fragile): 0 no cut, else a cut location 1..8. One draw of 1..1000. A punch that
// gets this far (one in ten landed blows) cuts on 5 % of draws for the toughest skin and 5 % more
// per step; a head butt cuts on 30 % and 10 % more per step. Punches mostly bloody the nose
// and split the lip; heads clash over the eyes, and three in ten head-butt cuts are gashes.
int CutDraw(RandomSource& random, int resistanceToCuts, bool headButt);

// Whether a fighter with the given foul tendency (0 clean, 1 occasional, 2 dirty) fouls on
// this blow: one draw of 1..1000, fouling on 0.8 %, 2 % or 4 % of blows. That gives a warning or
// two in a typical bout and keeps disqualifications well under one bout in a hundred.
bool FoulDecision(RandomSource& random, int foulTendency);

// The foul a referee of the given strictness (0 lenient, 1 fair, 2 strict) calls: one draw of
// 1..100. Types 1..9 are fouls that bring a warning (2 a foul behind the referee's back that he
// may miss), 11..15 minor infringements he only mentions; 10, the head butt, is never drawn
// here. A lenient referee lets 60 % of fouls pass as minor, a fair one 45 %, a strict one 30 %.
int FoulType(RandomSource& random, int strictness);

// A judge's bias type 0..5 drawn for a bout whose rules ask for random bias: one draw of
// 1..100. Half of the judges come out impartial (0), 12 % each favour the drawing card (1),
// the boxer (2) or the slugger (3), and 7 % each lean to the fighters named by the bout's bias
// settings (4 and 5).
int RandomJudgeBias(RandomSource& random);

}  // namespace korvell
