#pragma once
// What a bout shows and waits for. The engine and the commentary talk to this interface only;
// the desktop ring screen implements it with event-pumping waits, and an undisplayed bout uses
// NullDisplay, which never shows anything and never waits. All waits are loops the engine runs
// itself over PumpEvents, which applies the user's button presses to the bout's flags.

#include <array>
#include <string>
#include <vector>

#include "engine/round_stats.h"
#include "outside/basic_types.h"

namespace korvell {

struct BoutState;
struct ResultAnnouncement;
class BoutContext;

// An RGB colour for the panel marks.
struct PanelColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    friend bool operator==(const PanelColour&, const PanelColour&) = default;
};

// The rating and punch panels of one fighter, as the ring screen shows them.
struct FighterRingPanel {
    Integer ControlFactor = 0;
    Integer HittingPower = 0;
    Integer Endurance = 0;
    Integer Defense = 0;
    Integer Punching = 0;
    Integer Counterpunching = 0;
    Integer ChinVsKnockdown = 0;
    Integer ChinVsKnockout = 0;
    Integer Recovery = 0;
    // The round the "this round" figures are of: the round under way, or between rounds (the
    // next round's clock not yet started) the round just fought.
    Integer FiguresRound = 0;
    std::array<Long, 6> LandedThisRound{};  // [kind 1..5], [0] all kinds; each punch counts 4
    std::array<Long, 6> LandedInBout{};
    RoundPunchStats RoundFigures;  // of FiguresRound
    RoundPunchStats BoutFigures;   // the bout so far
    Integer KnockdownsScored = 0;
    Integer KnockdownsThisRound = 0;  // knockdowns suffered in FiguresRound
    Integer KnockdownsSufferedInBout = 0;
    Integer FoulWarnings = 0;
    Integer Strategy = 0;
    friend bool operator==(const FighterRingPanel&, const FighterRingPanel&) = default;
};

// The injury panel of one fighter.
struct FighterInjuryPanel {
    Integer RoundPoints = 0;
    int EnduranceBarWidth = 0;    // 0..88
    int RightSwellingWidth = -1;  // -1 while the eye is not swollen, else 0..24
    int LeftSwellingWidth = -1;
    bool HandsLow = false;
    PanelColour FatigueColour;
    std::array<PanelColour, 9> CutColour{};  // [location 1..8]
    std::array<bool, 9> CutColourSet{};      // false: the mark keeps its colour
    friend bool operator==(const FighterInjuryPanel&, const FighterInjuryPanel&) = default;
};

class Display {
  public:
    virtual ~Display() = default;

    // Whether the ring screen is loaded (an undisplayed bout has none).
    virtual bool IsRingScreenLoaded() const = 0;
    // Whether a loaded screen of that name exists and, when visibleOnly, is visible.
    virtual bool IsFormLoaded(const std::string& name, bool visibleOnly) const = 0;

    // Processes pending user-interface events; presses of Stop, Begin and Continue and the
    // rematch command set the matching flags in the state.
    virtual void PumpEvents(BoutState& state) = 0;
    // Waits the given milliseconds while processing events.
    virtual void Delay(int milliseconds, BoutState& state) = 0;

    // Ring screen: shown at the bout setup with both names and records.
    virtual void ShowRingScreen(const std::array<std::string, 3>& names,
                                const std::array<std::string, 3>& records) = 0;
    virtual void HideContinueButton() = 0;  // and gives the Stop button the focus
    virtual void EnableContinue(bool enabled, const std::string& caption) = 0;
    virtual void UnloadRingScreen() = 0;
    virtual void ShowRoundStart(int round) = 0;  // round label and the round's commentary tab
    virtual void ShowClock(Single secondsLeft) = 0;
    virtual void ShowRingPanels(const std::array<FighterRingPanel, 3>& panels) = 0;
    virtual void ShowInjuryPanels(const std::array<FighterInjuryPanel, 3>& panels) = 0;
    // Shows "Select Strategy" for both fighters and "Begin"; waits, through PumpEvents, for
    // Begin or Stop; returns the strategy codes the user picked ([1], [2]; 0 none).
    virtual std::array<Integer, 3> ChooseStrategies(BoutState& state) = 0;

    // Commentary: one line into the round's box in a palette colour (10 + fighter, 13, 14, 15).
    virtual void WriteCommentaryLine(int round, const std::string& text, int colour,
                                     bool continueParagraph) = 0;
    virtual bool AutoScroll() const = 0;
    virtual int ScrollSpeed() const = 0;

    // Boxes: an impossible internal state ("Stop in ..."), and a corner question.
    virtual void MessageBox(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& title, const std::string& message) = 0;

    // Post-fight screens. Each returns true for forward and false for back.
    virtual void DisplayAnnouncer(const ResultAnnouncement& announcement,
                                  const BoutContext& context) = 0;
    virtual bool DisplayResults(BoutContext& context) = 0;
    virtual bool DisplayScoreCard(BoutContext& context) = 0;
    virtual bool DisplayPunchStats(BoutContext& context) = 0;  // the bout round by round
    virtual bool DisplayStats(BoutContext& context) = 0;       // may set RematchRequested
    virtual void UnloadPostFightScreens() = 0;
};

// The display of an undisplayed bout: shows nothing, never waits, answers No, and keeps the
// texts of message boxes as warnings for the caller to log.
class NullDisplay : public Display {
  public:
    bool IsRingScreenLoaded() const override { return false; }
    bool IsFormLoaded(const std::string&, bool) const override { return false; }
    void PumpEvents(BoutState&) override {}
    void Delay(int, BoutState&) override {}
    void ShowRingScreen(const std::array<std::string, 3>&,
                        const std::array<std::string, 3>&) override {}
    void HideContinueButton() override {}
    void EnableContinue(bool, const std::string&) override {}
    void UnloadRingScreen() override {}
    void ShowRoundStart(int) override {}
    void ShowClock(Single) override {}
    void ShowRingPanels(const std::array<FighterRingPanel, 3>&) override {}
    void ShowInjuryPanels(const std::array<FighterInjuryPanel, 3>&) override {}
    std::array<Integer, 3> ChooseStrategies(BoutState&) override { return {}; }
    void WriteCommentaryLine(int, const std::string&, int, bool) override {}
    bool AutoScroll() const override { return true; }
    int ScrollSpeed() const override { return 0; }
    void MessageBox(const std::string& text) override { warnings_.push_back(text); }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void DisplayAnnouncer(const ResultAnnouncement&, const BoutContext&) override {}
    bool DisplayResults(BoutContext&) override { return true; }
    bool DisplayScoreCard(BoutContext&) override { return true; }
    bool DisplayPunchStats(BoutContext&) override { return true; }
    bool DisplayStats(BoutContext&) override { return true; }
    void UnloadPostFightScreens() override {}

    const std::vector<std::string>& Warnings() const { return warnings_; }

  private:
    std::vector<std::string> warnings_;
};

}  // namespace korvell
