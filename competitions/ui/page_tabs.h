#pragma once
// Tabs drawn as buttons over a stack of pages: the chosen tab checked, bold and underlined, its
// page brought up with a short fade.

#include <QPushButton>
#include <QStackedWidget>
#include <vector>

namespace korvell::ui {

void SelectTabbedPage(const std::vector<QPushButton*>& tabs, QStackedWidget* pages, int page,
                      int fadeMs);

}  // namespace korvell::ui
