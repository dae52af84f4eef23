/*
 * Shared behaviour for the program's screens. DecorateScreen adapts a screen to the fight mode by
 * its object name, setting the title bar colour and which commands and fields show. ValueSpinner
 * pairs a read-only line edit with a horizontal scroll bar that always runs over positions
 * 0..|max-min| and maps them to values, so keys, clicks and typing all pass through the bar's
 * valueChanged. ScreenKeys turns Enter and Escape into clicks on named commands. The question
 * helpers all rest on one message box, AskAboutWork, and the last helpers read and fill lists and
 * pictures.
 */
#include "shell/form_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "outside/settings_store.h"

namespace korvell::ui {

namespace {

// Searches the whole tree under the screen by object name; returns null when no child of that name
// and type exists.
template <class W = QWidget>
W* Child(QWidget* screen, const QString& name) {
    return screen->findChild<W*>(name);
}

// Calls setVisible only when the state would change, and ignores a null widget. For example, a
// hidden widget asked to show has isHidden() true equal to shown true.
void SetShown(QWidget* widget, bool shown) {
    if (widget && widget->isHidden() == shown) widget->setVisible(shown);
}

// Only the scheduler, tournament and fight-card modes recolour the bar. Fight-card mode also turns
// the caption black.
void DecorateTitleBar(QWidget* screen, int mode) {
    QColor colour;
    switch (mode) {
        case kSchedulerMode:
            colour = QColor(BgrColor(0x800080));
            break;
        case kTournamentMode:
            colour = QColor(BgrColor(0xA23860));
            break;
        case kFightCardMode:
            colour = QColor(BgrColor(0x2BE4FF));
            break;
        default:
            return;  // single bouts keep the screen's own colours
    }
    if (auto* bar = Child(screen, "shpTitleBarA")) SetFillColor(bar, colour);
    if (mode == kFightCardMode) {
        if (auto* caption = Child(screen, "lblCaption")) {
            QPalette palette = caption->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            caption->setPalette(palette);
            // The colour goes into the heading's style sheet as well: a screen's style sheet
            // gives a heading back the palette it first had whenever the heading is polished
            // again (when the stage adopts the screen), and a heading coloured by its own style
            // sheet (the wrap-up screens') would stay white on the yellow bar.
            static const QRegularExpression colour(QStringLiteral("(^|[;{])\\s*color:[^;}]*"));
            QString sheet = caption->styleSheet();
            // There are three cases: an existing color declaration is rewritten; a sheet with
            // selectors gets a QLabel rule; a bare declaration list gets color appended, or
            // becomes just that declaration when empty.
            if (sheet.contains(colour)) {
                sheet.replace(colour, QStringLiteral("\\1 color: #000000"));
            } else if (sheet.contains('{')) {
                sheet += QStringLiteral(" QLabel { color: #000000; }");
            } else {
                sheet = sheet.trimmed().isEmpty() ? QStringLiteral("color: #000000;")
                                                  : sheet + QStringLiteral("; color: #000000;");
            }
            caption->setStyleSheet(sheet);
        }
    }
}

// Options is hidden only in tournaments, Title Fight shows only for single bouts and fight cards,
// and the three load/save/clear commands show only for single bouts.
void DecoratePrefightFighters(QWidget* screen, int mode) {
    SetShown(Child(screen, "cmdOptions"), mode != kTournamentMode);
    SetShown(Child(screen, "cmdTitleFight"), mode == kSingleBoutMode || mode == kFightCardMode);
    for (int i = 0; i < 3; ++i) {
        SetShown(Child(screen, QStringLiteral("cmdLoadSaveClear_%1").arg(i)),
                 mode == kSingleBoutMode);
    }
}

// Tournaments hide the rounds field. Fight cards also hide date and location, move the announcer
// into the date's place and rename its heading.
void DecoratePrefightRules(QWidget* screen, int mode) {
    const bool rounds = mode != kTournamentMode;
    SetShown(Child(screen, "lblFX_6"), rounds);
    SetShown(Child(screen, "hsbField_1"), rounds);
    SetShown(Child(screen, "txtField_1"), rounds);
    if (mode != kFightCardMode) return;
    auto* date = Child(screen, "lblFightDate");
    SetShown(date, false);
    SetShown(Child(screen, "lblLocation"), false);
    if (auto* announcer = Child(screen, "lblAnnouncer"); announcer && date) {
        // The date label's position stays valid after it is hidden, so the announcer takes that
        // spot.
        announcer->move(date->pos());
    }
    if (auto* heading = Child<QLabel>(screen, "lblFX_3")) heading->setText("Announcer");
}

}  // namespace

// A null shape is ignored. The palette and autofill colour the shape at once, and the style sheet
// set below keeps that colour when the sheet is applied.
void SetFillColor(QWidget* shape, QColor colour) {
    if (!shape) return;
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    shape->setAutoFillBackground(true);
    // The screens wear style sheets, whose polish on first showing would paint the shape in the
    // sheet's colours again; its own sheet keeps the fill.
    // The sheet keeps the colour's transparency too: a faint stripe stays faint.
    shape->setStyleSheet(QStringLiteral("background-color: rgba(%1, %2, %3, %4);")
                             .arg(colour.red())
                             .arg(colour.green())
                             .arg(colour.blue())
                             .arg(colour.alpha()));
}

QColor FillColor(const QWidget* shape) {
    // Reads back the palette colour SetFillColor stored; a null shape gives an invalid QColor.
    return shape ? shape->palette().color(QPalette::Window) : QColor();
}

// Dispatches on the screen's object name; screens with other names get only the title bar
// treatment.
void DecorateScreen(QWidget* screen, int fightMode) {
    if (!screen) return;
    DecorateTitleBar(screen, fightMode);
    const QString name = screen->objectName();
    if (name == "FPrefightFighters") {
        DecoratePrefightFighters(screen, fightMode);
    } else if (name == "FPrefightRules") {
        DecoratePrefightRules(screen, fightMode);
    } else if (name == "FPrefightConditioning") {
        if (fightMode != kSingleBoutMode) {
            if (auto* proceed = Child<QAbstractButton>(screen, "cmdNavigate_1")) {
                proceed->setText("Continue");
            }
        }
    } else if (name == "FPostFightStats") {
        // Outside a single bout there is no rematch, and the competition's own results screen
        // writes the records once for every bout of it.
        if (fightMode != kSingleBoutMode) {
            SetShown(Child(screen, "cmdRematch"), false);
            SetShown(Child(screen, "cmdUpdateStats"), false);
        }
    }
}

// --- value spinner -------------------------------------------------------------

ValueSpinner::ValueSpinner(QLineEdit* text, QScrollBar* bar, KeyGuard* guard)
    : QObject(text), text_(text), bar_(bar), guard_(guard) {
    // The box is read-only until SetTypeable. The bar is rebased to start at 0, so a bar of 5..20
    // at 8 becomes 0..15 at 3, while min_ and max_ keep the real ends.
    text_->setReadOnly(true);
    text_->installEventFilter(this);
    bar_->setFocusProxy(text_);
    min_ = bar_->minimum();
    max_ = bar_->maximum();
    const int value = bar_->value();
    bar_->setRange(0, max_ - min_);
    bar_->setValue(value - min_);
    // Every move of the bar, whether by key, click, drag or Step, refreshes the text and emits the
    // mapped value.
    connect(bar_, &QScrollBar::valueChanged, this, [this](int) {
        Refresh();
        emit ValueChanged(Value());
    });
    Refresh();
}

ValueSpinner* ValueSpinner::Create(QWidget* screen, int index, const QRect& area, KeyGuard* guard) {
    // The names follow the txtField_n / hsbField_n pattern that DecoratePrefightRules looks up.
    // The area splits three fifths to the text box and the rest to the bar, so a height of 25
    // gives 15 and 10.
    auto* text = new QLineEdit(screen);
    text->setObjectName(QStringLiteral("txtField_%1").arg(index));
    auto* bar = new QScrollBar(Qt::Horizontal, screen);
    bar->setObjectName(QStringLiteral("hsbField_%1").arg(index));
    const int textHeight = area.height() * 3 / 5;
    text->setGeometry(area.x(), area.y(), area.width(), textHeight);
    text->setAlignment(Qt::AlignCenter);
    bar->setGeometry(area.x(), area.y() + textHeight, area.width(), area.height() - textHeight);
    // The spinner is parented to the text box and goes away with it.
    return new ValueSpinner(text, bar, guard);
}

void ValueSpinner::SetRange(int min, int max) {
    const int value = Value();
    min_ = min;
    max_ = max;
    // The bar always runs from its Min end on the left (position 0) to its Max end on the right,
    // whichever end holds the larger number, so a click on the track moves the handle toward the
    // click and the value along with it, as the keys and dragging do.
    const QSignalBlocker quiet(bar_);
    bar_->setRange(0, std::abs(max - min));
    bar_->setValue(Position(value));
    Refresh();
}

int ValueSpinner::Position(int value) const {
    // Values outside the range clamp to the bar's ends.
    return std::clamp((value - min_) * Direction(), 0, bar_->maximum());
}

int ValueSpinner::Value() const {
    return min_ + Direction() * bar_->value();
}

void ValueSpinner::SetValue(int value) {
    const int position = Position(value);
    const bool same = bar_->value() == position;
    bar_->setValue(position);
    // Setting the position the bar already holds emits no valueChanged, so the text is refreshed
    // here, for instance after a typed value is rejected.
    if (same) Refresh();
}

void ValueSpinner::SetSmallChange(int step) {
    bar_->setSingleStep(step);
}
void ValueSpinner::SetLargeChange(int step) {
    bar_->setPageStep(step);
}
void ValueSpinner::SetEnabled(bool enabled) {
    bar_->setEnabled(enabled);
}

void ValueSpinner::SetTextFor(std::function<QString(int)> textFor) {
    // An empty formatter falls back to the plain number.
    textFor_ = std::move(textFor);
    Refresh();
}

// Moves one single step toward the Max end, clamped to the track. A disabled bar does not move.
void ValueSpinner::Step(int towardMax) {
    if (!bar_->isEnabled()) return;
    const int next = bar_->value() + (towardMax > 0 ? 1 : -1) * bar_->singleStep();
    bar_->setValue(std::clamp(next, 0, bar_->maximum()));
}

void ValueSpinner::Refresh() {
    text_->setText(textFor_ ? textFor_(Value()) : QString::number(Value()));
}

void ValueSpinner::SetTypeable() {
    typeable_ = true;
    text_->setReadOnly(false);
    // The validator takes its bounds from the range at the time of this call, with the smaller end
    // first whichever of min_ and max_ it is.
    text_->setValidator(new QIntValidator(std::min(min_, max_), std::max(min_, max_), text_));
}

void ValueSpinner::TakeTyped() {
    bool number = false;
    const int typed = text_->text().toInt(&number);
    // An empty or half-typed box shows the value it had.
    if (number) SetValue(std::clamp(typed, std::min(min_, max_), std::max(min_, max_)));
    Refresh();
}

bool ValueSpinner::eventFilter(QObject* watched, QEvent* event) {
    // A text box being destroyed still sends its focus-out; by then it is no longer a line edit
    // and has no text to take.
    if (watched != text_ || !qobject_cast<QLineEdit*>(watched)) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, text_, [text = text_] { SelectAllText(text); });
            return false;
        case QEvent::FocusOut:
            if (typeable_) TakeTyped();
            return false;
        case QEvent::MouseButtonRelease:
            // The release is consumed so that Qt does not collapse the selection again.
            SelectAllText(text_);
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool keypad = key->modifiers() & Qt::KeypadModifier;
            if (typeable_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                TakeTyped();
                SelectAllText(text_);
                return true;
            }
            // Arrows step the value. Plus and minus step only from the keypad, so a minus typed
            // into a typeable box still reaches the text.
            int direction = 0;
            switch (key->key()) {
                case Qt::Key_Left:
                case Qt::Key_Down:
                    direction = -1;
                    break;
                case Qt::Key_Right:
                case Qt::Key_Up:
                    direction = 1;
                    break;
                case Qt::Key_Minus:
                    direction = keypad ? -1 : 0;
                    break;
                case Qt::Key_Plus:
                    direction = keypad ? 1 : 0;
                    break;
                default:
                    break;
            }
            if (direction == 0) return false;
            // While the guard is busy, a stepping key is eaten without moving, so a step cannot
            // start inside another one that shares the guard.
            if (guard_ && guard_->busy) return true;
            if (guard_) guard_->busy = true;
            Step(direction);
            if (guard_) guard_->busy = false;
            return true;
        }
        default:
            return false;
    }
}

// --- screen keys ---------------------------------------------------------------------

namespace {

// Parented to the screen, so it lives and dies with it and needs no owner of its own.
class ScreenKeys : public QObject {
  public:
    ScreenKeys(QWidget* screen, QStringList defaultNames, QStringList backNames)
        : QObject(screen),
          screen_(screen),
          defaultNames_(std::move(defaultNames)),
          backNames_(std::move(backNames)) {
        screen->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier other than keypad or Shift lets the key through, so Ctrl+Enter is not
        // handled here.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
        QAbstractButton* command = nullptr;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            // Space ticks a tick box or an option; Enter takes the screen's default command, as
            // in any dialog.
            const bool choice =
                qobject_cast<QCheckBox*>(focused) || qobject_cast<QRadioButton*>(focused);
            // A focused button inside this screen that is enabled and visible is clicked itself.
            // Otherwise the first usable default command is clicked.
            command = focused && !choice && screen_->isAncestorOf(focused) && Usable(focused)
                          ? focused
                          : First(defaultNames_);
        } else if (key->key() == Qt::Key_Escape) {
            command = First(backNames_);
        }
        // With no usable command the key goes on to the screen as normal.
        if (!command) return false;
        command->click();
        return true;
    }

  private:
    static bool Usable(const QAbstractButton* command) {
        return command->isEnabled() && command->isVisible();
    }
    // The order of the names sets the priority: the first one found, enabled and visible wins.
    QAbstractButton* First(const QStringList& names) const {
        for (const QString& name : names) {
            auto* command = screen_->findChild<QAbstractButton*>(name);
            if (command && Usable(command)) return command;
        }
        return nullptr;
    }

    QWidget* screen_;
    QStringList defaultNames_;
    QStringList backNames_;
};

}  // namespace

void InstallScreenKeys(QWidget* screen, QStringList defaultNames, QStringList backNames) {
    new ScreenKeys(screen, std::move(defaultNames), std::move(backNames));
}

// Tab then reaches every control, buttons included.
void UseFullKeyboardFocus() {
    QGuiApplication::styleHints()->setTabFocusBehavior(Qt::TabFocusAllControls);
}

// --- questions -------------------------------------------------------------------------

bool AppSettingIsTrue(const Environment& env, std::string_view key, bool otherwise) {
    // A missing or empty setting gives `otherwise`. Only the four spellings count as true, so
    // "TRUE" or "yes" read as false.
    const std::string value = GetAppSetting(env, key);
    if (value.empty()) return otherwise;
    return value == "True" || value == "true" || value == "-1" || value == "1";
}

WorkAnswer AskAboutWork(QWidget* owner, const QString& question, const QString& keep,
                        const QString& discard, bool* dontAsk) {
    // An empty keep text leaves out the keep button, and the default then falls to Cancel. Escape
    // and closing the box both count as Cancel.
    QMessageBox box(QMessageBox::Question, "Korvell 2001", question, QMessageBox::NoButton, owner);
    box.setObjectName("msgKeepWork");
    QPushButton* keepButton =
        keep.isEmpty() ? nullptr : box.addButton(keep, QMessageBox::AcceptRole);
    QPushButton* discardButton = box.addButton(discard, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keepButton ? keepButton : cancel);
    box.setEscapeButton(cancel);
    if (dontAsk) {
        auto* check = new QCheckBox(QStringLiteral("Don't ask me again"), &box);
        check->setChecked(*dontAsk);
        box.setCheckBox(check);
    }
    box.exec();
    // dontAsk works both ways: it seeds the tick box and receives its final state.
    if (dontAsk) *dontAsk = box.checkBox()->isChecked();
    if (keepButton && box.clickedButton() == keepButton) return WorkAnswer::Keep;
    if (box.clickedButton() == discardButton) return WorkAnswer::Discard;
    return WorkAnswer::Cancel;
}

// True means the caller may go on: Discard gives true, while Keep gives whatever keep() returns,
// so a save that fails still stops the action. Without a keep callback no keep button is offered.
bool MayLoseWork(QWidget* owner, const QString& question, const QString& keepText,
                 const std::function<bool()>& keep, const QString& discard) {
    switch (AskAboutWork(owner, question, keep ? keepText : QString(), discard)) {
        case WorkAnswer::Keep:
            return keep();
        case WorkAnswer::Discard:
            return true;
        case WorkAnswer::Cancel:
            break;
    }
    return false;
}

void AskToDropEdit(QWidget* owner, const QString& noun, bool adding,
                   const std::function<void()>& update, const std::function<void()>& drop) {
    // With no update callback the record is called incomplete and only Discard and Cancel are
    // offered. Otherwise the wording and keep button say Add for a new record or Update for an
    // existing one.
    const QString question =
        !update ? QStringLiteral(
                      "This %1 record is not complete, so it cannot be stored as it "
                      "stands. Drop the changes?")
                      .arg(noun)
        : adding
            ? QStringLiteral("This new %1 record has not been added yet. Add it now?").arg(noun)
            : QStringLiteral(
                  "This %1 record has changes that are not updated yet. Update "
                  "it now?")
                  .arg(noun);
    const QString keep = !update  ? QString()
                         : adding ? QStringLiteral("Add")
                                  : QStringLiteral("Update");
    switch (AskAboutWork(owner, question, keep, QStringLiteral("Discard Changes"))) {
        case WorkAnswer::Keep:
            update();
            break;
        case WorkAnswer::Discard:
            drop();
            break;
        case WorkAnswer::Cancel:
            break;
    }
}

bool MayDropUnsaved(QWidget* owner, const QString& thing, const QString& before,
                    const std::function<bool()>& save, const QString& unsavable,
                    const QString& discard) {
    // With no save callback, the question explains why saving is impossible (`unsavable`), and
    // only discard and cancel remain.
    const QString question =
        save ? QStringLiteral("This %1 has changes that are not saved. Save them before %2?")
                   .arg(thing, before)
             : QStringLiteral(
                   "This %1 has changes that are not saved, and %2. Lose the changes "
                   "by %3?")
                   .arg(thing, unsavable, before);
    return MayLoseWork(owner, question, QStringLiteral("Save..."), save, discard);
}

// --- list and picture helpers ----------------------------------------------------

void SelectAllText(QLineEdit* text) {
    if (text) text->setSelection(0, int(text->text().size()));
}

// Builds a pipe-framed list from the selected rows' ids: ids 4 and 9 give "|4|9|". With nothing
// selected it returns an empty string, not "||".
QString SelectedIdList(const QListWidget* list) {
    QString ids;
    for (int row = 0; row < list->count(); ++row) {
        const auto* item = list->item(row);
        if (item->isSelected()) ids += "|" + item->data(Qt::UserRole).toString();
    }
    return ids.isEmpty() ? QString() : (ids + "|").trimmed();
}

// Returns the first checked option. It returns 0 when none is checked, or when a null entry comes
// before the checked one.
int SelectedOptionIndex(const std::vector<QAbstractButton*>& options) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i]) return 0;
        if (options[i]->isChecked()) return int(i);
    }
    return 0;
}

void ShowFighterPicture(QLabel* image, const CFighter& fighter, QWidget* frame) {
    const QString path = QString::fromStdString(fighter.PicturePath);
    QPixmap picture;
    // The picture shows only when the path is non-empty, names an existing file and loads.
    // Otherwise the image and its frame are hidden and the Tag property is cleared.
    const bool shown = !path.isEmpty() && QFileInfo(path).isFile() && picture.load(path);
    if (shown) {
        image->setScaledContents(true);
        image->setPixmap(picture);
        image->setProperty("Tag", path);
    } else {
        image->clear();
        image->setProperty("Tag", QString());
    }
    image->setVisible(shown);
    if (frame) frame->setVisible(shown);
}

Long FocusedRowId(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // Returns 0 when the list has no current item.
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

std::vector<Long> SelectedRowIds(const QListWidget* list) {
    std::vector<Long> ids;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected()) {
            ids.push_back(list->item(row)->data(Qt::UserRole).toLongLong());
        }
    }
    return ids;
}

// Replaces every row. Each Id goes into UserRole, where FocusedRowId, SelectedRowIds and
// SelectedIdList read it back.
void FillListRows(QListWidget* list, const std::vector<ListRow>& rows) {
    list->clear();
    for (const auto& row : rows) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.Text), list);
        item->setData(Qt::UserRole, static_cast<qlonglong>(row.Id));
    }
}

void FillTitlesList(QListWidget* list, const NTitles& titles) {
    FillListRows(list, titles.FillList());
}

}  // namespace korvell::ui
