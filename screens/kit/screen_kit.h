#pragma once
// What the full screens of the bout set-up share: the 800 x 600 frame with its title bar and
// heading, the pair of navigation commands, caption and value labels, panels, and the modal
// showing on the stage. One look for every such screen, in one place.

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

namespace korvell::ui {

class FBlackBG;

// A label the user clicks to choose what it shows (a fighter, an official, a date).
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A full screen: frameless 800 x 600 with the title bar `shpTitleBarA` and the heading
// `lblCaption` over a numbered picture. `cmdNavigate_0` leaves it with false and
// `cmdNavigate_1` with true; either hides it.
class PrefightScreen : public QWidget {
    Q_OBJECT
  public:
    PrefightScreen(const QString& name, const QString& heading, QWidget* parent = nullptr);

    // Shows the screen modally on the stage and returns how it was left.
    bool RunModal(FBlackBG& stage);
    bool Result() const { return result_; }
    QPushButton* Navigate(int index) const { return index == 0 ? back_ : proceed_; }
    QLabel* Heading() const { return caption_; }
    // Asked before a navigation command leaves the screen (true: the forward one); false keeps
    // the screen open. A screen holding work that leaving would lose asks the user here.
    void SetLeaveCheck(std::function<bool(bool forward)> check) { leaveCheck_ = std::move(check); }

  public slots:
    // Leaves the screen with the given result.
    void Finish(bool result);
    // Leaves the screen with the given result once the leave check agrees.
    void Leave(bool result);

  protected:
    // The navigation pair in the bottom right corner.
    void AddNavigation(const QString& backText, const QString& proceedText);
    // A small caption over a field ("lblFX_<index>" when index >= 0).
    QLabel* AddCaption(const QString& text, const QRect& place, int index = -1);
    // A framed value the user may click.
    ClickLabel* AddChoice(const QString& name, const QRect& place);
    // A plain read-only value.
    QLabel* AddValue(const QString& name, const QRect& place, int pixelSize = 14);
    // A translucent panel behind a group of controls.
    QWidget* AddPanel(const QRect& place, const QString& title = QString());
    QPushButton* AddCommand(const QString& name, const QString& text, const QRect& place);

    // One side of a two-corner screen: its panel, the corner figure under a framed picture
    // ("shpFX_k", "imgField_k") and the fighter's name in bold beside it.
    struct CornerSide {
        QWidget* frame;
        QLabel* picture;
        QLabel* name;
    };
    CornerSide AddCornerSide(int k, const QString& nameObject, int nameHeight);

  private:
    QWidget* titleBar_;
    QLabel* caption_;
    QPushButton* back_ = nullptr;
    QPushButton* proceed_ = nullptr;
    bool result_ = false;
    std::function<bool(bool)> leaveCheck_;
};

// Shows a text on a choice label in the largest size from `largest` (14 unless given) down to
// 10 pixels that fits it; a text too long even then is cut with an ellipsis and shown whole as
// the label's tooltip.
void SetChoiceFitted(QLabel* label, const QString& text, int largest = 14);

// Shows a chosen record's name on its label, or the placeholder (dimmed) when there is none.
void SetChoiceText(QLabel* label, const QString& text, const QString& placeholder);

// The corner's figure (blue for fighter 1, red for 2) under the place of a fighter's picture,
// so a fighter without a picture of his own is not an empty frame.
QLabel* AddCornerFigure(QWidget* screen, int k, const QRect& place);

// A font of the given pixel size, bold or not, on the base of another.
QFont PixelFont(const QFont& base, int pixels, bool bold = false);

// The core's UTF-8 text as the screens show it.
inline QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The style sheet every full screen of the set-up wears.
QString ScreenStyleSheet();
// The same look for the small pickers, with their caption bar (`lblCaption`).
QString PickerStyleSheet();

// Question and message boxes in the program's dark colours, wherever they are opened from; the
// application carries it.
QString QuestionStyleSheet();

}  // namespace korvell::ui
