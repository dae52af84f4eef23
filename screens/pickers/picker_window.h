#pragma once
// What the small drop-down pickers share: a frameless modal tool window that opens at a screen
// position next to the control that shows the current choice, and closes on Enter (accept) or
// Escape (cancel) wherever the focus is, before any control of it sees the key. The tab look of
// the tabbed pickers lives here too.

#include <QDialog>
#include <QPoint>
#include <QPushButton>
#include <vector>

class QListWidget;

namespace korvell::ui {

// Where a picker opens: the top left corner in global (screen) pixels, and its width (0: the
// picker's own width).
struct DropPlace {
    QPoint topLeft;
    int width = 0;
    // The height of the control the picker drops from: a picker with no room below it opens
    // above the control instead.
    int anchorHeight = 0;
};

// Just below `anchor`, as wide as it: where a picker opened from a label goes.
DropPlace Below(const QWidget* anchor);

class PickerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PickerWindow(QWidget* parent);

    // True when the last showing ended by Escape or Cancel; cleared each time a picker opens.
    bool Cancelled() const { return cancelled_; }

  public slots:
    // Hides the window keeping the current choice.
    void Choose();
    // Hides the window without a choice.
    void Cancel();
    void reject() override;

  protected:
    // Moves to `place` (a width of 0 keeps the current width), kept inside the program's screen
    // area, puts the keyboard in the list, clears the cancelled flag and shows the window
    // modally until a choice or a cancel hides it.
    void ShowAt(const DropPlace& place);
    // Sends Enter and Escape of every child to the window first.
    void WatchKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Lays the tab-separated columns of the list's entries out at these stops, in dialog units
    // (a quarter of the average character width).
    static void SetTabStops(QListWidget* list, std::vector<int> dialogUnits);

  private:
    bool cancelled_ = false;
};

// A list tab of the tabbed pickers and editors: bold dark on gold while selected, light on
// dark blue otherwise, as the rest of the program reads. Exclusive within its parent.
class PickerTab : public QPushButton {
    Q_OBJECT
  public:
    static constexpr QRgb kSelectedBack = qRgb(0xFF, 0xCF, 0x4A);
    static constexpr QRgb kSelectedText = qRgb(0x10, 0x14, 0x1E);
    static constexpr QRgb kNormalBack = qRgb(0x1D, 0x35, 0x50);
    static constexpr QRgb kNormalText = qRgb(0xE8, 0xEC, 0xF2);

    PickerTab(const QString& caption, QWidget* parent);
    // Draws the tab selected or not (the check state itself is left alone).
    void DrawSelected(bool selected);
};

}  // namespace korvell::ui
