/*
 * Decides who acts in a round. SetControlFactors sets each fighter's control factor for the round
 * from the style matchup, the gap between the two fighters, a per-fighter modifier and a
 * fast-start penalty. ChooseAggressor picks the round's aggressor from Aggressiveness rolls.
 * ChooseFighterInControl then settles each exchange: it starts with the aggressor and passes the
 * test back and forth on d20 rolls against those factors, unless a killer-instinct spell hands the
 * exchange to its owner. Motivation can move a factor by one early in the round, and
 * ChooseStrategies keeps or drops each chosen strategy on a roll.
 */
#include "engine/control.h"

#include <algorithm>
#include <cstdlib>

#include "commentary/commentary.h"
#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "engine/display.h"
#include "engine/game_tables.h"
#include "engine/scoring.h"

namespace korvell {
namespace {

// The strategy code for covering up; Tendency maps the same code to CoverUp.
constexpr int kCoverUp = 1;

// The stored tendency that backs a strategy code.
int Tendency(const CFighter& fighter, int strategy) {
    // Codes 3 and 4 share FightOutside, and codes 5 and 6 share GoForKnockout. Code 0 or any other
    // code adds nothing to the chance in ChooseStrategies.
    switch (strategy) {
        case 1:
            return fighter.CoverUp;
        case 2:
            return fighter.FightInside;
        case 3:
        case 4:
            return fighter.FightOutside;
        case 5:
        case 6:
            return fighter.GoForKnockout;
        default:
            return 0;
    }
}

bool Qualifies(BoutContext& context, int fighter) {
    const int round = context.State.CurrentRound;
    // Roll(100) plus the round's aggressiveness must reach 51. With aggressiveness 10, a roll of
    // 41 or more qualifies, which is 60 in 100.
    return context.Roll(100) + context.Fighter(fighter).Aggressiveness[round] >= 51;
}

}  // namespace

void SetControlFactors(BoutContext& context) {
    const int round = context.State.CurrentRound;
    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        // An EitherStyle fighter gets a defence or power adjustment and skips the matchup, so his
        // ControlFactor[0] keeps whatever value it held.
        if (f.EitherStyle) {
            if (f.Fighter.Style == 1) {
                f.Defense[round] = static_cast<Integer>(f.Defense[round] + 1);
            } else if (f.Fighter.Style == 0) {
                // Power is kept at 0 or above.
                f.HittingPower[round] =
                    static_cast<Integer>(std::max(0, f.HittingPower[round] - 1));
            }
            context.Screen().MessageBox("Stop in SetControlFactors");
            continue;
        }
        const int opponentStyle = context.Fighter(OtherFighter(i)).Fighter.Style;
        // An opponent style other than 0 or 1 leaves ControlFactor[0] as it was.
        if (opponentStyle == 0) f.ControlFactor[0] = f.Fighter.CFvsBoxer;
        if (opponentStyle == 1) f.ControlFactor[0] = f.Fighter.CFvsSlugger;
    }
    CCombatant& one = context.Fighter(1);
    CCombatant& two = context.Fighter(2);
    const int difference = std::abs(one.ControlFactor[0] - two.ControlFactor[0]);
    // On a tie, fighter 1 is taken as the stronger. Both fighters then get their factor from the
    // gap alone, not from their own values.
    CCombatant& stronger = one.ControlFactor[0] >= two.ControlFactor[0] ? one : two;
    CCombatant& weaker = &stronger == &one ? two : one;
    stronger.ControlFactor[0] = StrongerControlFactor(difference);
    weaker.ControlFactor[0] = WeakerControlFactor(difference);
    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        f.ControlFactor[round] = static_cast<Integer>(f.ControlFactor[0] + f.ControlFactorModifier);
        // Every round up to FastStarter loses one: with FastStarter 3, rounds 1 to 3 are each one
        // lower.
        if (round <= f.Fighter.FastStarter) --f.ControlFactor[round];
    }
}

int ChooseAggressor(BoutContext& context) {
    const EngineOptions& options = context.Options();
    // Rule A is a plain coin toss. Rule C without rule B loops until at least one fighter
    // qualifies, and tosses a coin when both do. Otherwise the loop runs until exactly one fighter
    // qualifies.
    if (options.AggressorRuleA) return context.Roll(2);
    if (options.AggressorRuleC && !options.AggressorRuleB) {
        while (true) {
            const bool one = Qualifies(context, 1);
            const bool two = Qualifies(context, 2);
            if (one && two) return context.Roll(2);
            if (one) return 1;
            if (two) return 2;
        }
    }
    while (true) {
        const bool one = Qualifies(context, 1);
        const bool two = Qualifies(context, 2);
        if (one != two) return one ? 1 : 2;
    }
}

void ChooseStrategies(BoutContext& context) {
    const std::array<Integer, 3> chosen = context.Screen().ChooseStrategies(context.State);
    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        const int code = chosen[i];
        // The better advice of the two corner men counts. With advice 20, Intellect 30 and a
        // tendency of 10, the chance is 60, so a roll of 61 to 100 drops the strategy to 0.
        const int advice = std::max(f.Trainer.Strategy, f.CutMan.Strategy);
        const int chance = advice + f.Fighter.Intellect + Tendency(f.Fighter, code);
        f.Strategy = static_cast<Integer>(context.Roll(100) > chance ? 0 : code);
    }
}

void Motivation(BoutContext& context) {
    BoutState& state = context.State;
    const int round = state.CurrentRound;
    const Single halfMinuteIn = context.Bout().RoundSeconds() - 30.0f;
    // Runs only on a 7 to 10 of a ten-sided roll, and only while more than RoundSeconds minus 30
    // remain: in a 180-second round, that means more than 150 seconds left.
    if (!(context.Roll(10) >= 7 && state.SecondsLeft > halfMinuteIn)) return;

    std::array<bool, 3> positive{};
    std::array<bool, 3> negative{};
    std::array<bool, 3> cutManSpoke{};
    std::array<bool, 3> trainerSpoke{};
    for (int i = 1; i <= 2; ++i) {
        CCombatant& f = context.Fighter(i);
        // The cut man speaks only when his Motivate is strictly higher; a tie goes to the trainer.
        // A Motivate of 8 gives a positive word 40 times in 100.
        const bool cutManSpeaks = f.CutMan.Motivate > f.Trainer.Motivate;
        (cutManSpeaks ? cutManSpoke : trainerSpoke)[i] = true;
        const int chance = 5 * (cutManSpeaks ? f.CutMan.Motivate : f.Trainer.Motivate);
        const int roll = context.Roll(100);
        if (roll <= chance) {
            ++f.ControlFactor[round];
            positive[i] = true;
        } else if (roll >= 96 && round > 1 && !WonRoundOnCards(context, i, round - 1)) {
            --f.ControlFactor[round];
            negative[i] = true;
            // One of the corner, trainer (1) or cut man (2), has had a word too many.
            (context.Roll(2) == 1 ? trainerSpoke : cutManSpoke)[i] = true;
        }
    }
    int reported = 0;
    bool isNegative = false;
    // A negative word is reported before any positive one, and fighter 2's before fighter 1's; two
    // positives go to a coin toss. Only one fighter's word reaches the commentary.
    if (negative[1] || negative[2]) {
        reported = negative[2] ? 2 : 1;
        isNegative = true;
    } else if (positive[1] && positive[2]) {
        reported = context.Roll(2);
    } else if (positive[1] || positive[2]) {
        reported = positive[1] ? 1 : 2;
    }
    if (reported == 0) return;
    context.Commentary().Motivation(reported, isNegative, context.Fighters(), cutManSpoke[reported],
                                    trainerSpoke[reported]);
}

int ChooseFighterInControl(BoutContext& context, bool reset) {
    BoutState& state = context.State;
    if (reset) {
        state.KillerInstinctLeft = 0;
        return 0;
    }
    const int round = state.CurrentRound;
    if (state.KillerInstinctActive != 0) {
        const int owner = state.KillerInstinctOwner;
        CCombatant& o = context.Fighter(OtherFighter(owner));
        // The first exchange of a spell loads the count from the owner's current KillerInstinct.
        // It may also turn the opponent to covering up, asking the user only when the corner is
        // interactive.
        if (state.KillerInstinctLeft == 0) {
            state.KillerInstinctLeft = context.Fighter(owner).KillerInstinct;
            if (o.Fighter.CoverUp > 0 && o.Strategy != kCoverUp) {
                const CBout& bout = context.Bout();
                const bool ask =
                    bout.InteractiveCorner &&
                    (bout.AdvisedCorner == 1 || (bout.AdvisedCorner == 0 && owner == 2));
                if (!ask || context.Screen().AskYesNo("Use Cover Up Strategy", "")) {
                    o.Strategy = kCoverUp;
                    o.RecordStrategy(round, state.KillerInstinctActive != 0);
                }
            }
        }
        // Every call during the spell returns the owner. A count of 3 gives three exchanges; a
        // count of 0 still gives one exchange before the spell clears and the owner's value is
        // restored from his record.
        --state.KillerInstinctLeft;
        if (state.KillerInstinctLeft <= 0) {
            state.KillerInstinctLeft = 0;
            context.Fighter(owner).KillerInstinct = context.Fighter(owner).Fighter.KillerInstinct;
            state.KillerInstinctActive = 0;
            state.KillerInstinctOwner = 0;
        }
        return owner;
    }

    CCommentary& commentary = context.Commentary();
    // Testing starts with the round's aggressor, or with fighter 1 when the aggressor is anything
    // but 2.
    int candidate = state.RoundAggressor == 2 ? 2 : 1;
    commentary.Filler(context.Fighters(), context.Bout(), true);
    // The test value is the round's control factor, plus the opponent's FightOnRopes while the
    // opponent is on the ropes. A roll of 1 to 20 at or under the value wins: a value of 12 wins
    // 60 times in 100, and 20 or more always wins.
    const auto testValue = [&](int who) {
        const CCombatant& other = context.Fighter(OtherFighter(who));
        return context.Fighter(who).ControlFactor[round] +
               (other.OnRopes ? other.Fighter.FightOnRopes : 0);
    };
    while (true) {
        const int value = testValue(candidate);
        bool inControl = context.Roll(20) <= value;
        // Two fighters who can both never win a test would trade the exchange forever; the
        // candidate keeps it.
        if (!inControl && value <= 0 && testValue(OtherFighter(candidate)) <= 0) inControl = true;
        if (!inControl) candidate = OtherFighter(candidate);
        commentary.Filler(context.Fighters(), context.Bout(), false);
        // Each test costs 0.4 seconds of clock and one filler line, whether it is won or lost.
        AdvanceClock(context, 0.4f);
        if (inControl) return candidate;
    }
}

}  // namespace korvell
