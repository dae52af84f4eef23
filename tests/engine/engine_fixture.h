#pragma once
// Shared pieces of the engine tests: a small pair of fighters, a bout, and a display that
// behaves like a user who presses Continue at once, optionally Stop or Rematch.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/bout_context.h"
#include "engine/display.h"
#include "outside/bout.h"
#include "outside/combatant.h"
#include "outside/random_source.h"

namespace korvell::testing {

// Every punch is one kind: a three-point jab (type 1) unless told otherwise.
inline void SinglePunchMix(CFighter& f, int punchType = 1) {
    f.Jabs3Pt = f.Hooks3Pt = f.Crosses3Pt = f.Combinations3Pt = f.Uppercuts3Pt = 0;
    f.Jabs2Pt = f.Hooks2Pt = f.Crosses2Pt = f.Combinations2Pt = f.Uppercuts2Pt = 0;
    Single* shares[] = {nullptr,         &f.Jabs3Pt, &f.Hooks3Pt, &f.Crosses3Pt, &f.Combinations3Pt,
                        &f.Uppercuts3Pt, &f.Jabs2Pt, &f.Hooks2Pt, &f.Crosses2Pt, &f.Combinations2Pt,
                        &f.Uppercuts2Pt};
    *shares[punchType] = 100;
}

inline FighterPair TestPair() {
    FighterPair pair;
    CFighter& a = pair[1].Fighter;
    a.FighterId = 1;
    a.FirstName = "Ann";
    a.LastName = "Able";
    a.Style = 0;
    a.Endurance = 7;
    CFighter& b = pair[2].Fighter;
    b.FighterId = 2;
    b.FirstName = "Bob";
    b.LastName = "Baker";
    b.Style = 1;
    b.Endurance = 9;
    b.CFvsBoxer = 9;
    b.CFvsSlugger = 7;
    for (int i = 1; i <= 2; ++i) {
        pair[i].Trainer.Name = "Trainer";
        pair[i].CutMan.Name = "Cut man";
    }
    return pair;
}

inline CBout TestBout(int rounds = 10) {
    CBout bout;
    bout.ScheduledRounds = static_cast<Integer>(rounds);
    bout.NoDisplay = true;
    bout.Location.Name = "Harbour Hall";
    bout.FightDate = Date{2001, 3, 5};
    return bout;
}

// A ring screen that is always ready: Continue is pressed as soon as it is waited for, the
// strategies are left at none, and a hook can act on the state whenever events are pumped.
class ScriptedDisplay : public NullDisplay {
  public:
    std::function<void(BoutState&)> OnPump;
    std::function<bool(BoutContext&)> OnStats;
    int StatsShown = 0;
    int ResultsShown = 0;
    bool Loaded = false;
    std::vector<std::array<std::string, 3>> RecordsShown;  // one entry per ring screen shown
    std::vector<Single> ClocksShown;

    bool IsRingScreenLoaded() const override { return Loaded; }
    void ShowRingScreen(const std::array<std::string, 3>&,
                        const std::array<std::string, 3>& records) override {
        Loaded = true;
        RecordsShown.push_back(records);
    }
    void ShowClock(Single secondsLeft) override { ClocksShown.push_back(secondsLeft); }
    void UnloadRingScreen() override { Loaded = false; }
    void PumpEvents(BoutState& state) override {
        if (OnPump) OnPump(state);
        state.ContinuePressed = -1;
    }
    std::array<Integer, 3> ChooseStrategies(BoutState& state) override {
        PumpEvents(state);
        return {};
    }
    bool DisplayResults(BoutContext&) override {
        ++ResultsShown;
        return true;
    }
    bool DisplayStats(BoutContext& context) override {
        ++StatsShown;
        return OnStats ? OnStats(context) : true;
    }
};

// A string table holding only the commentary header's two texts.
inline std::string HeaderTexts(Long id) {
    if (id == 8001) return "";
    if (id == 8002) return " vs. ";
    return {};
}

// A bout caught in the middle of a round, with scripted rolls. By default it is the last round
// with under a minute left, when no cut, foul or swelling check happens, so a test scripts only
// the rolls of the step it is about.
struct RoundFixture {
    FighterPair pair = TestPair();
    CBout bout = TestBout(10);
    ScriptedRandom random;
    NullDisplay display;
    BoutContext context{pair, bout, random, display};

    explicit RoundFixture(int round = 10, Single secondsLeft = 50.0f) {
        context.State.CurrentRound = static_cast<Integer>(round);
        context.State.SecondsLeft = secondsLeft;
        context.State.RingPosition = 3;
        for (int i = 1; i <= 2; ++i) {
            CCombatant& f = pair[i];
            SinglePunchMix(f.Fighter);
            f.Punching[round] = f.Fighter.Punching;
            f.Counterpunching[round] = f.Fighter.Counterpunching;
            f.PunchesMissed[round] = f.Fighter.PunchesMissed;
            f.Defense[round] = f.Fighter.Defense;
            f.HittingPower[round] = f.Fighter.HittingPower;
            f.ChinVsKnockdown[round] = f.Fighter.ChinVsKnockdown;
            f.Aggressiveness[round] = f.Fighter.Aggressiveness;
            f.KillerInstinct = f.Fighter.KillerInstinct;
        }
        context.KnockoutVerdict = [](CCombatant&, int) { return false; };
    }
    BoutState& state() { return context.State; }
};

}  // namespace korvell::testing
