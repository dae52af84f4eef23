/*
 * Builds a plain 800 x 600 main window, named FMainMenu, whose only content is a centred label
 * showing the program's version text.
 */
#include "shell/main_window.h"

#include <QLabel>

#include "outside/versions.h"

namespace korvell::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FMainMenu");
    setWindowTitle("Korvell 2001");
    auto* title = new QLabel(QString::fromStdString(ProgramVersion().Text()), this);
    title->setObjectName("lblTitle");
    title->setAlignment(Qt::AlignCenter);
    setCentralWidget(title);
    resize(800, 600);
}

}  // namespace korvell::ui
