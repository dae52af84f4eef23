/*
 * Checks that a freshly built main window has a title label named lblTitle whose text starts with
 * the program's name.
 */
#include "shell/main_window.h"

#include <QLabel>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheProgramTitle() {
        korvell::ui::MainWindow window;
        auto* title = window.findChild<QLabel*>("lblTitle");
        QVERIFY(title != nullptr);
        QVERIFY(title->text().startsWith("Korvell 2001"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
