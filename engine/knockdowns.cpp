/*
 * Settles a knockdown once a blow has put a fighter down. It may be ruled a push, may end the bout
 * under the three-knockdown rule, and otherwise goes to a knockout count or a standing count,
 * either of which the bell can cut short. Each count credits the puncher with round points and
 * adds the time down to the fallen fighter. RefereeStoppageCheck stops a bout on punch points
 * piled up over recent rounds, and may first allow one finishing power punch.
 */
#include "engine/knockdowns.h"

#include <algorithm>

#include "commentary/commentary.h"
#include "engine/actions.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/game_tables.h"
#include "engine/ring_panels.h"

namespace korvell {
namespace {

bool LastRound(const BoutContext& context) {
    return context.State.CurrentRound == context.Bout().ScheduledRounds;
}

bool KnockedOut(BoutContext& context, int fighter) {
    CCombatant& f = context.Fighter(fighter);
    const int round = context.State.CurrentRound;
    if (context.KnockoutVerdict) {
        // A verdict hook set on the context replaces the fighter's own check, and its answer is
        // also stored in IsKnockedOut.
        f.IsKnockedOut = context.KnockoutVerdict(f, round);
        return f.IsKnockedOut;
    }
    return f.CheckKnockedOut(round, context.Random());
}

// The bell has rung over the count: the round is over, whatever the clock still shows, so no
// more action follows (and after the last round's bell the bout goes to the cards).
void BellSaves(BoutContext& context, int puncher) {
    context.Commentary().KDSavedByTheBell(puncher, LastRound(context));
    // Advances the clock by all the seconds left, so the round ends at the bell.
    AdvanceClock(context, context.State.SecondsLeft);
}

void StandingCount(BoutContext& context, int puncher) {
    const int round = context.State.CurrentRound;
    CCombatant& p = context.Fighter(puncher);
    CCombatant& o = context.Fighter(OtherFighter(puncher));
    // A roll of 55 falls in the row up to 60: seven seconds down and 8 points to the puncher.
    const CountResult count = CountTable(context.Roll(90));
    p.RoundPoints[round] = static_cast<Integer>(p.RoundPoints[round] + count.Points);
    o.TimeDown = static_cast<Integer>(o.TimeDown + count.TimeDown);

    CCommentary& commentary = context.Commentary();
    commentary.KDCount(puncher, count.TimeDown, context.Bout());
    if (SavedByBell(context, count.TimeDown)) {
        BellSaves(context, puncher);
        return;
    }
    if (context.Bout().MandatoryEightCount && count.TimeDown < 8) {
        commentary.KDMandatory8(puncher, context.Fighters());
        // A fighter up at 7 still waits out the eight, so the clock moves one more second.
        AdvanceClock(context, static_cast<Single>(8 - count.TimeDown));
    } else {
        commentary.KDBackOnFeet(puncher, context.Fighters());
    }
    // After the count the action restarts in the centre cell, off the ropes.
    context.State.RingPosition = 5;
    p.OnRopes = false;
    o.OnRopes = false;
}

void KnockoutCount(BoutContext& context, int puncher) {
    BoutState& state = context.State;
    const int round = state.CurrentRound;
    CCombatant& p = context.Fighter(puncher);
    CCombatant& o = context.Fighter(OtherFighter(puncher));
    o.TimeDown = static_cast<Integer>(o.TimeDown + 10);
    // A knockout credits the puncher with 7 plus context.Roll(3) points in this round.
    p.RoundPoints[round] = static_cast<Integer>(p.RoundPoints[round] + 7 + context.Roll(3));

    CCommentary& commentary = context.Commentary();
    commentary.KDCount(puncher, 10, context.Bout());
    if (SavedByBell(context, 10)) {
        BellSaves(context, puncher);
        return;
    }
    commentary.KnockOut(puncher);
    state.BoutWinner = static_cast<Integer>(puncher);
    state.BoutResult = kResultKnockout;
    state.ResultDetail = -1;
}

}  // namespace

CountResult CountTable(int roll) {
    struct Row {
        int UpTo;
        int TimeDown;
        int Points;
    };
    static constexpr Row kRows[] = {{5, 1, 6},  {10, 2, 6}, {20, 3, 6}, {30, 4, 7}, {40, 5, 7},
                                    {50, 6, 7}, {60, 7, 8}, {80, 8, 9}, {90, 9, 10}};
    for (const Row& row : kRows) {
        if (roll <= row.UpTo) return {row.TimeDown, row.Points};
    }
    // Rolls above 90 read as the last row.
    return {9, 10};
}

void Knockdown(BoutContext& context, int puncher, int punchType, bool isCounter,
               bool isAutomaticKO) {
    static_cast<void>(isCounter);
    BoutState& state = context.State;
    const int round = state.CurrentRound;
    const int opponent = OtherFighter(puncher);
    CCommentary& commentary = context.Commentary();

    // Every knockdown is looked at: one in a hundred is ruled a push.
    if (context.Roll(100) == 65) {
        AdvanceClock(context, 3.7f);
        commentary.PushedDown(puncher);
        // A push ends here with no knockdown counted, except for an automatic knockout, which goes
        // on to its count anyway.
        if (!isAutomaticKO) return;
    }
    commentary.KDPunch(puncher, punchType, isAutomaticKO);

    CCombatant& p = context.Fighter(puncher);
    CCombatant& o = context.Fighter(opponent);
    ++o.KnockdownsSuffered[round];
    // Each knockdown raises this round's knockdown chin by the Recovery rating, and
    // PowerPunchResult's knockdown share grows with that value.
    o.ChinVsKnockdown[round] = static_cast<Integer>(o.ChinVsKnockdown[round] + o.Fighter.Recovery);
    ++p.KnockdownsScored;
    if (punchType >= 1 && punchType <= 10)
        ++p.KnockdownPunches[static_cast<std::size_t>(punchType)];

    // The third knockdown in one round ends the bout at once, with no count.
    if (context.Bout().ThreeKnockdownRule && o.KnockdownsSuffered[round] > 2) {
        state.BoutWinner = static_cast<Integer>(puncher);
        state.BoutResult = kResultThreeKnockdowns;
        return;
    }
    if (isAutomaticKO || KnockedOut(context, opponent)) {
        KnockoutCount(context, puncher);
    } else {
        StandingCount(context, puncher);
    }
}

bool SavedByBell(const BoutContext& context, int timeDown) {
    return SavedByBellAt(context, context.State.SecondsLeft, timeDown);
}

bool SavedByBellAt(const BoutContext& context, Single secondsLeft, int timeDown) {
    const bool ruleApplies = context.Bout().SavedByTheBell || LastRound(context);
    // With 6.0 s left, a 6-second count leaves 0.0, under half a second, so the bell saves; with
    // 7.0 s left it leaves 1.0 and the count stands. Outside the last round this also needs the
    // bout's SavedByTheBell rule.
    return secondsLeft - static_cast<Single>(timeDown) < 0.5f && ruleApplies;
}

void RefereeStoppageCheck(BoutContext& context) {
    BoutState& state = context.State;
    // Nothing is checked once the bout is decided, or in a round's final second.
    if (state.BoutResult != 0 || state.SecondsLeft < 1.0f) return;
    const int round = state.CurrentRound;
    TkoWatchState& watch = state.TkoWatch;
    // The watch covers one round: a new round clears the flagged fighter and allows a new warning.
    if (watch.WatchRound != round) {
        watch.WatchRound = static_cast<Integer>(round);
        watch.PossibleTkoFighter = 0;
        watch.Announced = false;
    }
    RefreshRingPanels(context);

    for (int f = 1; f <= 2; ++f) {
        const int o = OtherFighter(f);
        const CCombatant& beaten = context.Fighter(f);
        const CCombatant& puncher = context.Fighter(o);
        int counted = 0;
        int sum = 0;
        // Walks back over up to three rounds, the current one first, adding the puncher's points
        // and raising the limit with each round counted.
        for (int r = round; r >= std::max(1, round - 2); --r) {
            // Only a fighter who is losing the current round can be stopped.
            if (beaten.RoundPoints[round] >= puncher.RoundPoints[round]) break;
            ++counted;
            sum += puncher.RoundPoints[r];
            const int limit = PunishmentLimit(beaten.Fighter.AbsorbPunishment, counted);
            const int own = beaten.RoundPoints[r];
            bool stop = false;
            if (counted == 1) {
                // One round stops the bout only when the puncher leads by more than 15 and reaches
                // the limit: AbsorbPunishment 3 gives limit 22, so 23 points against 5 stop, but
                // 20 against 3 do not.
                stop = sum - own > 15 && sum >= limit;
            } else if (sum >= limit) {
                stop = true;
            } else if (sum - own > 10 && sum + 6 >= limit) {
                watch.PossibleTkoFighter = static_cast<Integer>(f);
            }
            if (stop) {
                state.BoutWinner = static_cast<Integer>(o);
                state.BoutResult = kResultRefereeStoppage;
                break;
            }
        }
    }

    // The warning is made once per round; in the call that makes it, the reprieve below is not
    // rolled, even when a stoppage was also found.
    if (watch.PossibleTkoFighter != 0 && !watch.Announced) {
        watch.Announced = true;
        context.Commentary().TKOPossible(watch.PossibleTkoFighter);
    } else if (state.BoutResult == kResultRefereeStoppage) {
        if (context.Roll(100) <= 40 && state.SecondsLeft >= 10.0f) {
            // The referee lets it go on for one more punch, which finishes the bout. The winner
            // is named again by the knockout count; saved by the bell, the bout goes on.
            const int finisher = state.BoutWinner;
            state.BoutResult = 0;
            state.BoutWinner = 0;
            PowerPunch(context, finisher, false, true);
        }
    }
}

}  // namespace korvell
