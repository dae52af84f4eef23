#pragma once
// The look the bout screens share: fonts, command buttons, tab buttons and the header lines of
// the wrap-up screens, so the ring and the screens after it read as one product.

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace korvell::ui {

inline constexpr const char* kGold = "#FFE42B";
inline constexpr const char* kBlueCorner = "#4F86F0";
inline constexpr const char* kRedCorner = "#F0505A";

QFont StyleFont(int pixelSize, bool bold = false);
// A long text (a headline, a name with its nickname, a division) steps its font down from the
// largest pixel size until it fits on its line, but never below the smallest.
void SetFittedText(QLabel* label, const QString& text, int largest, int smallest);
// A list's "Last, First" name in `room` pixels: the first name gives way to its initial, then the
// font (given in pixels) steps down to `smallest`; only a name too long even then is cut short
// with an ellipsis. `font` is left at the size chosen.
QString FitListName(const QString& name, QFont& font, int room, int smallest);
// A command of the bout screens: dark, rounded, with a gold edge when it has the focus.
void StyleCommand(QAbstractButton* button);
// A tab drawn as a button: bold on `selectedColour` when checked, plain on `plainColour`.
void StyleTab(QAbstractButton* tab, const QString& selectedColour, const QString& plainColour,
              const QString& textColour = QStringLiteral("#F2F4F7"));
// A label with the given colour on a transparent background.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  int pixelSize, bool bold, const QString& colour,
                  int alignment = 0x0001 | 0x0080);  // left, vertically centred
// A translucent dark panel for grouping values over a picture.
QWidget* MakePanel(QWidget* parent, const QString& name, const QRect& geometry,
                   const QString& accent = QString(), int alpha = 170);

}  // namespace korvell::ui
