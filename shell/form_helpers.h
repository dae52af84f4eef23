#pragma once
// Small pieces many screens share: measures, colours, decorating a screen for the running
// competition, the value spinner, and list and picture helpers.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <vector>

#include "outside/collections.h"
#include "outside/fighter.h"

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QLabel;
class QScrollBar;
class QWidget;

namespace korvell {
class Environment;
}

namespace korvell::ui {

// Every full screen is 12000 x 9000 twips: 800 x 600 pixels.
constexpr int Px(int twips) {
    return twips / 15;
}
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// A colour written the classic way, 0x00BBGGRR.
constexpr QRgb BgrColor(unsigned bgr) {
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The competition a screen is shown for; it picks the title bar colour and which controls the
// pre-fight and wrap-up screens offer.
enum FightMode : int {
    kSingleBoutMode = 0,
    kSchedulerMode = 1,
    kTournamentMode = 2,
    kFightCardMode = 3,
};

// The fill colour of a shape control (a plain widget painted in one colour, such as the title
// bar `shpTitleBarA`).
void SetFillColor(QWidget* shape, QColor colour);
QColor FillColor(const QWidget* shape);

// Adjusts a screen to the competition mode, finding its controls by name: the title bar colour
// on every screen, and on the pre-fight and wrap-up screens the controls that only some
// competitions offer. Controls a screen does not have are skipped.
void DecorateScreen(QWidget* screen, int fightMode);

// A screen's guard against keys arriving while an earlier key is still being handled.
struct KeyGuard {
    bool busy = false;
};

// A setting shown as a locked text box `txtField` i over a horizontal scroll bar `hsbField` i.
// The keys in the text box step the bar by its small step: Left, Down and keypad minus toward
// the Min end, Right, Up and keypad plus toward the Max end, never past either end. The Min end
// may hold the larger number (a reversed range: the bar then runs right to left). A disabled bar
// ignores the keys. The text box shows TextFor(value) whenever the value changes.
class ValueSpinner : public QObject {
    Q_OBJECT
  public:
    // Takes over an existing pair; both widgets stay owned by their screen.
    ValueSpinner(QLineEdit* text, QScrollBar* bar, KeyGuard* guard);
    // Makes the pair `txtField_<index>` / `hsbField_<index>` on the screen: the text box across
    // the top of `area`, the bar below it.
    static ValueSpinner* Create(QWidget* screen, int index, const QRect& area, KeyGuard* guard);

    QLineEdit* Text() const { return text_; }
    QScrollBar* Bar() const { return bar_; }

    int Min() const { return min_; }
    int Max() const { return max_; }
    bool Reversed() const { return min_ > max_; }
    void SetRange(int min, int max);
    int Value() const;
    void SetValue(int value);
    void SetSmallChange(int step);
    void SetLargeChange(int step);
    void SetEnabled(bool enabled);
    // The text shown for a value; the number itself unless set.
    void SetTextFor(std::function<QString(int)> textFor);
    // Lets the user type a number into the box: Enter or leaving the box sets the value (held
    // to the range), and Enter goes no further, so it never presses the screen's default
    // command. Only for spinners that show the number itself.
    void SetTypeable();

    // One small step toward the Min end (-1) or the Max end (+1), held at the ends.
    void Step(int towardMax);

  signals:
    void ValueChanged(int value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    void TakeTyped();
    // +1 when the Max end holds the larger number, -1 for a reversed range.
    int Direction() const { return max_ >= min_ ? 1 : -1; }
    // The bar position (0 at the Min end) that shows a value, held within the range.
    int Position(int value) const;

    QLineEdit* text_;
    QScrollBar* bar_;
    KeyGuard* guard_;
    int min_ = 0;
    int max_ = 32767;
    std::function<QString(int)> textFor_;
    bool typeable_ = false;
};

// The keys of a full screen, for commands that are not in a dialog: Enter presses the focused
// command, or else the first of `defaultNames` that is shown and enabled; Escape presses the
// first such of `backNames`. The commands are looked up by name when the key arrives, so a
// screen may show, hide or rename them as it goes. Keys a control uses itself (Enter in a list
// that chooses, arrows in a spinner) never reach the screen.
void InstallScreenKeys(QWidget* screen, QStringList defaultNames = {"cmdNavigate_1", "cmdNavigate"},
                       QStringList backNames = {"cmdNavigate_0"});

// A yes/no setting of the program ("True" or "False"); `otherwise` when it is not stored.
bool AppSettingIsTrue(const Environment& env, std::string_view key, bool otherwise);

// The setting that turns off the question on leaving a bout's wrap-up with its records not
// written to the roster.
inline constexpr std::string_view kAskToUpdateRecords = "AskToUpdateRecords";

// What the user wants done with work that leaving a screen would lose.
enum class WorkAnswer { Keep, Discard, Cancel };

// Asks before work is thrown away. `keep` captions the command that keeps it ("Save...",
// "Write Records"); an empty one offers only `discard` and Cancel. Cancel, Escape and closing
// the box all answer Cancel, which leaves the user where he was. `dontAsk`, when given, adds a
// "Don't ask me again" box whose state it receives.
WorkAnswer AskAboutWork(QWidget* owner, const QString& question, const QString& keep,
                        const QString& discard, bool* dontAsk = nullptr);

// AskAboutWork acted on, true to go on: Keep runs `keep` (when there is none, no keep command is
// offered) and goes on if that succeeded; Discard goes on; Cancel stays.
bool MayLoseWork(QWidget* owner, const QString& question, const QString& keepText,
                 const std::function<bool()>& keep, const QString& discard);

// Escape in a record editor with an edit open of a `noun` ("fighter") record, new when `adding`:
// Update (Add) runs `update`, offered only when given (an incomplete record cannot be stored),
// "Discard Changes" runs `drop`, Cancel stays in the edit.
void AskToDropEdit(QWidget* owner, const QString& noun, bool adding,
                   const std::function<void()>& update, const std::function<void()>& drop);

// MayLoseWork for a screen's unsaved `thing` ("fight card") dropped `before` something
// ("closing"): with `save` it offers to save first; without, `unsavable` says why it cannot be
// saved yet and only dropping it or staying are offered.
bool MayDropUnsaved(QWidget* owner, const QString& thing, const QString& before,
                    const std::function<bool()>& save, const QString& unsavable,
                    const QString& discard);

// Tab reaches every kind of control, not only text boxes and lists, whatever the desktop's
// own preference.
void UseFullKeyboardFocus();

// Selects the whole text of a text box.
void SelectAllText(QLineEdit* text);

// "|3|7|": the item data (Qt::UserRole) of every selected entry in list order, each followed by
// "|" and the whole led by "|"; empty when nothing is selected.
QString SelectedIdList(const QListWidget* list);

// The index of the first checked button of a control array; 0 when none is checked or a member
// is missing.
int SelectedOptionIndex(const std::vector<QAbstractButton*>& options);

// Shows the fighter's picture file in the image (its path kept in the image's "Tag" property)
// when the file exists and can be read; otherwise clears and hides the image. The frame, when
// given, is shown or hidden with it.
void ShowFighterPicture(QLabel* image, const CFighter& fighter, QWidget* frame = nullptr);

// Replaces a list's entries by the rows of a collection, each row's id as the item data
// (Qt::UserRole).
void FillListRows(QListWidget* list, const std::vector<ListRow>& rows);
// The record id of a list's current row (0 when none) and of every selected row, in list order.
Long FocusedRowId(const QListWidget* list);
std::vector<Long> SelectedRowIds(const QListWidget* list);

// Fills a list with every title, one line each, the title's id as the item data.
void FillTitlesList(QListWidget* list, const NTitles& titles);

}  // namespace korvell::ui
