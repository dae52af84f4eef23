#pragma once
// A displayed bout for the event commentary tests: the commentary fixture with the ring screen
// on (auto-scroll, so lines are shown without waiting for Continue), its own CCommentary, and
// helpers that write string-table groups whose variants name themselves ("F21 (FtrA)").

#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "tests/commentary/commentary_fixture.h"

namespace korvell::testing {

// "group BASE SHAPE" with `count` variants "TAG1 (FtrA)" .. "TAGcount (FtrA)" (or another
// body after the number); a shape of "blocks 2" writes twice as many.
inline std::string Group(int base, int count, const std::string& tag, const std::string& shape = {},
                         const std::string& body = " (FtrA)") {
    std::string text = "group " + std::to_string(base) + (shape.empty() ? "" : " " + shape) + "\n";
    const int total = shape == "blocks 2" ? 2 * count : count;
    for (int k = 1; k <= total; ++k) text += "- " + tag + std::to_string(k) + body + "\n";
    return text;
}

struct EventFixture : CommentaryFixture {
    CCommentary& commentary;

    explicit EventFixture(const std::string& texts, int round = 3, int rounds = 10)
        : CommentaryFixture(texts), commentary(context.Commentary()) {
        bout.NoDisplay = false;
        bout.ScheduledRounds = static_cast<Integer>(rounds);
        display.AutoScrollOn = true;
        commentary.Initialize(pair, bout);
        state().CurrentRound = static_cast<Integer>(round);
        state().SecondsLeft = 100.0f;
    }
    // The texts shown on the ring screen, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& line : display.Lines) texts.push_back(line.Text);
        return texts;
    }
    std::vector<int> Colours() const {
        std::vector<int> colours;
        for (const auto& line : display.Lines) colours.push_back(line.Colour);
        return colours;
    }
    void Clear() { display.Lines.clear(); }
};

}  // namespace korvell::testing
