/*
 * Writes program lines into any RichTextBox through its virtual calls, and backs
 * MemoryRichTextBox's text log, checked tab stops and clearing.
 */
#include "commentary/rich_text.h"

#include <stdexcept>

namespace korvell {

void ClearTabStops(RichTextBox& Box) {
    for (int index = kTabStopCount; index >= 1; --index) Box.SetTabStop(index, 0);
}

void AppendLine(RichTextBox& box, const std::string& text, Long colour, bool continueParagraph,
                int indentTwips, TextAlignment alignment) {
    box.PrepareForWriting();
    box.SetParagraphIndent(indentTwips);
    box.SetAlignment(alignment);
    box.MoveToEnd();
    box.SetTextColour(colour);
    // Without continueParagraph the text gets a line break before it as well as after it.
    if (!continueParagraph) {
        box.InsertText("\r\n");
        box.MoveToEnd();
    }
    box.InsertText(text + "\r\n");
    box.FocusIfVisible();
    box.MoveToEnd();
}

void MemoryRichTextBox::InsertText(const std::string& text) {
    text_ += text;
    // Each insert becomes its own run in the format set at the time, so one AppendLine may give
    // two runs.
    runs_.push_back({text, colour_, indent_, alignment_});
}

void MemoryRichTextBox::SetTabStop(int index, int twips) {
    if (index < 1 || index > kTabStopCount) {
        throw std::out_of_range("tab stop " + std::to_string(index) + " is not 1 to 14");
    }
    // The index is used as it stands; the array's slot 0 stays unused.
    tabs_[static_cast<std::size_t>(index)] = twips;
}

void MemoryRichTextBox::Clear() {
    // Tab stops and the current colour, indent and alignment are kept.
    text_.clear();
    runs_.clear();
}

}  // namespace korvell
