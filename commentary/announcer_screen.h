#pragma once
// The announcer screen as the commentary writes to it: two rich-text boxes laid one over the
// other, box 1 (the shadow, always black) one pixel right and down behind box 0 (the front, in
// the line's colour). The post-fight announcer screen implements it; NullAnnouncerScreen takes
// the lines of an undisplayed bout and drops them.

#include <string>

#include "commentary/rich_text.h"
#include "outside/basic_types.h"

namespace korvell {

inline constexpr int kAnnouncementFrontBox = 0;
inline constexpr int kAnnouncementShadowBox = 1;

class AnnouncerScreen {
  public:
    virtual ~AnnouncerScreen() = default;
    virtual RichTextBox& AnnouncementBox(int index) = 0;
};

// A box that ignores everything written to it.
class NullRichTextBox : public RichTextBox {
  public:
    void PrepareForWriting() override {}
    void SetParagraphIndent(int) override {}
    void SetAlignment(TextAlignment) override {}
    void MoveToEnd() override {}
    void SetTextColour(Long) override {}
    void InsertText(const std::string&) override {}
    void FocusIfVisible() override {}
    void SetTabStop(int, int) override {}
};

class NullAnnouncerScreen : public AnnouncerScreen {
  public:
    RichTextBox& AnnouncementBox(int) override { return box_; }

  private:
    NullRichTextBox box_;
};

// Writes one announcement line to the shadow box in black and then to the front box in colour
// (0x00BBGGRR), indented by indentInches and centred or left-aligned. An empty text writes
// nothing. Announcement lines never reach the commentary log.
void WriteAnnouncement(AnnouncerScreen& screen, const std::string& Text, Long Colour,
                       bool ContinueParagraph, double IndentInches, bool Centred);

}  // namespace korvell
