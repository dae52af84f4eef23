#pragma once
// `FRecordSwitchboard`: the records menu over picture 1034. Its commands lead to the editors of
// the stored records, to the rankings, to importing and exporting roster packs, and back to the
// main menu. An editor that is not part of
// the program yet keeps its command, disabled.

#include <array>
#include <functional>

#include "screens/kit/screen_kit.h"

namespace korvell::ui {

class MenuCommand;

class FRecordSwitchboard : public PrefightScreen {
    Q_OBJECT
  public:
    enum Command : int {
        kFighters = 0,
        kGroups = 1,
        kCornerMen = 2,
        kReferees = 3,
        kJudges = 4,
        kAnnouncers = 5,
        kLocations = 6,
        kTitles = 7,
        kClose = 8,
        kRankings = 9,
        kImport = 10,
        kExport = 11,
    };
    static constexpr int kCommandCount = 12;
    static constexpr QRgb kHoverColour = qRgb(0xFF, 0xFF, 0x00);   // &H0000FFFF&
    static constexpr QRgb kNormalColour = qRgb(0xC0, 0xFF, 0xC0);  // &H00C0FFC0&

    explicit FRecordSwitchboard(QWidget* parent = nullptr);

    // Gives a command the screen it opens; a command without one stays disabled. While the
    // screen runs the menu is disabled; afterwards the keyboard is back on the command.
    void SetFlow(int command, std::function<void()> flow);
    MenuCommand* CommandButton(int command) const { return commands_[std::size_t(command)]; }
    void RunCommand(int command);

  private:
    std::array<MenuCommand*, kCommandCount> commands_{};
    std::array<std::function<void()>, kCommandCount> flows_{};
};

}  // namespace korvell::ui
