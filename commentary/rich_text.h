#pragma once
// The rich-text boxes the announcer, result and report screens write into, as the core sees
// them: a box takes coloured text at its end, with a paragraph indent, an alignment and up to
// 14 tab stops. The desktop screens implement RichTextBox over their text widgets; the core
// writes through it without knowing about widgets. MemoryRichTextBox keeps everything written
// to it, for headless use and tests.
//
// Colours are 0x00BBGGRR values (black 0, white 0x00FFFFFF), the form the screens' colour
// settings are stored in. Indents and tab positions are in twips (1440 to the inch).

#include <array>
#include <string>
#include <vector>

#include "outside/basic_types.h"

namespace korvell {

enum class TextAlignment { Left, Centred };

inline constexpr int kTabStopCount = 14;
inline constexpr int kTwipsPerInch = 1440;
inline constexpr Long kColourBlack = 0;

class RichTextBox {
  public:
    virtual ~RichTextBox() = default;
    // Makes the box ready to take text (unlocks it for the program's own writing).
    virtual void PrepareForWriting() = 0;
    virtual void SetParagraphIndent(int twips) = 0;
    virtual void SetAlignment(TextAlignment alignment) = 0;
    // Puts the insertion point after the last character.
    virtual void MoveToEnd() = 0;
    virtual void SetTextColour(Long colour) = 0;
    // Inserts at the insertion point; "\r\n" is a line break.
    virtual void InsertText(const std::string& text) = 0;
    // Gives the box the input focus when it is visible.
    virtual void FocusIfVisible() = 0;
    // Tab stop index 1 .. kTabStopCount; position 0 clears it.
    virtual void SetTabStop(int index, int twips) = 0;
};

// Clears all 14 tab stops, last to first, before a screen sets its own.
void ClearTabStops(RichTextBox& Box);

// Appends text after a line break (unless continueParagraph), then a line break, in the given
// colour, indent and alignment: the way every program line reaches a rich-text box.
void AppendLine(RichTextBox& box, const std::string& text, Long colour, bool continueParagraph,
                int indentTwips, TextAlignment alignment);

// A box with no widget: keeps its text, its tab stops and each stretch of text with the format
// it was written in.
class MemoryRichTextBox : public RichTextBox {
  public:
    struct Run {
        std::string Text;
        Long Colour = kColourBlack;
        int IndentTwips = 0;
        TextAlignment Alignment = TextAlignment::Left;
    };

    void PrepareForWriting() override {}
    void SetParagraphIndent(int twips) override { indent_ = twips; }
    void SetAlignment(TextAlignment alignment) override { alignment_ = alignment; }
    void MoveToEnd() override {}
    void SetTextColour(Long colour) override { colour_ = colour; }
    void InsertText(const std::string& text) override;
    void FocusIfVisible() override {}
    void SetTabStop(int index, int twips) override;

    const std::string& Text() const { return text_; }
    const std::vector<Run>& Runs() const { return runs_; }
    // Tab stop positions, [index 1 .. 14]; [0] is unused.
    const std::array<int, kTabStopCount + 1>& TabStops() const { return tabs_; }
    void Clear();

  private:
    std::string text_;
    std::vector<Run> runs_;
    std::array<int, kTabStopCount + 1> tabs_{};
    Long colour_ = kColourBlack;
    int indent_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace korvell
