/*
 * Keeps each round's stamina account for fighters 1 and 2 and the effects a fighter carries after
 * being outscored. StaminaLoss charges each fighter for the opponent's round points plus his own
 * movements and misses. CarryOverEffects lets a fighter who scored 20 or more in the round inflict
 * a lasting effect on the other by a roll. ApplyFatigue turns that pending fatigue into penalties.
 * StaminaLoss and CarryOverEffects do nothing once the bout has a result, but ApplyFatigue always
 * runs. StaminaPercent compares the round's stamina with the starting stamina held at index 0.
 */
#include "engine/stamina.h"

#include <algorithm>

#include "engine/bout_context.h"
#include "engine/numbers.h"

namespace korvell {

void StaminaLoss(BoutContext& context) {
    if (context.State.BoutResult != 0) return;
    const int round = context.State.CurrentRound;
    for (int f = 1; f <= 2; ++f) {
        CCombatant& fighter = context.Fighter(f);
        const CCombatant& opponent = context.Fighter(OtherFighter(f));
        const int punishment = opponent.RoundPoints[round];
        const int own = fighter.Movements + fighter.Misses[round];
        long cost = punishment + own;
        // An opponent with strategy 2 takes precedence and weighs the punishment 1.5 times: 10
        // points plus 3 own gives 18. Only otherwise does the fighter's own strategy 4 halve it:
        // 10 plus 3 gives 8.
        if (opponent.Strategy == 2) {
            cost = RoundHalfEvenWhole(punishment * 1.5 + own);
        } else if (fighter.Strategy == 4) {
            cost = RoundHalfEvenWhole(punishment * 0.5 + own);
        }
        fighter.Stamina[round] = static_cast<Integer>(fighter.Stamina[round] - cost);
        if (fighter.Stamina[round] == 0) fighter.MarkExhausted(round);
    }
}

void CarryOverEffects(BoutContext& context) {
    if (context.State.BoutResult != 0) return;
    const int round = context.State.CurrentRound;
    for (int f = 1; f <= 2; ++f) {
        if (context.Fighter(f).RoundPoints[round] < 20) continue;
        CCombatant& victim = context.Fighter(OtherFighter(f));
        const int roll = context.Roll(100);
        // Roll bands: up to 50 has no effect, 51–60 gives hands low, 61–70 gives fatigue, 71–85
        // swells the right eye and higher rolls swell the left.
        if (roll <= 50) continue;
        if (roll <= 60) {
            // The flag makes the Defense[0] change of 2 happen at most once per fighter.
            if (!victim.HandsLow) {
                victim.HandsLow = true;
                victim.Defense[0] = static_cast<Integer>(victim.Defense[0] + 2);
            }
        } else if (roll <= 70) {
            if (victim.Fatigue == 0) victim.Fatigue = 1;
        } else {
            auto& eye = roll <= 85 ? victim.RightEyeSwelling : victim.LeftEyeSwelling;
            // An eye that already has an onset keeps it. A new onset is the sum of two rolls and
            // is written to both slots.
            if (eye[0] == 0) {
                const int onset = context.Roll(10) + context.Roll(45);
                eye[0] = static_cast<std::uint8_t>(onset);
                eye[1] = static_cast<std::uint8_t>(onset);
            }
        }
    }
}

void ApplyFatigue(BoutContext& context) {
    const int round = context.State.CurrentRound;
    for (int f = 1; f <= 2; ++f) {
        CCombatant& fighter = context.Fighter(f);
        // CarryOverEffects sets fatigue to 1 only from 0, and setting it to 2 here means the
        // penalty is applied once per fighter.
        if (fighter.Fatigue != 1) continue;
        fighter.ControlFactor[round] = static_cast<Integer>(fighter.ControlFactor[round] - 2);
        if (context.Options().AggressivenessInCarryOver) {
            fighter.Aggressiveness[round] = static_cast<Integer>(fighter.Aggressiveness[round] - 2);
        }
        fighter.Fatigue = 2;
    }
}

int StaminaPercent(const BoutContext& context, int fighter) {
    const int round = context.State.CurrentRound;
    const CCombatant& f = context.Fighter(fighter);
    // A starting stamina of 0 returns 0 before it can be used as a divisor.
    if (f.Stamina[0] == 0) return 0;
    const double percent =
        static_cast<double>(f.Stamina[round] -
                            context.Fighter(OtherFighter(fighter)).RoundPoints[round]) /
        f.Stamina[0] * 100.0;
    // With a start of 100, round stamina 70 and opponent points 10, the result is 60; results are
    // clamped to the range 0..100.
    return static_cast<int>(std::clamp(RoundHalfEvenWhole(percent), 0L, 100L));
}

}  // namespace korvell
