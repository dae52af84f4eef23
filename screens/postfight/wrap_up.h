#pragma once
// The frame the wrap-up screens after a bout share: their picture, the title bar with the
// screen's caption, the three header lines (the result, the site, the date) and the commands.

#include <QPushButton>
#include <QRect>
#include <QString>

class QWidget;

namespace korvell {
class BoutContext;
}

namespace korvell::ui {

// Names the screen, sizes it to the stage and paints the picture, the title bar and the empty
// header lines ("lblFightResults", "lblLocation", "lblDate").
void BuildWrapUpFrame(QWidget* screen, const QString& name, const QString& caption, int picture);
// The header lines of the finished bout.
void FillHeader(QWidget* screen, const BoutContext& context);
// A command of the wrap-up screens.
QPushButton* MakeCommand(QWidget* screen, const QString& name, const QString& caption,
                         const QRect& geometry);

// "Back" (`cmdNavigate_0`) and "Next" (`cmdNavigate_1`) of a screen in the middle of the
// wrap-up: each hides the screen and emits its Navigate signal with the way it was left.
template <class Screen>
void AddBackAndNext(Screen* screen) {
    for (const bool forward : {false, true}) {
        QPushButton* command =
            forward ? MakeCommand(screen, "cmdNavigate_1", QStringLiteral("Next  \u25B8"),
                                  QRect(660, 552, 120, 34))
                    : MakeCommand(screen, "cmdNavigate_0", QStringLiteral("\u25C2  Back"),
                                  QRect(20, 552, 120, 34));
        QObject::connect(command, &QPushButton::clicked, screen, [screen, forward] {
            screen->hide();
            emit screen->Navigate(forward);
        });
    }
}

}  // namespace korvell::ui
