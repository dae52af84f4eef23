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

// One draw of 1..1000. The knockdown share in per mille is 5 + 6 x chin + chin^2 + 5 x modifier:
// a sturdy chin (0) goes down on 0.5 % of power punches, an average one (5) on 6.0 %, a glass
// chin (10) on 16.5 %, and a chin weakened by earlier knockdowns (it grows by the fighter's
// recovery rating after each) faster still; the fade modifier of an ageing fighter adds 0.5 % a
// point. Power punches are few (about one per fighter in two rounds: each costs two punches'
// clock and scores 4 or 5 points at once), so each is a real threat; that puts a knockdown in a
// third to a half of even twelve-rounders and in most mismatches, as in professional boxing. The
// sturdy end sits low because the top pairings are good chins who otherwise went down in half
// their bouts. A quarter of the knockdowns are devastating. Beyond those, 1.5 % are flash
// knockdowns and 15 % hurting punches (a hurt opponent may set off a killer-instinct spell, and
// long spells pile up one-sided rounds); the rest are ordinary power punches.
int PowerPunchResult(RandomSource& random, int modifier, int chinVsKnockdown);

// The action drifts to one of the nine cells around the current one on the 3 x 3 ring grid
// (1 2 3 / 4 5 6 / 7 8 9), drawn 1..9; a step off the grid stays at the ropes' side. From 0,
// before any position is set, the draw is the position itself.
int NextRingPosition(RandomSource& random, int position);

// Working control factors for a difference D of the two base values. The stronger fighter works
// at 19 whatever D, so the round's aggressor keeps nearly every exchange of an even round (he is
// tested first and holds on to 19 rolls in 20): rounds are won clearly, which keeps close rounds,
// and with them even rounds (10-10) and cards that disagree, as rare as real scoring has them,
// and leaves the round's loser little more than his counters. The weaker drops a point and a half
// per step of D (whole points, at least 1), so a clearly better fighter also takes over the rounds
// the other starts as aggressor and wins most decisions unanimously.
Integer StrongerControlFactor(int difference);
Integer WeakerControlFactor(int difference);

// The opponent's punch points over the last rounds (1, 2 or 3 counted) at which the referee
// stops the bout. A round's winner scores about 15 points and its loser about 4; the limit is
// 16 + 3 x (5 - absorb) for one round, 30 + 5 x (5 - absorb) for two and 50 + 7 x (5 - absorb)
// for three, so a better (lower) AbsorbPunishment raises it. A beating of 16 points or more in a
// round (the engine also wants a margin above 15) is stopped on the spot for a soft target: the
// referee steps in before a one-sided bout turns into a closed eye (swelling grows by half the
// opponent's points each round). With the knockouts that leaves stoppages at about two fifths of
// even bouts and three quarters of mismatches.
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
