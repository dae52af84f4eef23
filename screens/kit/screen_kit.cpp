/*
 * Builds the full set-up screens and the pieces they share. PrefightScreen makes the frameless 800
 * x 600 frame with its title bar and heading, and its protected Add helpers place commands,
 * captions, values, choices, panels and corner sides on it, tagged with object names and "role"
 * properties that ScreenStyleSheet selects on. The navigation commands go through Leave, which
 * asks the optional leave check and then calls Finish, which stores the result and hides the
 * screen. RunModal clears the result before showing, so it returns only what Finish stored during
 * that showing. ClickLabel makes a label a clickable choice, and SetChoiceFitted and SetChoiceText
 * fill such choices.
 */
#include "screens/kit/screen_kit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include "shell/form_helpers.h"
#include "shell/pictures.h"
#include "shell/stage.h"

namespace korvell::ui {

namespace {

// Both the title bar and the heading over it use this height, so the heading text sits vertically
// centred in the bar.
constexpr int kTitleBarHeight = 40;
// The classic title bar colour of the set-up screens, &H00808000&.
constexpr unsigned kTitleBarBgr = 0x808000;
// The corner figures stand in for a fighter without a picture of his own.
constexpr int kBlueCornerPicture = 10081;
constexpr int kRedCornerPicture = 10082;

}  // namespace

// Works on a copy, so `base` is left unchanged; the size is in pixels to match the screens' fixed
// pixel layout.
QFont PixelFont(const QFont& base, int pixels, bool bold) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The rules select on the "role" property the Add helpers set and on the "empty" property that
// SetChoiceText keeps. The focus rules come after the base and hover rules, so at equal
// specificity a focused control's gold edge wins. The message box rules are appended so that boxes
// opened over a screen get the same look.
QString ScreenStyleSheet() {
    return QStringLiteral(R"(
QLabel[role="caption"] { color: #9fb4c8; font-size: 12px; font-weight: bold;
    letter-spacing: 1px; }
QLabel[role="value"] { color: #f4f6fa; }
QLabel[role="choice"] { color: #ffffff; background: rgba(16, 24, 38, 215);
    border: 1px solid #4c6a86; border-radius: 4px; padding: 2px 8px; font-size: 14px; }
QLabel[role="choice"]:hover { border-color: #ffe42b; background: rgba(30, 44, 66, 230); }
QLabel[role="choice"]:disabled { color: #8792a0; border-color: #3a4a5a; }
QWidget[role="panel"] { background: rgba(9, 14, 24, 200); border: 1px solid #33506a;
    border-radius: 8px; }
QLabel[role="panelTitle"] { color: #ffe42b; font-size: 12px; font-weight: bold;
    letter-spacing: 1px; }
QPushButton { color: #ffffff; background: #1d3550; border: 1px solid #4f7aa3;
    border-radius: 5px; padding: 4px 12px; font-size: 13px; font-weight: bold; }
QPushButton:hover { background: #27486b; border-color: #ffe42b; }
QPushButton:disabled { color: #6c7a88; background: #18222e; border-color: #2c3a48; }
QPushButton[role="proceed"] { background: #8a5a00; border-color: #ffcf4a; }
QPushButton[role="proceed"]:hover { background: #a86e00; }
QPushButton[role="proceed"]:disabled { color: #6c7a88; background: #18222e;
    border-color: #2c3a48; }
QLineEdit { color: #ffffff; background: rgba(16, 24, 38, 230); border: 1px solid #4c6a86;
    border-radius: 3px; font-size: 13px; font-weight: bold; selection-background-color: #2d5f8a; }
QLineEdit:disabled { color: #9aa6b2; }
QScrollBar:horizontal { height: 14px; background: #102030; border: 1px solid #33506a; }
QScrollBar::handle:horizontal { background: #5a86b0; min-width: 18px; border-radius: 3px; }
QScrollBar::handle:horizontal:disabled { background: #34495e; }
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 14px;
    background: #1d3550; }
QPlainTextEdit QScrollBar:vertical { width: 14px; background: #102030; border: 1px solid #33506a; }
QPlainTextEdit QScrollBar::handle:vertical { background: #5a86b0; min-height: 18px;
    border-radius: 3px; }
QPlainTextEdit QScrollBar::add-line:vertical, QPlainTextEdit QScrollBar::sub-line:vertical {
    height: 14px; background: #1d3550; }
QCheckBox, QRadioButton { color: #e8ecf2; font-size: 13px; spacing: 8px; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px;
    border: 1px solid #6f93b6; background: #0e1826; }
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 8px; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: #ffcf4a;
    border: 1px solid #ffe42b; }
QLabel[role="choice"][empty="true"] { color: #7f8fa0; font-style: italic; }
QPushButton:focus { border: 2px solid #ffe42b; }
QLabel[role="choice"]:focus { border: 2px solid #ffe42b; }
QLineEdit:focus { border: 1px solid #ffe42b; }
QCheckBox:focus, QRadioButton:focus { color: #ffe42b; }
QListWidget:focus, QComboBox:focus { border: 1px solid #ffe42b; }
QListWidget { color: #f0f2f6; background: rgba(12, 18, 30, 230); border: 1px solid #33506a;
    border-radius: 4px; font-size: 13px; }
QListWidget::item:selected { background: #2d5f8a; }
QComboBox { color: #ffffff; background: #1d3550; border: 1px solid #4f7aa3; border-radius: 3px;
    padding: 2px 6px; }
QComboBox QAbstractItemView { color: #ffffff; background: #1d3550;
    selection-background-color: #2d5f8a; }
QListWidget::indicator { width: 14px; height: 14px; border: 1px solid #6f93b6;
    background: #0e1826; border-radius: 3px; }
QListWidget::indicator:checked { background: #ffcf4a; border: 1px solid #ffe42b; }
QPlainTextEdit { color: #f0f2f6; background: rgba(12, 18, 30, 230); border: 1px solid #33506a;
    border-radius: 4px; font-size: 12px; selection-background-color: #2d5f8a; }
QPlainTextEdit:focus { border: 1px solid #ffe42b; }
)") + QuestionStyleSheet();
}

// Every rule is scoped under QMessageBox, so adding this sheet to any other sheet leaves that
// screen's own buttons and labels alone.
QString QuestionStyleSheet() {
    return QStringLiteral(R"(
QMessageBox { background: #142033; border: 2px solid #4f7aa3; }
QMessageBox QLabel { color: #f0f2f6; font-size: 13px; }
QMessageBox QCheckBox { color: #f0f2f6; font-size: 13px; }
QMessageBox QPushButton { color: #ffffff; background: #1d3550; border: 1px solid #4f7aa3;
    border-radius: 5px; padding: 4px 8px; font-size: 13px; font-weight: normal; min-width: 56px; }
QMessageBox QPushButton:hover { background: #27486b; border-color: #ffe42b; }
QMessageBox QPushButton:focus { border: 2px solid #ffe42b; }
)");
}

// The plain QLabel rule lights every label that has no role; the id selector outranks it, so the
// caption bar keeps its gold text.
QString PickerStyleSheet() {
    return ScreenStyleSheet() +
           QStringLiteral(
               "QLabel { color: #e8ecf2; }"
               "QLabel#lblCaption { background: rgba(20, 24, 32, 220); color: #ffe42b;"
               " font-weight: bold; font-size: 14px; padding: 2px 6px 2px 12px; }");
}

// TabFocus lets the label take focus by Tab but not by a click. The "choice" role gives it the
// framed look and the hover edge.
ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setProperty("role", "choice");
}

// The base handler runs first, and the click fires only if the left button is released inside the
// label, so pressing and then dragging off cancels it.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

// Space, Return and Enter act as a click and are consumed; QLabel gets every other key.
void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

PrefightScreen::PrefightScreen(const QString& name, const QString& heading, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setFixedSize(kScreenWidth, kScreenHeight);
    setStyleSheet(ScreenStyleSheet());
    setWindowFlag(Qt::FramelessWindowHint);
    // Enter takes the focused command or the screen's proceeding one, Escape its way back (a
    // screen with a single closing command closes with it).
    InstallScreenKeys(this, {"cmdNavigate_1", "cmdNavigate"}, {"cmdNavigate_0", "cmdNavigate"});
    // Labels that the style sheet does not colour inherit this window text colour from the screen.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xec, 0xf2));
    setPalette(palette);

    // The title bar is created before the caption, so the caption, a later sibling, is stacked
    // above it.
    titleBar_ = new QWidget(this);
    titleBar_->setObjectName("shpTitleBarA");
    titleBar_->setGeometry(0, 0, kScreenWidth, kTitleBarHeight);
    SetFillColor(titleBar_, QColor(BgrColor(kTitleBarBgr)));

    caption_ = new QLabel(heading, this);
    caption_->setObjectName("lblCaption");
    caption_->setGeometry(20, 0, kScreenWidth - 40, kTitleBarHeight);
    QFont font = caption_->font();
    font.setPixelSize(20);
    font.setBold(true);
    caption_->setFont(font);
    // Label colours come from the palette (the style sheet styles only labels with a role), so
    // a fight card's title bar can darken the heading.
    palette.setColor(QPalette::WindowText, Qt::white);
    caption_->setPalette(palette);
}

// Both commands sit at y 548: back from x 530 to 650 and proceed from 660 to 780, which leaves 20
// pixels to the right edge. Both go through Leave, so the leave check runs for either one.
void PrefightScreen::AddNavigation(const QString& backText, const QString& proceedText) {
    back_ = AddCommand("cmdNavigate_0", backText, QRect(530, 548, 120, 36));
    proceed_ = AddCommand("cmdNavigate_1", proceedText, QRect(660, 548, 120, 36));
    proceed_->setProperty("role", "proceed");
    proceed_->setDefault(true);
    connect(back_, &QPushButton::clicked, this, [this] { Leave(false); });
    connect(proceed_, &QPushButton::clicked, this, [this] { Leave(true); });
}

PrefightScreen::CornerSide PrefightScreen::AddCornerSide(int k, const QString& nameObject,
                                                         int nameHeight) {
    // Corner 1 takes the left side and any other k the right. A panel is 370 wide, so at x 410 it
    // ends at 780 and mirrors the 20-pixel margin on the left.
    const int x = k == 1 ? 20 : 410;
    AddPanel(QRect(x, 56, 370, 476), k == 1 ? "Blue corner" : "Red corner");
    AddCornerFigure(this, k, QRect(x + 16, 86, 120, 150));
    // The figure, the frame and the picture are created in that order, and a later sibling stacks
    // above an earlier one, so the picture is on top. The frame reaches 2 pixels past the picture
    // on each side, the width of its border.
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("shpFX_%1").arg(k));
    frame->setGeometry(x + 14, 84, 124, 154);
    frame->setStyleSheet("background: #0b1320; border: 2px solid #c9a227;");
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgField_%1").arg(k));
    picture->setGeometry(x + 16, 86, 120, 150);
    picture->setScaledContents(true);
    // The name starts at x + 150 and is 206 wide, so it ends 14 pixels inside the panel.
    QLabel* name = AddValue(nameObject, QRect(x + 150, 84, 206, nameHeight), 18);
    name->setWordWrap(true);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    return {frame, picture, name};
}

QPushButton* PrefightScreen::AddCommand(const QString& name, const QString& text,
                                        const QRect& place) {
    auto* command = new QPushButton(text, this);
    command->setObjectName(name);
    command->setGeometry(place);
    command->setCursor(Qt::PointingHandCursor);
    return command;
}

QLabel* PrefightScreen::AddCaption(const QString& text, const QRect& place, int index) {
    auto* label = new QLabel(text, this);
    if (index >= 0) label->setObjectName(QStringLiteral("lblFX_%1").arg(index));
    label->setProperty("role", "caption");
    label->setGeometry(place);
    return label;
}

ClickLabel* PrefightScreen::AddChoice(const QString& name, const QRect& place) {
    auto* label = new ClickLabel(this);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// The "value" rule sets only the colour, so the size is given through the label's font.
QLabel* PrefightScreen::AddValue(const QString& name, const QRect& place, int pixelSize) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setProperty("role", "value");
    label->setGeometry(place);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

void SetChoiceFitted(QLabel* label, const QString& text, int largest) {
    // The choice look pads 8 pixels each side inside a 1-pixel border.
    const int room = label->width() - 18;
    QFont font = label->font();
    int size = largest;
    for (; size > 10; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
    }
    font.setPixelSize(size);
    // elidedText returns the text unchanged when it fits, so comparing `shown` with `text` shows
    // whether it was cut.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    // The screens' style sheet sets the choice size; the label's own sheet overrides it.
    label->setStyleSheet(size == 14 ? QString() : QStringLiteral("font-size: %1px;").arg(size));
    label->setText(shown);
    // The tooltip is cleared when the text is whole, so one left from a longer earlier text does
    // not stay.
    label->setToolTip(shown == text ? QString() : text);
}

void SetChoiceText(QLabel* label, const QString& text, const QString& placeholder) {
    const bool empty = text.isEmpty();
    label->setText(empty ? placeholder : text);
    // Qt style sheets are not applied again when a dynamic property changes, so flipping "empty"
    // needs an unpolish and polish to add or drop the dimmed italic rule. This happens only when
    // the value really changes.
    if (label->property("empty").toBool() != empty) {
        label->setProperty("empty", empty);
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

// Any k other than 1 gets the red figure. The figure is placed by hand at `place`, with no layout.
QLabel* AddCornerFigure(QWidget* screen, int k, const QRect& place) {
    auto* figure = new QLabel(screen);
    figure->setObjectName(QStringLiteral("imgCorner_%1").arg(k));
    figure->setGeometry(place);
    ApplyPicture(figure, k == 1 ? kBlueCornerPicture : kRedCornerPicture);
    return figure;
}

// WA_StyledBackground lets the sheet paint the panel's background and border on a plain QWidget.
// lower() puts the panel under its siblings, so controls added before or after it show on top. The
// heading is inset 12 pixels on each side.
QWidget* PrefightScreen::AddPanel(const QRect& place, const QString& title) {
    auto* panel = new QWidget(this);
    panel->setProperty("role", "panel");
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setGeometry(place);
    panel->lower();
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, panel);
        heading->setProperty("role", "panelTitle");
        heading->setGeometry(12, 6, place.width() - 24, 18);
    }
    return panel;
}

// Skips the leave check, so code can close the screen directly.
void PrefightScreen::Finish(bool result) {
    result_ = result;
    hide();
}

void PrefightScreen::Leave(bool result) {
    // With no check set, every navigation goes through; a check that returns false keeps the
    // screen shown and leaves result_ as it was.
    if (leaveCheck_ && !leaveCheck_(result)) return;
    Finish(result);
}

bool PrefightScreen::RunModal(FBlackBG& stage) {
    // Cleared first, so a showing that ends without Finish returns false rather than the result of
    // an earlier showing.
    result_ = false;
    stage.ShowModal(this);
    return result_;
}

}  // namespace korvell::ui
