/*
 * Turns the bout's live state into the values the ring screen paints. Each Compute function fills
 * a three-slot array, slot 0 left default and slots 1 and 2 for the fighters. The Refresh
 * functions compute and pass these to the screen only when the bout is displayed. Ratings are read
 * at the current round. Punch counts and knockdowns are read at the round FiguresRound picks,
 * which stays one round behind between rounds.
 */
#include "engine/ring_panels.h"

#include "engine/bout_context.h"
#include "engine/numbers.h"
#include "engine/stamina.h"

namespace korvell {
namespace {

constexpr PanelColour kFatiguePending{0, 192, 192};
constexpr PanelColour kDarkGrey{64, 64, 64};
constexpr PanelColour kClosedCut{192, 192, 192};
constexpr PanelColour kNoseAndLip{255, 128, 128};
constexpr PanelColour kEyeCut{255, 128, 0};
constexpr PanelColour kGash{255, 0, 0};

// Locations up to 2 take kNoseAndLip, 3 to 6 kEyeCut, and any higher location kGash; only open
// cuts (positive values) are passed here.
PanelColour OpenCutColour(int location) {
    if (location <= 2) return kNoseAndLip;
    if (location <= 6) return kEyeCut;
    return kGash;
}

// Between rounds (the next round set up, its clock not yet started) the panels go on showing
// the round just fought, so its figures can be read until the bell.
int FiguresRound(const BoutContext& context) {
    const BoutState& state = context.State;
    // For example, round 3 set up with SecondsLeft still at the full RoundSeconds shows round 2;
    // round 1 never steps back, so this never yields round 0.
    if (state.CurrentRound > 1 && state.SecondsLeft >= context.Bout().RoundSeconds()) {
        return state.CurrentRound - 1;
    }
    return state.CurrentRound;
}

}  // namespace

std::array<FighterRingPanel, 3> ComputeRingPanels(const BoutContext& context) {
    std::array<FighterRingPanel, 3> panels{};
    const int round = context.State.CurrentRound;
    const int figures = FiguresRound(context);
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = context.Fighter(i);
        const CCombatant& o = context.Fighter(OtherFighter(i));
        FighterRingPanel& p = panels[i];
        p.FiguresRound = static_cast<Integer>(figures);
        p.ControlFactor = f.ControlFactor[round];
        p.HittingPower = f.HittingPower[round];
        p.Endurance = f.Stamina[round];
        p.Defense = f.Defense[round];
        // Punching and counterpunching are shown against the opponent: the fighter's rating plus
        // the opponent's Defense of the same round.
        p.Punching = static_cast<Integer>(f.Punching[round] + o.Defense[round]);
        p.Counterpunching = static_cast<Integer>(f.Counterpunching[round] + o.Defense[round]);
        p.ChinVsKnockdown = f.ChinVsKnockdown[round];
        p.ChinVsKnockout = f.Fighter.ChinVsKnockout;
        p.Recovery = f.Fighter.Recovery;
        for (int kind = 1; kind <= 5; ++kind) {
            // Each kind pairs punch types kind and kind+5, and every simulated punch counts as
            // four.
            p.LandedThisRound[kind] =
                4 * (f.PunchesLanded[kind][figures] + f.PunchesLanded[kind + 5][figures]);
            p.LandedInBout[kind] = 4 * f.LandedTotal(kind, 0);
        }
        // With figures at 0 the round's slot 0 stays 0 and RoundFigures keeps its default.
        p.LandedThisRound[0] = figures > 0 ? 4 * f.LandedTotal(0, figures) : 0;
        p.LandedInBout[0] = 4 * f.LandedTotal(0, 0);
        if (figures > 0) p.RoundFigures = FighterRoundStats(f, o, figures);
        p.BoutFigures = FighterRoundStats(f, o, 0);
        p.KnockdownsScored = f.KnockdownsScored;
        p.KnockdownsThisRound = f.KnockdownsSuffered[figures];
        // Knockdowns suffered in the bout are read as the opponent's knockdowns scored.
        p.KnockdownsSufferedInBout = o.KnockdownsScored;
        p.FoulWarnings = f.FoulWarnings;
        p.Strategy = f.Strategy;
    }
    return panels;
}

std::array<FighterInjuryPanel, 3> ComputeInjuryPanels(const BoutContext& context) {
    std::array<FighterInjuryPanel, 3> panels{};
    const int round = context.State.CurrentRound;
    for (int i = 1; i <= 2; ++i) {
        const CCombatant& f = context.Fighter(i);
        FighterInjuryPanel& p = panels[i];
        p.RoundPoints = f.RoundPoints[round];
        p.EnduranceBarWidth =
            static_cast<int>(RoundHalfEvenWhole(StaminaPercent(context, i) * 0.01 * 88));
        // Only entry 1 of each swelling array is shown, scaled to 24 units (50 gives 12); a zero
        // swelling leaves the width at its default.
        if (f.RightEyeSwelling[1] != 0) {
            p.RightSwellingWidth =
                static_cast<int>(RoundHalfEvenWhole(f.RightEyeSwelling[1] * 0.01 * 24));
        }
        if (f.LeftEyeSwelling[1] != 0) {
            p.LeftSwellingWidth =
                static_cast<int>(RoundHalfEvenWhole(f.LeftEyeSwelling[1] * 0.01 * 24));
        }
        p.HandsLow = f.HandsLow;
        p.FatigueColour = f.Fatigue == 1 ? kFatiguePending : kDarkGrey;
        for (int location = 1; location <= 8; ++location) {
            const int cut = f.Cut[location];
            // A positive cut is open and a negative one closed; zero sets no colour and leaves
            // CutColourSet false.
            if (cut > 0) {
                p.CutColour[location] = OpenCutColour(location);
                p.CutColourSet[location] = true;
            } else if (cut < 0) {
                p.CutColour[location] = kClosedCut;
                p.CutColourSet[location] = true;
            }
            // A cut over an eye that has grown past 2 shows as a gash, open or closed.
            if ((location == 3 || location == 4) && (cut > 2 || cut < -2)) {
                p.CutColour[location] = kGash;
                p.CutColourSet[location] = true;
            }
        }
    }
    return panels;
}

void RefreshRingPanels(BoutContext& context) {
    if (!context.Displayed()) return;
    context.Screen().ShowRingPanels(ComputeRingPanels(context));
}

void RefreshInjuryPanels(BoutContext& context) {
    if (!context.Displayed()) return;
    context.Screen().ShowInjuryPanels(ComputeInjuryPanels(context));
}

}  // namespace korvell
