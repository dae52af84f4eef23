/*
 * Builds the records menu: twelve captioned buttons in two columns with Close below, each routed
 * to RunCommand. Buttons start disabled except Close, and SetFlow enables one once it holds a
 * non-empty flow. RunCommand runs that flow with the whole menu disabled, then returns focus to
 * the command that ran. Close ends the menu through Finish(false).
 */
#include "records/ui/record_switchboard.h"

#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

// Indexed by Command value, so the order must match the enum: index 8 is Close and 9 to 11 follow
// it.
constexpr std::array<const char*, FRecordSwitchboard::kCommandCount> kCaptions = {
    "Fighters",  "Groups", "Corner Men", "Referees", "Judges",    "Announcers",
    "Locations", "Titles", "Close",      "Rankings", "Import...", "Export..."};

// Where each command sits: the editors of people in the left column, of places, groups and
// titles, the rankings and the roster packs in the right, Close alone at the bottom.
QRect Place(int command) {
    constexpr int kLeft = 90;
    constexpr int kRight = 430;
    constexpr int kTop = 110;
    constexpr int kPitch = 62;
    // Each button is 260 by 46, with rows 62 apart from y 110. For example, Announcers sits at y
    // 358 and Export at y 420; anything else, which is Close, goes to (90, 500).
    switch (command) {
        case FRecordSwitchboard::kFighters:
            return {kLeft, kTop, 260, 46};
        case FRecordSwitchboard::kCornerMen:
            return {kLeft, kTop + kPitch, 260, 46};
        case FRecordSwitchboard::kReferees:
            return {kLeft, kTop + 2 * kPitch, 260, 46};
        case FRecordSwitchboard::kJudges:
            return {kLeft, kTop + 3 * kPitch, 260, 46};
        case FRecordSwitchboard::kAnnouncers:
            return {kLeft, kTop + 4 * kPitch, 260, 46};
        case FRecordSwitchboard::kGroups:
            return {kRight, kTop, 260, 46};
        case FRecordSwitchboard::kTitles:
            return {kRight, kTop + kPitch, 260, 46};
        case FRecordSwitchboard::kLocations:
            return {kRight, kTop + 2 * kPitch, 260, 46};
        case FRecordSwitchboard::kRankings:
            return {kRight, kTop + 3 * kPitch, 260, 46};
        case FRecordSwitchboard::kImport:
            return {kRight, kTop + 4 * kPitch, 260, 46};
        case FRecordSwitchboard::kExport:
            return {kRight, kTop + 5 * kPitch, 260, 46};
        default:
            return {kLeft, 500, 260, 46};
    }
}

}  // namespace

FRecordSwitchboard::FRecordSwitchboard(QWidget* parent)
    : PrefightScreen("FRecordSwitchboard", "Records", parent) {
    ApplyPicture(this, 1034);
    // The keyboard walks the commands in reading order: the left column, then the right.
    const std::array<int, kCommandCount> order = {kFighters,   kCornerMen, kReferees, kJudges,
                                                  kAnnouncers, kGroups,    kTitles,   kLocations,
                                                  kRankings,   kImport,    kExport,   kClose};
    // Qt's default tab chain follows creation order, so buttons are created in reading order. They
    // are still stored by their enum value.
    for (int i : order) {
        auto* command = new MenuCommand(kCaptions[std::size_t(i)], this);
        // Names are built from the enum value, so Close becomes "cmdMenu_8", the name the screen
        // keys refer to below.
        command->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        command->SetColours(kHoverColour, kNormalColour);
        command->setGeometry(Place(i));
        command->setEnabled(i == kClose);
        connect(command, &QAbstractButton::clicked, this, [this, i] { RunCommand(i); });
        commands_[std::size_t(i)] = command;
    }
    // Escape leaves the menu as Close does; the keyboard starts on the first command.
    InstallScreenKeys(this, {}, {"cmdMenu_8"});
    setFocusProxy(commands_[std::size_t(kFighters)]);
}

// `command` must be a Command value below kCommandCount. Passing an empty function disables the
// command again.
void FRecordSwitchboard::SetFlow(int command, std::function<void()> flow) {
    flows_[std::size_t(command)] = std::move(flow);
    commands_[std::size_t(command)]->setEnabled(bool(flows_[std::size_t(command)]));
}

void FRecordSwitchboard::RunCommand(int command) {
    if (command == kClose) {
        Finish(false);
        return;
    }
    const auto& flow = flows_[std::size_t(command)];
    if (!flow) return;
    // Disabling the menu keeps its buttons from being clicked while the flow's own screen runs.
    setEnabled(false);
    flow();
    setEnabled(true);
    // Takes the window back only when the menu is still visible and another window is active, then
    // restores keyboard focus to the command that ran.
    if (isVisible() && !isActiveWindow()) activateWindow();
    commands_[std::size_t(command)]->setFocus(Qt::TabFocusReason);
}

}  // namespace korvell::ui
