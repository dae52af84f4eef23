// korvell: the desktop program.
#include <QApplication>

#include "shell/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvell 2001");
    korvell::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
