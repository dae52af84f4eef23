/*
 * Builds the bout screens' look: DejaVu Sans fonts in pixel sizes, text shrunk to fit a label,
 * list names shortened, shrunk and elided to fit, stylesheets for commands and tabs, and labels
 * and translucent panels placed at fixed rectangles. Fitting reads the widget's current width, so
 * geometry must be set before text is fitted.
 */
#include "screens/kit/bout_style.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace korvell::ui {

// Tries each pixel size from largest down and keeps the first whose text fits inside the label
// width less 8 pixels; with none fitting it ends at smallest. With 16 and 10 and a fit first at
// 13, the font becomes 13. A null label is ignored.
void SetFittedText(QLabel* label, const QString& text, int largest, int smallest) {
    if (!label) return;
    label->setText(text);
    QFont font = label->font();
    for (int size = largest; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= label->width() - 8) break;
    }
    label->setFont(font);
}

// Shortens "Last, First" to "Last, F." when too wide, then shrinks the caller's font one pixel at
// a time down to smallest, then elides what still overflows. "Smith, John" becomes "Smith, J."; a
// name with only one letter after the comma is left whole. The font is changed in place for the
// caller.
QString FitListName(const QString& name, QFont& font, int room, int smallest) {
    QString shown = name;
    const auto fits = [&] { return QFontMetricsF(font).horizontalAdvance(shown) <= room; };
    const qsizetype comma = shown.indexOf(QStringLiteral(", "));
    if (!fits() && comma > 0 && comma + 3 < shown.size()) shown = shown.left(comma + 3) + '.';
    // A font sized in points reports a pixel size of -1, so this loop never shrinks it.
    for (int size = font.pixelSize(); !fits() && size > smallest; --size) {
        font.setPixelSize(size - 1);
    }
    return QFontMetricsF(font).elidedText(shown, Qt::ElideRight, room);
}

QFont StyleFont(int pixelSize, bool bold) {
    // Qt substitutes another family when DejaVu Sans is not installed.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void StyleCommand(QAbstractButton* button) {
    button->setFont(StyleFont(12, true));
    button->setCursor(Qt::PointingHandCursor);
    // Enter presses the command that has the focus, as Space does.
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(true);
    // The focus state draws a 2-pixel border so the focused command stands out from the hover
    // colour, which has the same hue.
    button->setStyleSheet(QStringLiteral(
        "QAbstractButton { color: #F2F4F7; border: 1px solid #5A6478; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3A4458, stop:1 #1A2030);"
        " padding: 2px 8px; }"
        "QAbstractButton:hover { border-color: #FFE42B; }"
        "QAbstractButton:focus { border: 2px solid #FFE42B; }"
        "QAbstractButton:pressed { background: #10141E; }"
        "QAbstractButton:checked { background: #5A4A12; border-color: #FFE42B; }"
        "QAbstractButton:disabled { color: #6A7284; border-color: #343B4A;"
        " background: #161B26; }"));
}

void StyleTab(QAbstractButton* tab, const QString& selectedColour, const QString& plainColour,
              const QString& textColour) {
    tab->setCheckable(true);
    tab->setAutoExclusive(true);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFont(StyleFont(11));
    // The arguments fill %1 with the selected colour, %2 with the plain colour and %3 with the
    // text colour, matching the parameter order.
    tab->setStyleSheet(
        QStringLiteral("QAbstractButton { color: %3; background: %2; border: 1px solid #000000;"
                       " border-top-left-radius: 4px; border-top-right-radius: 4px;"
                       " font-weight: normal; padding: 1px 4px; }"
                       "QAbstractButton:checked { background: %1; font-weight: bold; }"
                       "QAbstractButton:focus { border: 2px solid #FFE42B; }")
            .arg(selectedColour, plainColour, textColour));
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  int pixelSize, bool bold, const QString& colour, int alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(StyleFont(pixelSize, bold));
    label->setAlignment(Qt::Alignment(alignment));
    // A transparent background lets panels and the screen behind show through the label.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return label;
}

QWidget* MakePanel(QWidget* parent, const QString& name, const QRect& geometry,
                   const QString& accent, int alpha) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    // A plain QWidget paints its stylesheet background only with this attribute set.
    panel->setAttribute(Qt::WA_StyledBackground);
    // Clicks pass through the panel to the widgets beneath it.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The "#name" selector keeps the style off the panel's children; an empty accent gives a faint
    // white border, and alpha is the 0 to 255 opacity of the dark fill.
    panel->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(6, 9, 16, %2); border: 1px solid %3;"
                       " border-radius: 6px; }")
            .arg(name)
            .arg(alpha)
            .arg(accent.isEmpty() ? QStringLiteral("rgba(255,255,255,30)") : accent));
    return panel;
}

}  // namespace korvell::ui
