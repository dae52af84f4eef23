/*
 * Builds the strategy drop-down, a fixed list of the seven strategy names sized to show every row
 * without scrolling. A mouse release on a row chooses it, and the picker window's keys end it too.
 * GetStrategy clears the selection before showing, so a cancel, or an ending with no row picked,
 * yields 0.
 */
#include "screens/pickers/strategy_picker.h"

#include <QEvent>
#include <QListWidget>

#include "outside/lookup_tables.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {
constexpr int kStrategies = 7;
}

FDropList2::FDropList2(QWidget* parent) : PickerWindow(parent) {
    setObjectName("FDropList2");
    ApplyPicture(this, 1013);
    lstData_ = new QListWidget(this);
    lstData_->setObjectName("lstData");
    lstData_->setStyleSheet("QListWidget::item { padding: 1px 4px; }");
    lstData_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstData_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < kStrategies; ++i)
        lstData_->addItem(QString::fromStdString(StrategyName(i)));
    // The list is tall enough for all seven rows plus 4 pixels of frame. For example, 16-pixel
    // rows give 7 × 16 + 4 = 116. The window then adds 12 for the 6-pixel margin above and below.
    const int rowHeight = lstData_->sizeHintForRow(0);
    lstData_->setGeometry(6, 6, 188, rowHeight * kStrategies + 4);
    resize(200, lstData_->height() + 12);
    lstData_->viewport()->installEventFilter(this);
    WatchKeys();
}

int FDropList2::GetStrategy(const DropPlace& place) {
    lstData_->clearSelection();
    lstData_->setCurrentItem(nullptr);
    ShowAt({place.topLeft, 0});
    if (Cancelled()) return 0;
    const auto selected = lstData_->selectedItems();
    return selected.isEmpty() ? 0 : lstData_->row(selected.front());
}

bool FDropList2::eventFilter(QObject* watched, QEvent* event) {
    // Choosing waits for the release on the list's viewport, so the press has already reached the
    // list before Choose reads the selection; other events go on to the picker window's own
    // filter.
    if (watched == lstData_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        Choose();
        return true;
    }
    return PickerWindow::eventFilter(watched, event);
}

int GetStrategy(QWidget* anchor) {
    FDropList2 picker(anchor ? anchor->window() : nullptr);
    return picker.GetStrategy(anchor ? DropPlace{Below(anchor).topLeft, 0} : DropPlace{});
}

}  // namespace korvell::ui
