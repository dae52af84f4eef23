#pragma once
// `FDropList2`: the strategy picker, a list of the seven strategies. Entry 0 doubles as "no
// choice": callers treat a 0 as leaving the strategy as it was.

#include "screens/pickers/picker_window.h"

class QListWidget;

namespace korvell::ui {

class FDropList2 : public PickerWindow {
    Q_OBJECT
  public:
    explicit FDropList2(QWidget* parent = nullptr);

    // Opens at `place` with no entry selected. Returns the chosen entry's index, or 0 when
    // cancelled or nothing was chosen.
    int GetStrategy(const DropPlace& place);

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QListWidget* lstData_;
};

// The strategy picker opened just below `anchor` (at the picker's own width).
int GetStrategy(QWidget* anchor);

}  // namespace korvell::ui
