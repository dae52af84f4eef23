/*
 * Drop-down picker for announcers, cutmen, trainers, judges, referees and locations, each split
 * over two tabs. A Source pairs two functions: fillList gives the rows of a tab, copyInto copies
 * the stored record with a given id into the caller's record. Each Get method wraps its collection
 * in a Source and goes through Pick, which runs Prepare, shows the window and, unless cancelled,
 * hands the selected row's id to copyInto. Tabs remember their last clicked row, and hovering an
 * entry too wide for the list shows it whole as a tooltip.
 */
#include "screens/pickers/official_picker.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolTip>

#include "outside/lookup_tables.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

namespace korvell::ui {

namespace {
constexpr int kWidth = 260;
constexpr int kHeight = 250;
constexpr int kMargin = 8;

// The picker's view of one collection: its rows by tab, and the stored record copied into the
// caller's record.
template <class R>
FDropList1::Source SourceOf(const NRecords<R>& records, R& record) {
    // Both lambdas hold references to the collection and the record, so the Source must not be
    // used after either is gone; Pick uses it only within its own call.
    return {[&records](int tab) { return records.FillList(tab); },
            [&records, &record](Long id) {
                const auto stored = records.Find(id);
                // An id no longer in the collection leaves the record untouched and returns false.
                if (!stored) return false;
                stored->CopyTo(record);
                return true;
            }};
}
}  // namespace

FDropList1::FDropList1(QWidget* parent) : PickerWindow(parent) {
    setObjectName("FDropList1");
    resize(kWidth, kHeight);
    ApplyPicture(this, 1013);

    for (int i = 0; i < 2; ++i) {
        auto* tab = new PickerTab(QString(), this);
        tab->setObjectName(QStringLiteral("optFilter_%1").arg(i));
        // The two tabs split the 244 pixels between the margins: tab 0 at x = 8, tab 1 at x = 130,
        // each 122 wide.
        tab->setGeometry(kMargin + i * (kWidth - 2 * kMargin) / 2, kMargin,
                         (kWidth - 2 * kMargin) / 2, 22);
        connect(tab, &QPushButton::clicked, this, [this, i] {
            if (i != currentTab_) SelectTab(i);
        });
        optFilter_[i] = tab;
    }

    lstData_ = new QListWidget(this);
    lstData_->setObjectName("lstData");
    lstData_->setGeometry(kMargin, kMargin + 22, kWidth - 2 * kMargin, kHeight - 2 * kMargin - 22);
    // Mouse tracking makes the viewport report moves with no button held, which drive the entry
    // tooltip.
    lstData_->setMouseTracking(true);
    lstData_->viewport()->installEventFilter(this);
    connect(lstData_, &QListWidget::itemClicked, this, [this] { ClickEntry(); });
    // Taken before any resize: 260 − (8 + 244) = 8 pixels, the right margin Prepare keeps.
    listRightMargin_ = kWidth - (lstData_->x() + lstData_->width());
    WatchKeys();
}

void FDropList1::Prepare(Source source, bool locations, int tab, Long id, int width) {
    source_ = std::move(source);
    for (int i = 0; i < 2; ++i) {
        optFilter_[i]->setText(
            QString::fromStdString(locations ? LocationTabCaption(i) : OfficialTabCaption(i)));
    }
    // A tab other than 0 or 1 is clamped to the nearer one.
    SelectTab(std::clamp(tab, 0, 1));
    if (id != 0 && lstData_->count() > 0) {
        // The remembered row is dropped first, so an id not in the list leaves nothing selected.
        lstData_->clearSelection();
        lstData_->setCurrentItem(nullptr);
        for (int row = 0; row < lstData_->count(); ++row) {
            if (lstData_->item(row)->data(Qt::UserRole).toLongLong() == id) {
                lstData_->setCurrentRow(row);
                lstData_->scrollToItem(lstData_->item(row), QAbstractItemView::PositionAtTop);
                break;
            }
        }
    }
    // The list keeps its designed right margin at any width.
    // As wide as the control it drops from, but never narrower than its tabs and entries need.
    const int newWidth = std::max(width, kWidth);
    resize(newWidth, height());
    // Example: a 400-pixel anchor gives a 400-wide window and a list 400 − 8 − 8 = 384 wide; a
    // 200-pixel anchor keeps the window at 260.
    lstData_->resize(newWidth - listRightMargin_ - lstData_->x(), lstData_->height());
}

bool FDropList1::Pick(Source source, bool locations, const DropPlace& place, int tab, Long id) {
    // The Source is kept in source_ so copyInto can still be called once the window has closed.
    Prepare(std::move(source), locations, tab, id, place.width);
    ShowAt({place.topLeft, 0, place.anchorHeight});
    if (Cancelled()) return false;
    const auto selected = lstData_->selectedItems();
    if (selected.isEmpty()) return false;
    // False also when the selected id is no longer stored.
    return source_.copyInto(selected.front()->data(Qt::UserRole).toLongLong());
}

void FDropList1::SelectTab(int tab) {
    optFilter_[currentTab_]->DrawSelected(false);
    optFilter_[tab]->setChecked(true);
    optFilter_[tab]->DrawSelected(true);
    // A Source without fillList shows an empty list.
    FillListRows(lstData_, source_.fillList ? source_.fillList(tab) : std::vector<ListRow>{});
    if (lstData_->count() > 0) {
        lastClicked_ = -1;
        // The remembered row is clamped to the new list: row 6 on a tab that now has 3 entries
        // becomes row 2.
        if (positions_[tab] >= lstData_->count()) positions_[tab] = lstData_->count() - 1;
        lstData_->setCurrentRow(positions_[tab]);
    }
    currentTab_ = tab;
}

void FDropList1::ClickEntry() {
    const int row = lstData_->currentRow();
    // Ignores a click that left no selected row, and a repeat on the row already recorded.
    if (row < 0 || !lstData_->item(row)->isSelected() || row == lastClicked_) return;
    lastClicked_ = row;
    positions_[currentTab_] = row;
}

// An entry wider than the list shows in full as the list's tooltip.
void FDropList1::ShowEntryTip(const QPoint& at) {
    const QListWidgetItem* item = lstData_->itemAt(at);
    QString tip;
    if (item &&
        lstData_->fontMetrics().horizontalAdvance(item->text()) > lstData_->width() - Px(200)) {
        tip = item->text();
    }
    lstData_->setToolTip(tip);
}

bool FDropList1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstData_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Moves made while a button is held are ignored.
            if (move->buttons() == Qt::NoButton) ShowEntryTip(move->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release arrives before the list's own click: record the row, then choose.
            ClickEntry();
            Choose();
            return true;
        }
    }
    return PickerWindow::eventFilter(watched, event);
}

bool FDropList1::GetAnnouncer(CAnnouncer& record, const NAnnouncers& source, const DropPlace& place,
                              int tab, Long id) {
    return Pick(SourceOf(source, record), false, place, tab, id);
}
bool FDropList1::GetCutMan(CCornerman& record, const NCornermen& source, const DropPlace& place,
                           int tab, Long id) {
    return Pick(SourceOf(source, record), false, place, tab, id);
}
bool FDropList1::GetTrainer(CCornerman& record, const NCornermen& source, const DropPlace& place,
                            int tab, Long id) {
    return Pick(SourceOf(source, record), false, place, tab, id);
}
bool FDropList1::GetJudge(CJudge& record, const NJudges& source, const DropPlace& place, int tab,
                          Long id) {
    return Pick(SourceOf(source, record), false, place, tab, id);
}
bool FDropList1::GetReferee(CReferee& record, const NReferees& source, const DropPlace& place,
                            int tab, Long id) {
    return Pick(SourceOf(source, record), false, place, tab, id);
}
bool FDropList1::GetLocation(CLocation& record, const NLocations& source, const DropPlace& place,
                             int tab, Long id) {
    // Only locations take the location tab captions; every other kind uses the official captions.
    return Pick(SourceOf(source, record), true, place, tab, id);
}

namespace {
QWidget* OwnerOf(QWidget* anchor) {
    return anchor ? anchor->window() : nullptr;
}
DropPlace PlaceOf(QWidget* anchor) {
    return anchor ? Below(anchor) : DropPlace{};
}
}  // namespace

bool GetAnnouncer(QWidget* anchor, const NAnnouncers& source, CAnnouncer& record) {
    FDropList1 picker(OwnerOf(anchor));
    // The record's Era picks the tab and its Id the entry to select; the record changes only when
    // true is returned.
    return picker.GetAnnouncer(record, source, PlaceOf(anchor), record.Era, record.Id);
}
bool GetCutMan(QWidget* anchor, const NCornermen& source, CCornerman& record) {
    FDropList1 picker(OwnerOf(anchor));
    return picker.GetCutMan(record, source, PlaceOf(anchor), record.Era, record.Id);
}
bool GetTrainer(QWidget* anchor, const NCornermen& source, CCornerman& record) {
    FDropList1 picker(OwnerOf(anchor));
    return picker.GetTrainer(record, source, PlaceOf(anchor), record.Era, record.Id);
}
bool GetJudge(QWidget* anchor, const NJudges& source, CJudge& record) {
    FDropList1 picker(OwnerOf(anchor));
    return picker.GetJudge(record, source, PlaceOf(anchor), record.Era, record.Id);
}
bool GetReferee(QWidget* anchor, const NReferees& source, CReferee& record) {
    FDropList1 picker(OwnerOf(anchor));
    return picker.GetReferee(record, source, PlaceOf(anchor), record.Era, record.Id);
}
bool GetLocation(QWidget* anchor, const NLocations& source, CLocation& record) {
    FDropList1 picker(OwnerOf(anchor));
    return picker.GetLocation(record, source, PlaceOf(anchor), record.Era, record.Id);
}

}  // namespace korvell::ui
