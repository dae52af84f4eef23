#pragma once
// The main menu, `FSwitchboard`: the program's commands over picture 1001, the version panel,
// the start-up check of the required folders and files, and the aggressiveness options every
// bout of the run uses.

#include <QAbstractButton>
#include <QColor>
#include <array>
#include <functional>

#include "engine/engine_options.h"
#include "outside/start_up.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;

namespace korvell {
class Environment;
}

namespace korvell::ui {

class FBlackBG;

// A main-menu command: its caption painted in one colour that follows the pointer.
class MenuCommand : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr QRgb kHoverColour = qRgb(0xFF, 0xE4, 0x2B);   // &H002BE4FF&
    static constexpr QRgb kNormalColour = qRgb(0x00, 0xC0, 0xC0);  // &H00C0C000&

    MenuCommand(const QString& caption, QWidget* parent);
    QColor TextColour() const { return colour_; }
    // Another menu's pair of colours: under the pointer and otherwise.
    void SetColours(QRgb hover, QRgb normal);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Enter runs the command as Space does; Up and Down move through the open commands.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QColor colour_{kNormalColour};
    QRgb hover_ = kHoverColour;
    QRgb normal_ = kNormalColour;
};

class FSwitchboard : public QWidget {
    Q_OBJECT
  public:
    enum Command : int {
        kFight = 0,
        kFightCard = 1,
        kTournament = 2,
        kScheduler = 3,
        kUnused = 4,
        kRecords = 5,
        kSettings = 6,
        kExit = 7,
    };
    static constexpr int kCommandCount = 8;

    FSwitchboard(FBlackBG* stage, Environment& env);

    // Start-up: the version text, "DataPath", the required folders and files (a missing file
    // is reported and false returned: the program must end), the picture, the options.
    bool Load();

    // Gives a command its flow; a command without one stays disabled. The flow runs with the
    // main menu disabled and the menu is activated again when it returns.
    void SetFlow(int command, std::function<void()> flow);
    // The menu regains the user: it enables itself and every command that has a flow.
    void Activate();
    // Puts the keyboard on the first command that can be run.
    void FocusFirstCommand();

    MenuCommand* CommandButton(int command) const { return commands_[std::size_t(command)]; }
    QLabel* VersionLabel() const { return version_; }
    void ToggleVersionInfo();
    QGroupBox* OptionsFrame() const { return options_; }

    // The options the engine runs every bout with.
    EngineOptions Options() const { return optionValues_; }
    EngineOptions EngineOptionsForBouts() const;

    // The maintenance command: writes the commentary dump to `path`; false (after telling the
    // user) when it cannot.
    bool CreateCommentaryFile(const QString& path);

    // Leaving: stamps "MaintenanceDate" once.
    void Unload();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildCommands();
    void BuildVersionPanel();
    void BuildOptionsFrame();
    void RunCommand(int command);
    void AskForCommentaryFile();
    void ShowOptionValues();

    FBlackBG* stage_;
    Environment& env_;
    std::array<MenuCommand*, kCommandCount> commands_{};
    std::array<std::function<void()>, kCommandCount> flows_{};
    QPushButton* commentaryCommand_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* versionToggle_ = nullptr;
    QGroupBox* options_ = nullptr;
    std::array<QRadioButton*, 3> aggressorRules_{};
    std::array<QCheckBox*, 3> optionChecks_{};
    EngineOptions optionValues_;
    bool unloaded_ = false;
};

// The missing-file report of the start-up check: a message box with only OK.
void ShowMissingFileMessage(QWidget* parent, const QString& path);

}  // namespace korvell::ui
