/*
 * The main menu: a column of painted commands over picture 1001, a hidden version panel shown by
 * double-clicking a small bottom-left corner, and a hidden options frame. The constructor builds
 * every widget and leaves the menu hidden; Load runs the start-up check and only then shows it.
 * Each command gets its work through SetFlow, and RunCommand disables the menu, runs that flow to
 * its end, then calls Activate and puts the keyboard back on the command. Exit goes through Unload
 * and closes the stage, or the menu itself when there is no stage.
 */
#include "shell/switchboard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "outside/commentary_dump.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/string_table.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// Indexed by the Command values; the empty caption sits at kUnused, whose command is built but
// hidden.
constexpr const char* kCaptions[FSwitchboard::kCommandCount] = {
    "Fight", "Fight Card", "Tournament", "Scheduler", "", "Records", "Settings", "Exit"};

// Where the command column sits on picture 1001.
constexpr int kCommandsLeft = 76;
constexpr int kCommandsTop = 182;
// Visible command r sits at y = 182 + 50 * r, so the seven shown rows run from 182 (Fight) to 482
// (Exit).
constexpr int kCommandPitch = 50;

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
    // exec blocks until the user presses OK.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

// --- a command --------------------------------------------------------------------------

MenuCommand::MenuCommand(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a click does not take the keyboard, so the focus bar appears only through
    // Tab, the arrows or setFocus.
    setFocusPolicy(Qt::TabFocus);
    QFont font("DejaVu Sans", 1);
    // The pixel size replaces the point size of 1 given to the constructor.
    font.setPixelSize(25);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    setFont(font);
}

void MenuCommand::SetColours(QRgb hover, QRgb normal) {
    hover_ = hover;
    normal_ = normal;
    // The current colour drops back to the new normal one, so a command under the pointer stays
    // unlit until the pointer enters it again.
    colour_ = QColor(normal);
    update();
}

QSize MenuCommand::sizeHint() const {
    // BuildCommands gives the commands a 230-pixel width anyway; this hint only matters where a
    // layout places them.
    return {220, 42};
}

void MenuCommand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QColor colour = colour_;
    // A disabled caption is drawn at 105 of 255 opacity, dimmed rather than hidden.
    if (!isEnabled()) colour.setAlpha(105);
    // Marked while lit by the pointer or holding the keyboard, and only when enabled.
    const bool marked = isEnabled() && (colour_ == QColor(hover_) || hasFocus());
    if (marked) {
        // A short bar before the caption, in the caption's colour.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // A 5 x 18 bar centred on the height: for a 42-pixel command it spans y 12 to 30.
        painter.drawRoundedRect(QRectF(0, height() / 2.0 - 9, 5, 18), 2, 2);
    }
    painter.setFont(font());
    // A soft shadow keeps the caption legible over any part of the picture.
    painter.setPen(QColor(0, 0, 0, isEnabled() ? 170 : 90));
    // Drawn first, two pixels right of and below the caption, so the caption sits on top of it.
    painter.drawText(rect().adjusted(18, 2, 0, 2), Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setPen(colour);
    painter.drawText(rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void MenuCommand::enterEvent(QEnterEvent* event) {
    // A command that cannot be run does not light up under the pointer.
    if (isEnabled()) {
        colour_ = QColor(hover_);
        update();
    }
    QAbstractButton::enterEvent(event);
}

void MenuCommand::changeEvent(QEvent* event) {
    // On disabling, the colour goes back to normal so a command disabled under the pointer is not
    // still lit once enabled again.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) colour_ = QColor(normal_);
    QAbstractButton::changeEvent(event);
}

void MenuCommand::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Works only while the command has the keyboard, which Tab focus implies.
            click();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The arrows walk the menu's open commands, round from the last to the first.
            QList<MenuCommand*> open;
            // findChildren also searches deeper descendants; the hidden kUnused command is left
            // out by the isVisible test.
            for (auto* command : parentWidget()->findChildren<MenuCommand*>()) {
                if (command->isEnabled() && command->isVisible()) open.append(command);
            }
            // Sorted by height on the screen, so the walk follows what the user sees, not creation
            // order.
            std::sort(open.begin(), open.end(),
                      [](const MenuCommand* a, const MenuCommand* b) { return a->y() < b->y(); });
            const qsizetype at = open.indexOf(this);
            // When this command is not among the open ones the key falls through to the base
            // class.
            if (open.isEmpty() || at < 0) break;
            // Up steps by size - 1, the same as -1 modulo the size: with 3 open commands, Up on
            // the first gives (0 + 2) % 3 = 2, the last.
            const qsizetype step = event->key() == Qt::Key_Down ? 1 : open.size() - 1;
            open[(at + step) % open.size()]->setFocus(Qt::TabFocusReason);
            return;
        }
        default:
            break;
    }
    QAbstractButton::keyPressEvent(event);
}

void MenuCommand::focusInEvent(QFocusEvent* event) {
    // Repaints so the focus bar appears; focusOutEvent repaints to remove it.
    update();
    QAbstractButton::focusInEvent(event);
}

void MenuCommand::focusOutEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusOutEvent(event);
}

void MenuCommand::leaveEvent(QEvent* event) {
    // Unlike enterEvent, leaving resets the colour even for a disabled command.
    colour_ = QColor(normal_);
    update();
    QAbstractButton::leaveEvent(event);
}

// --- the main menu --------------------------------------------------------------------------

FSwitchboard::FSwitchboard(FBlackBG* stage, Environment& env)
    : QWidget(stage ? stage->ScreenArea() : nullptr), stage_(stage), env_(env) {
    setObjectName("FSwitchboard");
    setWindowTitle("Korvell 2001");
    setFixedSize(kScreenWidth, kScreenHeight);
    setAttribute(Qt::WA_StyledBackground);
    QPalette palette = this->palette();
    // A black window colour filled automatically, so any part the picture leaves uncovered is
    // black.
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // With no stage the menu stays a parentless window of its own.
    if (stage_) stage_->Adopt(this);
    BuildCommands();
    BuildVersionPanel();
    BuildOptionsFrame();
    // Stays hidden until Load succeeds.
    hide();
}

void FSwitchboard::BuildCommands() {
    int row = 0;
    // row counts only placed commands, so Records (index 5) takes row 4, right under Scheduler.
    for (int i = 0; i < kCommandCount; ++i) {
        auto* command = new MenuCommand(kCaptions[i], this);
        command->setObjectName(QStringLiteral("cmdMenu_%1").arg(i));
        commands_[std::size_t(i)] = command;
        // Connected for every command, the hidden one included; i is captured by value.
        connect(command, &QAbstractButton::clicked, this, [this, i] { RunCommand(i); });
        // kUnused keeps its slot in commands_ so every index lookup stays valid.
        if (i == kUnused) {
            command->hide();
            command->setEnabled(false);
            continue;
        }
        command->setGeometry(kCommandsLeft, kCommandsTop + row * kCommandPitch, 230, 42);
        // Only Exit can run at first; the others wait for SetFlow.
        command->setEnabled(i == kExit);
        ++row;
    }
    commentaryCommand_ = new QPushButton("Create Commentary File", this);
    commentaryCommand_->setObjectName("Command1");
    commentaryCommand_->setGeometry(590, 548, 190, 30);
    commentaryCommand_->setEnabled(false);
    // Starts hidden and disabled; when clicked it asks for a path and writes the dump there.
    commentaryCommand_->hide();
    connect(commentaryCommand_, &QPushButton::clicked, this, &FSwitchboard::AskForCommentaryFile);
}

void FSwitchboard::BuildVersionPanel() {
    version_ = new QLabel(this);
    version_->setObjectName("lblVersion");
    // The panel fills the lower right, ending at x 784 and y 580 inside the 800 x 600 screen.
    version_->setGeometry(318, 432, 466, 148);
    version_->setMargin(12);
    version_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font("DejaVu Sans Mono", 1);
    font.setPixelSize(12);
    version_->setFont(font);
    version_->setStyleSheet(
        "QLabel { color: #E8ECEF; background: rgba(8, 12, 20, 215);"
        " border: 1px solid rgba(0, 192, 192, 150); border-radius: 6px; }");
    // Shown and hidden by ToggleVersionInfo.
    version_->hide();

    versionToggle_ = new QLabel(this);
    versionToggle_->setObjectName("lblToggleVersionInfo");
    // A transparent 16 x 16 square in the bottom-left corner; eventFilter turns its double-clicks
    // into ToggleVersionInfo.
    versionToggle_->setGeometry(0, kScreenHeight - 16, 16, 16);
    versionToggle_->setAttribute(Qt::WA_TranslucentBackground);
    versionToggle_->installEventFilter(this);
}

void FSwitchboard::BuildOptionsFrame() {
    options_ = new QGroupBox("Aggressiveness Options", this);
    options_->setObjectName("fraOptions");
    options_->setGeometry(330, 190, 440, 190);
    options_->setStyleSheet(
        "QGroupBox { color: #FFE42B; font: bold 13px 'DejaVu Sans';"
        " background: rgba(8, 12, 20, 225); border: 1px solid rgba(0, 192, 192, 150);"
        " border-radius: 6px; margin-top: 10px; padding-top: 14px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }"
        "QRadioButton, QCheckBox { color: #E8ECEF; font: 12px 'DejaVu Sans'; }");
    auto* layout = new QVBoxLayout(options_);
    layout->setSpacing(4);
    const char* rules[] = {"Choose Aggressor \u201CA\u201D", "Choose Aggressor \u201CB\u201D",
                           "Choose Aggressor \u201CC\u201D"};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent are exclusive, so one rule at most is checked.
        auto* rule = new QRadioButton(QString::fromUtf8(rules[i]), options_);
        rule->setObjectName(QStringLiteral("optAggressor_%1").arg(i));
        layout->addWidget(rule);
        aggressorRules_[std::size_t(i)] = rule;
        connect(rule, &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button turned on reports; the one turned off by exclusivity changes nothing
            // here.
            if (on) optionValues_.ChooseAggressorRule(i);
        });
    }
    const char* checks[] = {"Modify Aggressiveness in Carry Over Effects",
                            "Aggressor earns 1 point Scoring Bonus",
                            "Adjust Judges Scoring based on Aggressiveness/ Defense, etc."};
    // Member pointers matched by index with the captions above, so each box writes its own field.
    bool EngineOptions::*members[] = {&EngineOptions::AggressivenessInCarryOver,
                                      &EngineOptions::AggressorScoringBonus,
                                      &EngineOptions::AggressionJudging};
    for (int i = 0; i < 3; ++i) {
        auto* check = new QCheckBox(checks[i], options_);
        check->setObjectName(QStringLiteral("chkOption_%1").arg(i));
        layout->addWidget(check);
        optionChecks_[std::size_t(i)] = check;
        connect(check, &QCheckBox::toggled, this,
                [this, member = members[i]](bool on) { optionValues_.*member = on; });
    }
    // The options are fixed for the run; the frame exists for those who maintain the program.
    options_->hide();
}

void FSwitchboard::ShowOptionValues() {
    // Each setChecked that changes a box fires its toggled signal, which writes the same value
    // back through the lambdas above.
    aggressorRules_[0]->setChecked(optionValues_.AggressorRuleA);
    aggressorRules_[1]->setChecked(optionValues_.AggressorRuleB);
    aggressorRules_[2]->setChecked(optionValues_.AggressorRuleC);
    optionChecks_[0]->setChecked(optionValues_.AggressivenessInCarryOver);
    optionChecks_[1]->setChecked(optionValues_.AggressorScoringBonus);
    optionChecks_[2]->setChecked(optionValues_.AggressionJudging);
}

bool FSwitchboard::Load() {
    QString text = QString::fromStdString(VersionPanelText(env_));
    // Windows line ends become single newlines so the label shows no stray characters.
    version_->setText(text.replace("\r\n", "\n"));
    SyncDataPathSetting(env_);
    const std::string missing = env_.FindMissingRequiredFile();
    if (!missing.empty()) {
        // The report goes over the stage when there is one; the menu stays hidden and the picture
        // unset.
        ShowMissingFileMessage(stage_ ? static_cast<QWidget*>(stage_) : this,
                               QString::fromStdString(missing));
        return false;
    }
    ApplyPicture(this, 1001);
    show();
    // Every successful Load starts from the default options, which the frame then shows.
    optionValues_ = EngineOptions{};
    ShowOptionValues();
    Activate();
    return true;
}

void FSwitchboard::SetFlow(int command, std::function<void()> flow) {
    // Out-of-range indices, kUnused and kExit are ignored; an empty flow disables its command.
    if (command < 0 || command >= kCommandCount || command == kUnused || command == kExit) return;
    flows_[std::size_t(command)] = std::move(flow);
    commands_[std::size_t(command)]->setEnabled(bool(flows_[std::size_t(command)]));
}

void FSwitchboard::Activate() {
    setEnabled(true);
    for (int i = 0; i < kCommandCount; ++i) {
        // Exit keeps the enabled state it got at build time and kUnused stays disabled.
        if (i == kUnused || i == kExit) continue;
        commands_[std::size_t(i)]->setEnabled(bool(flows_[std::size_t(i)]));
    }
}

void FSwitchboard::FocusFirstCommand() {
    // Index order, which matches the screen order of the rows.
    for (MenuCommand* command : commands_) {
        if (command->isEnabled() && !command->isHidden()) {
            command->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void FSwitchboard::RunCommand(int command) {
    // Disabling first keeps a second click from starting another command while this one runs.
    setEnabled(false);
    if (command == kExit) {
        Unload();
        if (stage_) {
            // The stage's close handling decides whether the program really ends.
            stage_->close();
        } else {
            close();
        }
        return;
    }
    // The flow runs to completion here before the menu is reactivated.
    if (const auto& flow = flows_[std::size_t(command)]) flow();
    Activate();
    // Back from a flow, the keyboard is on the command that started it, in the program's window
    // made active again (the last window of the flow may have been a question box).
    if (isVisible() && !isActiveWindow()) activateWindow();
    commands_[std::size_t(command)]->setFocus(Qt::TabFocusReason);
}

void FSwitchboard::ToggleVersionInfo() {
    // isHidden is read before the change, so each call flips visibility.
    version_->setVisible(version_->isHidden());
}

EngineOptions FSwitchboard::EngineOptionsForBouts() const {
    return optionValues_;
}

void FSwitchboard::AskForCommentaryFile() {
    // A cancelled dialog returns an empty path and nothing is written.
    const QString path = QFileDialog::getSaveFileName(
        this, "Create Commentary File", QString::fromStdString(env_.AppPath()) + "commentary.txt",
        "Text files (*.txt)");
    if (!path.isEmpty()) CreateCommentaryFile(path);
}

bool FSwitchboard::CreateCommentaryFile(const QString& path) {
    try {
        const StringTable table = StringTable::LoadFolder(env_.CommentaryFolder());
        WriteCommentaryDump(table, path.toStdString());
        return true;
    } catch (const FileError&) {
        ShowMessage(this, "Korvell 2001",
                    QString::fromStdString(CommentaryDumpFailureMessage(path.toStdString())));
    } catch (const std::exception& error) {
        ShowMessage(this, "Korvell 2001", QString::fromStdString(error.what()));
    }
    return false;
}

void FSwitchboard::Unload() {
    // Both the Exit command and closeEvent call this, so the guard keeps the date to one stamp.
    if (unloaded_) return;
    unloaded_ = true;
    try {
        RecordMaintenanceDate(env_, std::time(nullptr));
    } catch (const std::exception&) {
        // A settings file that cannot be written must not keep the program from ending.
    }
}

void FSwitchboard::closeEvent(QCloseEvent* event) {
    Unload();
    // The close is always accepted; the menu never refuses it.
    event->accept();
}

bool FSwitchboard::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on the corner square are consumed; every other event passes on.
    if (watched == versionToggle_ && event->type() == QEvent::MouseButtonDblClick) {
        ToggleVersionInfo();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShowMissingFileMessage(QWidget* parent, const QString& path) {
    // Built from data and size because a string view need not end in a null character.
    ShowMessage(parent, QString::fromUtf8(kMissingFileTitle.data(), kMissingFileTitle.size()),
                QString::fromStdString(MissingFileMessage(path.toStdString())));
}

}  // namespace korvell::ui
