/*
 * Plays one action of the fighter in control and works out how each punch ends. DoFighterAction
 * may first shift the ring position, then checks one roll against the fighter's ratings for the
 * current round. That roll picks a punch, miss, clinch, move or injury check, and a
 * swelling-stoppage check always follows. ThrowPunch chooses between a power punch, an even
 * exchange and a scoring punch. A miss may draw a counter, which calls ThrowPunch again, so
 * counters can go back and forth. Each miss advances the clock, and ThrowPunch stops once less
 * than a second remains. All ratings and tallies are indexed by CurrentRound.
 */
#include "engine/actions.h"

#include <cstdlib>

#include "commentary/commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/damage.h"
#include "engine/display.h"
#include "engine/game_tables.h"
#include "engine/knockdowns.h"

namespace korvell {
namespace {

// Strategy value under which ThrowPunch never takes the power-punch path.
constexpr int kCoverUp = 1;

void AddPoints(CCombatant& fighter, int round, int points) {
    // The sum is narrowed back to Integer, and the round index is not range-checked.
    fighter.RoundPoints[round] = static_cast<Integer>(fighter.RoundPoints[round] + points);
}

void CountLanded(CCombatant& fighter, int punchType, int round) {
    // at() checks the punch type, but the round index is not checked.
    ++fighter.PunchesLanded.at(punchType)[round];
}

// After a miss the opponent may answer, unless a killer-instinct spell runs.
void MaybeCounter(BoutContext& context, int misser) {
    // Any active spell, whoever owns it, blocks every counter.
    if (context.State.KillerInstinctActive != 0) return;
    const int round = context.State.CurrentRound;
    const int counterer = OtherFighter(misser);
    // The misser's own Defense adds to the counter chance. With Counterpunching 12 and Defense 8,
    // a Roll(80) of 20 or less counters.
    const int chance =
        context.Fighter(counterer).Counterpunching[round] + context.Fighter(misser).Defense[round];
    if (context.Roll(80) <= chance) ThrowPunch(context, counterer, true);
}

// What every landed punch is followed by: it may cut, it may be a foul, and it took time.
void PunchTail(BoutContext& context, int puncher) {
    // Every landed punch goes through the same order: a cut check, then a foul check, then 4.5
    // seconds on the clock.
    CheckForCuts(context, puncher, false);
    FoulCheck(context, puncher, false);
    AdvanceClock(context, 4.5f);
}

}  // namespace

// A result of 0 makes ScoringPunch report a miss.
int PunchPoints(int punchType) {
    if (punchType >= 1 && punchType <= 5) return 3;
    if (punchType >= 7 && punchType <= 10) return 2;
    return 0;
}

void DoFighterAction(BoutContext& context, int fighter) {
    const int opponent = OtherFighter(fighter);
    const int round = context.State.CurrentRound;
    CCombatant& f = context.Fighter(fighter);
    const CCombatant& o = context.Fighter(opponent);

    // 35 of 100 rolls try a position change, and ChangeRingPosition itself lets 25 of 100 of those
    // pass without one.
    if (context.Roll(100) <= 35) ChangeRingPosition(context, fighter);
    // One roll is checked against each threshold in turn, and the first match wins. With Punching
    // 20 and Defense 10, rolls up to 30 throw a punch. The miss test then catches only rolls from
    // 31 up to PunchesMissed.
    const int roll = context.Roll(80);
    if (roll <= f.Punching[round] + o.Defense[round]) {
        ThrowPunch(context, fighter, false);
    } else if (roll <= f.PunchesMissed[round]) {
        MissPunch(context, fighter);
        MaybeCounter(context, fighter);
    } else if (roll <= f.Fighter.Clinching) {
        Clinch(context, fighter);
    } else if (roll >= 1 && roll <= 79) {
        MoveInRing(context, fighter);
    } else if (roll == 80) {
        if (context.Bout().CheckForInjuries) InjuryCheck(context, fighter);
    } else {
        context.Screen().MessageBox("Stop in DoFighterAction");
    }
    SwellingStoppageCheck(context);
}

void ThrowPunch(BoutContext& context, int puncher, bool isCounter) {
    // Stops the counter exchanges once less than a second of the round remains.
    if (context.State.SecondsLeft < 1.0f) return;
    const int round = context.State.CurrentRound;
    const CCombatant& p = context.Fighter(puncher);
    const int power = context.Roll(20);
    // With HittingPower 4, a Roll(20) of 1 to 4 becomes a power punch, unless the fighter is
    // covering up.
    if (power <= p.HittingPower[round] && p.Strategy != kCoverUp) {
        PowerPunch(context, puncher, isCounter, false);
        PunchTail(context, puncher);
        return;
    }
    const int exchange = context.Roll(100);
    // Counters never produce an even exchange; they go straight to the scoring test.
    if (!isCounter && exchange <= 7) {
        EvenExchange(context, puncher);
        PunchTail(context, puncher);
    } else if (ScoringPunch(context, puncher, isCounter)) {
        PunchTail(context, puncher);
    } else {
        MissPunch(context, puncher);
        MaybeCounter(context, puncher);
    }
}

bool ScoringPunch(BoutContext& context, int puncher, bool isCounter) {
    const int round = context.State.CurrentRound;
    CCombatant& p = context.Fighter(puncher);
    const int type = p.SelectPunch(true, context.Random());
    CountLanded(p, type, round);
    const int points = PunchPoints(type);
    if (points == 0) return false;
    AddPoints(p, round, points);
    context.Commentary().Punch(puncher, type, isCounter, context.Fighters());
    return true;
}

void PowerPunch(BoutContext& context, int puncher, bool isCounter, bool isAutomaticKO) {
    BoutState& state = context.State;
    const int round = state.CurrentRound;
    CCombatant& p = context.Fighter(puncher);
    const CCombatant& o = context.Fighter(OtherFighter(puncher));

    // The clock runs first, so the 10-second test below reads the time left after this punch.
    AdvanceClock(context, 4.5f);
    int result = 0;
    if (!isAutomaticKO) {
        int modifier = 0;
        // A fighter past his fade round weakens as the bout goes on; before it there is no roll.
        const int fadeSpan = 5 * (round - p.FadeRound);
        // Example: with FadeRound 6, a punch in round 8 gives a span of 10 and a modifier of
        // Roll(10). In round 6 or earlier, or with FadeRound 0, there is no roll.
        if (p.FadeRound != 0 && fadeSpan >= 1) modifier = context.Roll(fadeSpan);
        result = PowerPunchResult(context.Random(), modifier, o.ChinVsKnockdown[round]);
        // Points are the result's absolute value. An automatic KO skips this step and keeps result
        // at 0.
        AddPoints(p, round, std::abs(result));
    }
    // The spell roll is drawn on every power punch. A devastating result always starts the spell,
    // while a hurting one needs a roll under 20. Either way, only when no spell is active.
    const int spell = context.Roll(100);
    if (((spell < 20 && result == kPowerHurting) || result == kPowerDevastating) &&
        state.KillerInstinctActive == 0) {
        state.KillerInstinctActive = -1;
        state.KillerInstinctOwner = static_cast<Integer>(puncher);
    }
    // The punch that carries a power punch's damage is drawn from the fighter's power mix, so
    // knockdowns and hurting blows come from hooks, straight punches and uppercuts, not jabs.
    const int type = p.SelectPowerPunch(context.Random());
    CountLanded(p, type, round);

    CCommentary& commentary = context.Commentary();
    // A flash with at least 10 seconds left gets knockdown-flash commentary; later in the round it
    // is described as a special punch. Any other result goes to Knockdown.
    if (result == kPowerFlash) {
        if (state.SecondsLeft >= 10.0f) {
            commentary.KDFlash(puncher, context.Fighters(), context.Bout());
        } else {
            commentary.SpecialPunch(puncher, type, isCounter, result, context.Fighters());
        }
    } else if (result == kPowerOrdinary || result == kPowerHurting) {
        commentary.SpecialPunch(puncher, type, isCounter, result, context.Fighters());
    } else {
        Knockdown(context, puncher, type, isCounter, isAutomaticKO);
    }
}

void EvenExchange(BoutContext& context, int fighter) {
    const int round = context.State.CurrentRound;
    CCombatant& f = context.Fighter(fighter);
    CCombatant& o = context.Fighter(OtherFighter(fighter));
    // Rolls 1 to 50 favour the fighter 3 to 2, 51 to 80 are even at 2 each, and the rest favour
    // the opponent 3 to 2. The roll goes to the commentary so the text matches the split.
    const int roll = context.Roll(100);
    if (roll <= 50) {
        AddPoints(f, round, 3);
        AddPoints(o, round, 2);
    } else if (roll <= 80) {
        AddPoints(f, round, 2);
        AddPoints(o, round, 2);
    } else {
        AddPoints(f, round, 2);
        AddPoints(o, round, 3);
    }
    // Both fighters are credited with one punch of type 1.
    CountLanded(f, 1, round);
    CountLanded(o, 1, round);
    context.Commentary().EvenExchange(fighter, roll, context.Fighters());
}

void MissPunch(BoutContext& context, int fighter) {
    const int round = context.State.CurrentRound;
    CCombatant& f = context.Fighter(fighter);
    ++f.Misses[round];
    // The type drawn here is used only for the commentary; it is not added to any tally.
    const int type = f.SelectPunch(true, context.Random());
    AdvanceClock(context, 4.5f);
    context.Commentary().PunchMissed(fighter, type, context.Fighters());
    // A second advance follows the commentary: Roll(4) plus 2.1 seconds, so a roll of 2 adds 4.1.
    AdvanceClock(context, static_cast<Single>(context.Roll(4)) + 2.1f);
}

void Clinch(BoutContext& context, int fighter) {
    const int opponent = OtherFighter(fighter);
    const int round = context.State.CurrentRound;
    CCombatant& f = context.Fighter(fighter);

    AdvanceClock(context, 4.5f);
    ++f.Clinches[round];
    Single extra = 0.0f;
    // The commentary can set extra seconds through the reference. They are added only while more
    // than half a second remains.
    context.Commentary().Clinching(fighter, extra, context.Fighters());
    if (extra != 0.0f && context.State.SecondsLeft > 0.5f) {
        if (context.Screen().IsRingScreenLoaded() && context.Bout().HideContinue) {
            Delay(context, 150);
        }
        AdvanceClock(context, extra);
    }

    // Rolls of 91 to 100 make a head butt, with cut checks for both fighters. This path returns
    // before the clinch's own duration roll.
    if (context.Roll(100) >= 91) {
        context.Commentary().HeadButt(opponent);
        CheckForCuts(context, fighter, true);
        CheckForCuts(context, opponent, true);
        const int roll = context.Roll(100);
        const int fouls = f.Fighter.Fouls;
        // A Fouls setting of 0, 1 or 2 needs a roll above 90, 70 or 50. Any other setting never
        // leads to a foul check here.
        const bool foul =
            (fouls == 0 && roll > 90) || (fouls == 1 && roll > 70) || (fouls == 2 && roll > 50);
        if (foul) FoulCheck(context, fighter, true);
        return;
    }
    const int roll = context.Roll(100);
    // The clinch lasts 4.5 seconds for rolls up to 60, 9 for 61 to 90, and 12 otherwise.
    AdvanceClock(context, roll <= 60 ? 4.5f : roll <= 90 ? 9.0f : 12.0f);
}

void MoveInRing(BoutContext& context, int fighter) {
    CCombatant& f = context.Fighter(fighter);
    bool backToCenter = false;
    // A fighter on the ropes returns to position 5. The flag tells the commentary that he came
    // back.
    if (f.OnRopes) {
        context.State.RingPosition = 5;
        f.OnRopes = false;
        backToCenter = true;
    }
    ++f.Movements;
    AdvanceClock(context, 4.5f);
    context.Commentary().RingMovement(fighter, f.Fighter.Style, backToCenter);
}

void ChangeRingPosition(BoutContext& context, int fighter) {
    // Rolls of 1 to 25 leave the position unchanged.
    if (context.Roll(100) <= 25) return;
    BoutState& state = context.State;
    const int old = state.RingPosition;
    const int next = NextRingPosition(context.Random(), old);
    state.RingPosition = static_cast<Integer>(next);
    // At position 5 nobody is on the ropes. Any other position puts the opponent there and takes
    // the mover off.
    if (next == 5) {
        context.Fighter(1).OnRopes = false;
        context.Fighter(2).OnRopes = false;
    } else {
        context.Fighter(OtherFighter(fighter)).OnRopes = true;
        context.Fighter(fighter).OnRopes = false;
    }
    // Commentary comes only on a real change. The last argument says whether the old position was
    // anywhere other than 5.
    if (next != old) {
        context.Commentary().RingPosition(fighter, next, old != 5);
        context.Commentary().PauseAfterCommentary();
    }
}

}  // namespace korvell
