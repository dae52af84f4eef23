#pragma once
// Damage that is not a knockdown: cuts, eye swelling, injuries, fouls and the referee's errors,
// and the corner's work between rounds. The round loop and the actions call these at their
// fixed places; every check that can end the bout sets BoutResult and BoutWinner and leaves the
// rest of the round to the loop.

namespace korvell {

class BoutContext;

// Cut locations.
constexpr int kCutNose = 1;
constexpr int kCutLip = 2;
constexpr int kCutOverRightEye = 3;
constexpr int kCutOverLeftEye = 4;
constexpr int kCutUnderRightEye = 5;
constexpr int kCutUnderLeftEye = 6;
constexpr int kGashOverRightEye = 7;
constexpr int kGashOverLeftEye = 8;

// Referee error kinds.
constexpr int kRefereeWrongCallA = 1;
constexpr int kRefereeWrongCallB = 2;
constexpr int kRefereeMissedFoul = 3;
constexpr int kRefereeMissedHeadButt = 4;
constexpr int kRefereeLongRound = 5;
constexpr int kRefereeEarlyBell = 6;

// Foul type of a head butt; types from this one up are minor infringements.
constexpr int kFoulHeadButt = 10;
constexpr int kFoulMinor = 11;

// Whether a cut type (location 1..8, or a worsened eye cut reported as 7 or 8) is on the left
// side of the face: the even members of the eye pairs. The commentary names the eye from it for
// every cut state, new, reopened or worsened alike.
constexpr bool CutEyeIsLeft(int cutType) {
    return cutType == kCutOverLeftEye || cutType == kCutUnderLeftEye || cutType == kGashOverLeftEye;
}

// In the last scheduled round, with less than a minute left, the referee lets the fighters
// fight: no cut and no foul is checked.
bool LastMinuteLull(const BoutContext& context);

// A landed blow of the puncher (or his head, with headButt) may cut the opponent.
void CheckForCuts(BoutContext& context, int puncher, bool headButt);
// A serious cut may end the bout: result 10, or with a head butt the technical draw 14.
void CutStoppageRoll(BoutContext& context, int victim, int location, bool headButt);
void CutMenWork(BoutContext& context);
void SwellingGrowth(BoutContext& context);
void SwellingTreatment(BoutContext& context);
void SwellingStoppageCheck(BoutContext& context);
void InjuryCheck(BoutContext& context, int fighter);
void InjuryStoppageCheck(BoutContext& context);
void FoulCheck(BoutContext& context, int fouler, bool headButt);

// The referee's errors. Each kind has five variants, and no (kind, variant) pair happens twice
// in a bout.
void RefereeWrongCall(BoutContext& context, int fighter);
// True when the referee misses a foul of this type (only types 2 and 10 can be missed).
bool RefereeMissesFoul(BoutContext& context, int foulType);
void RoundRunsLong(BoutContext& context);
bool EarlyBell(BoutContext& context);

}  // namespace korvell
