#pragma once
// The group and division choice the fighter editor and the rankings share: the groups combo
// (`cboGroups`) over the seventeen division tabs (`optFilter1_0` to `optFilter1_16`, short
// captions, the full names as tooltips) down the screen's left edge. The tabs form a group of
// their own that the keyboard reaches with Tab; the screen connects the choices and walks the
// tabs with the arrows through its event filter.

#include <array>

#include "outside/lookup_tables.h"

class QComboBox;
class QObject;
class QWidget;

namespace korvell::ui {

class PickerTab;

struct DivisionTabs {
    static constexpr int kTabHeight = 27;
    static constexpr int kTop = 84;  // the first tab's top; the last ends at kBottom
    static constexpr int kBottom = kTop + kDivisionCount * kTabHeight;

    QComboBox* groups = nullptr;
    std::array<PickerTab*, kDivisionCount> tabs{};
};

// Puts the combo and the tabs on `screen`; `filter` hears the tabs' events.
DivisionTabs AddDivisionTabs(QWidget* screen, QObject* filter);

}  // namespace korvell::ui
