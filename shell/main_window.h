#pragma once
#include <QMainWindow>

namespace korvell::ui {

// The program's first window; the full stage and main menu grow from here.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace korvell::ui
