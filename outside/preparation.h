#pragma once
// How a fighter's condition, career stage and training camp change his ratings for one bout.
//
// The changes are made to the bout's copy of the fighter (CCombatant::Fighter), because the bout
// setup copies the ratings from there into each round; the store never sees them (the career
// update refreshes the fighter from the store before it counts the bout). BoutAdjustments keeps
// the fighter's own ratings and each layer of change apart, so preparing again (the user steps
// back and forward through the pre-fight screens) starts from the fighter's own ratings instead
// of piling the same effects up twice.
//
// Conditions (the bout fighter's Condition), from worst to best, and the ConditionLevel the
// commentary reads for each:
//   -2 no special preparation: the fighter's usual condition, his Conditioning rating less 1
//   -1 drawn at random before the bout; better conditioned and more professional fighters
//      draw better
//    0 badly out of shape   1 out of shape   2 undertrained   3 below par   4 fair   5 average
//    6 good   7 fit   8 well trained   9 sharp   10 excellent   11 peak condition
//   Levels are the same numbers for 0..8 and 10..12 for 9..11; level 9 is never used.
// Career stages: 0 green prospect, 1 rising, 2 prime (no change), 3 veteran, 4 past prime.
// Training areas: 1 power, 2 endurance, 3 defense, 4 hand speed, 5 tactical skills.

#include <array>

#include "outside/basic_types.h"

namespace korvell {

class RandomSource;
struct CCornerman;
struct CFighter;

// The ratings a bout's adjustments may change, in the order of the arrays below.
enum AdjustedRating : int {
    kAdjCFvsBoxer,
    kAdjCFvsSlugger,
    kAdjHittingPower,
    kAdjChinVsKnockdown,
    kAdjRecovery,
    kAdjKillerInstinct,
    kAdjAggressiveness,
    kAdjEndurance,
    kAdjDefense,
    kAdjPunching,
    kAdjCounterpunching,
    kAdjPunchesMissed,
    kAdjIntellect,
    kAdjustedRatingCount
};

using RatingDeltas = std::array<Integer, kAdjustedRatingCount>;

struct BoutAdjustments {
    bool Active = false;
    Long FighterId = 0;
    RatingDeltas Own{};          // the fighter's own ratings
    RatingDeltas Training{};     // added by the training camp
    RatingDeltas Preparation{};  // added by condition and career stage
    RatingDeltas Applied{};      // what was last written into the fighter

    // Takes the fighter's own ratings, unless the fighter still holds what was applied last
    // (then he is the same, already adjusted fighter and his own ratings are known).
    void Begin(const CFighter& fighter);
    // Writes own + training + preparation into the fighter, each held in its rating's range.
    void Apply(CFighter& fighter);
};

// One row of the effect tables: changes in raw rating units (for chin, recovery, defense and
// the miss threshold a positive change is a worse fighter) and the share of the scheduled rounds,
// in quarters, after which the fighter fades (0: he does not).
struct BoutEffect {
    RatingDeltas Delta{};
    int FadeQuarters = 0;
};

const BoutEffect& ConditionEffect(int condition);                  // 0..11
const BoutEffect& CareerStageEffect(int careerStage);              // 0..4
Integer ConditionLevelOf(int condition);                           // 0..11 -> 0..8, 10..12
int UsualCondition(const CFighter& fighter);                       // condition -2
int DrawCondition(const CFighter& fighter, RandomSource& random);  // condition -1, one roll

// The training camp for `focus` 1..5 with this trainer: one roll decides the outcome (1 success,
// 2 and 3 middling, 4 poor); a success brings the area's full gain, outcome 2 a smaller one, 3
// nothing, and 4 nothing while a neglected area (a second roll among the other four) slips.
// Returns the outcome and writes the changes into `deltas`.
int TrainingOutcome(int focus, const CFighter& fighter, const CCornerman& trainer,
                    RandomSource& random, RatingDeltas& deltas);

}  // namespace korvell
