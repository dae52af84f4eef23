/*
 * Builds the groups combo and a column of division tabs on `screen` and returns both, so the
 * caller connects them; every tab hands its events to `filter`.
 */
#include "records/ui/division_tabs.h"

#include <QComboBox>

#include "screens/kit/screen_kit.h"
#include "screens/pickers/picker_window.h"

namespace korvell::ui {

DivisionTabs AddDivisionTabs(QWidget* screen, QObject* filter) {
    DivisionTabs made;
    made.groups = new QComboBox(screen);
    made.groups->setObjectName("cboGroups");
    made.groups->setGeometry(12, 50, 220, 26);
    auto* divisions = new QWidget(screen);
    divisions->setObjectName("fraDivisions");
    divisions->setGeometry(12, DivisionTabs::kTop, 42, kDivisionCount * DivisionTabs::kTabHeight);
    for (int i = 0; i < kDivisionCount; ++i) {
        auto* tab = new PickerTab(Text(DivisionName(i, true)), divisions);
        tab->setObjectName(QStringLiteral("optFilter1_%1").arg(i));
        tab->setFocusPolicy(Qt::TabFocus);
        // Tab i starts at i * kTabHeight, so tab 2 starts at 54. It is one pixel shorter than the
        // step, which leaves a one-pixel gap under each tab.
        tab->setGeometry(0, i * DivisionTabs::kTabHeight, 42, DivisionTabs::kTabHeight - 1);
        tab->setToolTip(Text(DivisionName(i, false)));
        tab->installEventFilter(filter);
        made.tabs[std::size_t(i)] = tab;
    }
    return made;
}

}  // namespace korvell::ui
