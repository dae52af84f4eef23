/*
 * Drop-down picker that shows the fighters of one group and one division at a time and hands back
 * the one clicked. The group combo and the division tabs both end in SelectTab, which refills the
 * list from the fighter collection for the combo's current group and that tab, then puts back the
 * row the tab remembers. ClickEntry records a clicked row, and a mouse release in the list records
 * it and chooses at once. Prepare runs before ShowAt, so the window opens on the caller's group,
 * division and fighter.
 */
#include "screens/pickers/fighter_picker.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 356;
constexpr int kTabHeight = 18;
}  // namespace

FDropList::FDropList(const NFighters& fighters, const NGroups& groups, QWidget* parent)
    : PickerWindow(parent), fighters_(fighters) {
    setObjectName("FDropList");
    resize(kWidth, kHeight);
    ApplyPicture(this, 1013);

    cboGroups_ = new QComboBox(this);
    cboGroups_->setObjectName("cboGroups");
    cboGroups_->setGeometry(8, 8, kWidth - 16, 24);
    for (const auto& row : groups.FillList()) {
        cboGroups_->addItem(QString::fromStdString(row.Text),
                            QVariant::fromValue<qlonglong>(row.Id));
    }
    cboGroups_->installEventFilter(this);
    connect(cboGroups_, &QComboBox::activated, this, [this] { ChooseGroup(); });

    for (int i = 0; i < kDivisionCount; ++i) {
        auto* tab = new PickerTab(QString::fromStdString(DivisionName(i, true)), this);
        tab->setObjectName(QStringLiteral("optFilter1_%1").arg(i));
        // The tabs stack down the left edge 18 pixels apart, at y = 40 + i × 18; tab 2 sits at y =
        // 76.
        tab->setGeometry(8, 40 + i * kTabHeight, 48, kTabHeight);
        tab->setToolTip(QString::fromStdString(DivisionName(i, false)));
        // Clicking the tab already shown does nothing, so its list and position stay as they are.
        connect(tab, &QPushButton::clicked, this, [this, i] {
            if (i != currentTab_) SelectTab(i);
        });
        optFilter1_[i] = tab;
    }

    lstData_ = new QListWidget(this);
    lstData_->setObjectName("lstData");
    // The list starts at x = 58, just right of the 48-wide tabs, and is exactly as tall as the
    // column of tabs; its width 420 − 66 = 354 leaves the same 8-pixel margin on the right as on
    // the left.
    lstData_->setGeometry(58, 40, kWidth - 66, kDivisionCount * kTabHeight);
    SetTabStops(lstData_, {150, 204});
    lstData_->viewport()->installEventFilter(this);
    connect(lstData_, &QListWidget::itemClicked, this, [this] { ClickEntry(); });
    lstData_->setToolTip(
        "Ctrl+Tab, Ctrl+Page Down or the arrow keys \u2190 \u2192 change the "
        "division");
    WatchKeys();
}

Long FDropList::CurrentGroupId() const {
    // With no group in the combo (index −1) the id is 0.
    if (cboGroups_->currentIndex() < 0) return 0;
    return cboGroups_->currentData().toLongLong();
}

void FDropList::Prepare(Long groupId, int division, Long fighterId) {
    if (cboGroups_->count() == 0) return;
    // Group 0 opens the first group on its first tab and stops there: the division and fighter
    // asked for are not applied.
    if (groupId == 0) {
        cboGroups_->setCurrentIndex(0);
        ChooseGroup();
        return;
    }
    // A group that is no longer stored falls back to the first group rather than a list of
    // nobody's fighters.
    const int index = cboGroups_->findData(QVariant::fromValue<qlonglong>(groupId));
    cboGroups_->setCurrentIndex(std::max(index, 0));
    ChooseGroup();
    // A division out of range is clamped to the first or last tab.
    SelectTab(std::clamp(division, 0, kDivisionCount - 1));
    if (fighterId != 0 && lstData_->count() > 0) {
        // The remembered row is dropped first, so a fighter not found in the list leaves nothing
        // selected.
        lstData_->clearSelection();
        lstData_->setCurrentItem(nullptr);
        for (int row = 0; row < lstData_->count(); ++row) {
            if (lstData_->item(row)->data(Qt::UserRole).toLongLong() == fighterId) {
                lstData_->setCurrentRow(row);
                lstData_->scrollToItem(lstData_->item(row), QAbstractItemView::PositionAtTop);
                break;
            }
        }
    }
}

std::optional<CFighter> FDropList::GetFighter(const DropPlace& place, Long groupId, int division,
                                              Long fighterId) {
    Prepare(groupId, division, fighterId);
    ShowAt({place.topLeft, 0, place.anchorHeight});
    if (Cancelled()) return std::nullopt;
    const auto selected = lstData_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    // The id kept in the row's UserRole is looked up again, so the fighter returned comes from the
    // collection, not from the list text.
    return fighters_.Find(selected.front()->data(Qt::UserRole).toLongLong());
}

void FDropList::ChooseGroup() {
    SelectTab(0);
}

void FDropList::SelectTab(int division) {
    // The old tab is undrawn through currentTab_ before it changes, which is why currentTab_ is
    // set only at the end.
    optFilter1_[currentTab_]->DrawSelected(false);
    optFilter1_[division]->setChecked(true);
    optFilter1_[division]->DrawSelected(true);
    FillListRows(lstData_, fighters_.FillList(CurrentGroupId(), division));
    if (lstData_->count() > 0) {
        // Resetting lastClicked_ lets the first click on the refilled list count, even on the same
        // row number as before.
        lastClicked_ = -1;
        // The remembered row is clamped to the new list: row 7 remembered on a division that now
        // has 5 fighters becomes row 4. An empty list leaves no current row and the memory
        // untouched.
        if (positions_[division] >= lstData_->count()) positions_[division] = lstData_->count() - 1;
        lstData_->setCurrentRow(positions_[division]);
    }
    currentTab_ = division;
}

void FDropList::ClickEntry() {
    const int row = lstData_->currentRow();
    // Ignores a click that left no selected row, and a repeat on the row already recorded.
    if (row < 0 || !lstData_->item(row)->isSelected() || row == lastClicked_) return;
    lastClicked_ = row;
    positions_[currentTab_] = row;
}

int FDropList::DivisionStep(const QKeyEvent& key, bool inList) {
    // The division tabs from the keyboard, as tab bars go: Ctrl+Tab and Ctrl+Page Down to the
    // next, Ctrl+Shift+Tab and Ctrl+Page Up back; in the list, whose entries run down, the
    // left and right arrows too.
    const bool control = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_PageDown:
            return control ? 1 : 0;
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
            return control ? -1 : 0;
        case Qt::Key_Right:
            return inList ? 1 : 0;
        case Qt::Key_Left:
            return inList ? -1 : 0;
        default:
            return 0;
    }
}

bool FDropList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboGroups_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The combo only moves between groups; typing must not jump to a group by its letter.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Up &&
            key != Qt::Key_Down && key != Qt::Key_Return && key != Qt::Key_Enter &&
            key != Qt::Key_Escape) {
            // Swallowing the key here also keeps Page Up, Page Down and the left and right arrows
            // from reaching DivisionStep, so from the combo only Ctrl+Tab and Ctrl+Shift+Tab
            // change division.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        if (const int step = DivisionStep(*static_cast<QKeyEvent*>(event), watched == lstData_)) {
            // Adding kDivisionCount before the modulo keeps the result non-negative: step −1 from
            // tab 0 wraps to the last tab.
            SelectTab((currentTab_ + step + kDivisionCount) % kDivisionCount);
            return true;
        }
    }
    if (watched == lstData_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The release comes before the list's own click: remember the entry, then close.
        ClickEntry();
        Choose();
        return true;
    }
    return PickerWindow::eventFilter(watched, event);
}

bool GetFighter(QWidget* anchor, const NFighters& fighters, const NGroups& groups,
                CFighter& fighter) {
    // The picker is parented to the anchor's top-level window; with no anchor it has no parent and
    // opens at a default DropPlace.
    FDropList picker(fighters, groups, anchor ? anchor->window() : nullptr);
    const DropPlace place = anchor ? Below(anchor) : DropPlace{};
    auto chosen = picker.GetFighter(place, fighter.GroupId, fighter.Division, fighter.FighterId);
    if (!chosen) return false;
    fighter = std::move(*chosen);
    return true;
}

}  // namespace korvell::ui
