/*
 * Checks two rich-text helpers against recording boxes. ClearTabStops must reset every tab stop,
 * from the last down to the first. WriteAnnouncement must write each announcement to both
 * announcement boxes, black in the shadow box and the given colour in the front box.
 */
#include "commentary/rich_text.h"

#include <gtest/gtest.h>

#include "commentary/announcer_screen.h"

namespace korvell {
namespace {

// A box that notes the order in which tab stops are set.
class TabRecorder : public NullRichTextBox {
  public:
    // Holds (index, twips) pairs in call order, so a test can check both how many stops were set
    // and in what order.
    std::vector<std::pair<int, int>> Calls;
    void SetTabStop(int index, int twips) override { Calls.emplace_back(index, twips); }
};

TEST(ClearTabStops, ClearsAllFourteenLastToFirst) {
    TabRecorder box;
    ClearTabStops(box);
    // Fourteen calls, starting at stop 14 and ending at stop 1, each setting 0 twips.
    ASSERT_EQ(box.Calls.size(), 14u);
    EXPECT_EQ(box.Calls.front(), std::make_pair(14, 0));
    EXPECT_EQ(box.Calls.back(), std::make_pair(1, 0));

    MemoryRichTextBox memory;
    memory.SetTabStop(3, 600);
    memory.SetTabStop(14, 7500);
    ClearTabStops(memory);
    for (int tab : memory.TabStops()) EXPECT_EQ(tab, 0);
    // Index 15 lies past the last of the fourteen stops, so the memory box throws instead of
    // storing it.
    EXPECT_THROW(memory.SetTabStop(15, 1), std::out_of_range);
}

class MemoryAnnouncer : public AnnouncerScreen {
  public:
    // Indexed by kAnnouncementFrontBox and kAnnouncementShadowBox; the override does not check the
    // index.
    MemoryRichTextBox Boxes[2];
    RichTextBox& AnnouncementBox(int index) override { return Boxes[index]; }
};

TEST(WriteAnnouncement, ShadowInBlackThenFrontInColour) {
    MemoryAnnouncer screen;
    WriteAnnouncement(screen, "Ladies and gentlemen", 0x00FFFF00, false, 0, false);
    WriteAnnouncement(screen, "Judge one: 96-94", 0x002BE4FF, true, 1, true);
    // An empty announcement still adds a line break, which is the final "\r\n" in the expected
    // text.
    WriteAnnouncement(screen, "", 0x00FFFF00, false, 0, false);
    for (const MemoryRichTextBox& box : screen.Boxes) {
        EXPECT_EQ(box.Text(), "\r\nLadies and gentlemen\r\nJudge one: 96-94\r\n");
    }
    const auto& front = screen.Boxes[kAnnouncementFrontBox].Runs();
    const auto& back = screen.Boxes[kAnnouncementShadowBox].Runs();
    ASSERT_EQ(front.size(), 3u);
    EXPECT_EQ(front[1].Colour, 0x00FFFF00);
    EXPECT_EQ(back[1].Colour, kColourBlack);
    EXPECT_EQ(front[2].Colour, 0x002BE4FF);
    // The second call's indent of 1 shows up as 1440 twips, and its centring applies to both
    // boxes.
    EXPECT_EQ(front[2].IndentTwips, 1440);
    EXPECT_EQ(front[2].Alignment, TextAlignment::Centred);
    EXPECT_EQ(back[2].Alignment, TextAlignment::Centred);
    EXPECT_EQ(front[1].Alignment, TextAlignment::Left);
}

}  // namespace
}  // namespace korvell
