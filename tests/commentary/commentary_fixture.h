#pragma once
// A bout for the commentary tests: the engine tests' two fighters and bout, a small string table
// written inline by each test, scripted rolls, and a ring screen that records what it is asked
// to show and how long it is asked to wait.

#include <string>
#include <string_view>
#include <vector>

#include "commentary/commentary_text.h"
#include "engine/bout_context.h"
#include "engine/display.h"
#include "outside/string_table.h"
#include "tests/engine/engine_fixture.h"

namespace korvell::testing {

class RecordingDisplay : public NullDisplay {
  public:
    struct Line {
        int Round;
        std::string Text;
        int Colour;
        bool ContinueParagraph;
    };
    std::vector<Line> Lines;
    std::vector<int> Delays;
    int Pumps = 0;
    int ContinueEnabled = 0;
    bool AutoScrollOn = false;
    int Speed = 7;
    // The pump that presses Continue (1 = the first); 0 never presses it.
    int PressContinueOnPump = 1;

    void WriteCommentaryLine(int round, const std::string& text, int colour,
                             bool continueParagraph) override {
        Lines.push_back({round, text, colour, continueParagraph});
    }
    bool AutoScroll() const override { return AutoScrollOn; }
    int ScrollSpeed() const override { return Speed; }
    void Delay(int milliseconds, BoutState&) override { Delays.push_back(milliseconds); }
    void EnableContinue(bool, const std::string&) override { ++ContinueEnabled; }
    void PumpEvents(BoutState& state) override {
        ++Pumps;
        if (Pumps == PressContinueOnPump) state.ContinuePressed = -1;
        if (Pumps > 100) state.StopRequested = -1;  // a test that forgot to press anything
    }
};

struct CommentaryFixture {
    StringTable table;
    FighterPair pair = TestPair();
    CBout bout = TestBout(10);
    ScriptedRandom random;
    RecordingDisplay display;
    BoutContext context{pair, bout, random, display};
    CommentaryContext text;

    explicit CommentaryFixture(std::string_view fixture = {}) {
        if (!fixture.empty()) table.LoadText(fixture, "fixture.txt");
        context.Texts = table;
        pair[1].Trainer.Name = "Tom Trainer";
        pair[1].CutMan.Name = "Cal Cutman";
        pair[2].Trainer.Name = "Tess Trainer";
        pair[2].CutMan.Name = "Cora Cutman";
        bout.Referee.Name = "Rex Referee";
        bout.Announcer.Name = "Andy Announcer";
        context.State.CurrentRound = 3;
        FillCommentaryContext(text, pair, bout);
    }
    void Refill() { FillCommentaryContext(text, pair, bout); }
    std::string Say(Long id, int who = 1, bool cutMan = false, bool trainer = false,
                    bool eyeLeft = false, int punch = 1, int position = 0) {
        return GetCommentaryText(context, text, id, who, cutMan, trainer, eyeLeft, punch, position);
    }
    BoutState& state() { return context.State; }
};

}  // namespace korvell::testing
