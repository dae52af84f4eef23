/*
 * Implements the shared behaviour of the drop-down pickers. `Below`, `PickerBounds` and
 * `FitInside` turn an anchor control into an on-screen position kept inside the program's screen
 * area. `ShowAt` resizes, places and focuses the picker, clears `cancelled_` and runs it modally
 * until `Choose` or `Cancel` ends the loop. Enter and Escape reach those two methods through
 * `keyPressEvent`, or through `eventFilter` for children registered by `WatchKeys`.
 * `TabStopDelegate` draws tab-separated entries in fixed columns and shows a tooltip when a column
 * is cut short.
 */
#include "screens/pickers/picker_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "screens/kit/screen_kit.h"
#include "shell/form_helpers.h"

namespace korvell::ui {

namespace {

// Draws an entry's tab-separated columns from fixed stops instead of the text's own tabs.
class TabStopDelegate : public QStyledItemDelegate {
  public:
    // Stops are in dialog units, converted to pixels as units times the average character width
    // divided by 4.
    TabStopDelegate(std::vector<int> stops, QObject* parent)
        : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style draws the background and selection with the text cleared, so that its own tab
        // handling never shows; the columns are then drawn by hand.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QStringList columns = plain.text.split(QLatin1Char('\t'));
        plain.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget);
        const int charWidth = option.fontMetrics.averageCharWidth();
        painter->save();
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Column 0 starts at 0 and column c at stop c−1; columns past the last stop all start at
        // the last stop. For example, with stops {40, 100} and an 8 px character, column 1 starts
        // at 80 px and column 2 at 200 px.
        const auto stopAt = [&](qsizetype column) {
            return column == 0
                       ? 0
                       : stops_[std::size_t(std::min<qsizetype>(column, qsizetype(stops_.size()))) -
                                1] *
                             charWidth / 4;
        };
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // Each column ends a little before the next stop, so a long name never runs into
            // the record beside it.
            const int right = i + 1 < columns.size() && std::size_t(i) < stops_.size()
                                  ? text.left() + stopAt(i + 1) - charWidth
                                  : text.right();
            const QRect cell(text.left() + stopAt(i), text.top(), right - text.left() - stopAt(i),
                             text.height());
            painter->drawText(
                cell, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(columns[i], Qt::ElideRight, cell.width()));
        }
        painter->restore();
    }

    // An entry cut short in its columns shows in full as a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // Help events other than tooltips keep the default handling.
        if (event->type() != QEvent::ToolTip) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        const QStringList columns = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        const int charWidth = option.fontMetrics.averageCharWidth();
        bool cut = false;
        // Only columns that have a following column and a stop are checked, so the last column
        // never counts as cut. `room` is the same width that `paint` gives the cell; with stops
        // {40, 100} and 8 px, that is 72 px for column 0 and 112 px for column 1.
        for (qsizetype i = 0; i + 1 < columns.size() && std::size_t(i) < stops_.size(); ++i) {
            const int room = (stops_[std::size_t(i)] - (i == 0 ? 0 : stops_[std::size_t(i) - 1])) *
                                 charWidth / 4 -
                             charWidth;
            if (option.fontMetrics.horizontalAdvance(columns[i]) > room) cut = true;
        }
        // A tooltip left over from another entry is hidden, and the event still counts as handled.
        if (!cut) {
            QToolTip::hideText();
            return true;
        }
        // The whole entry is shown with three spaces in place of each tab.
        QToolTip::showText(event->globalPos(), columns.join(QStringLiteral("   ")), view);
        return true;
    }

  private:
    std::vector<int> stops_;
};

}  // namespace

// The top-left point is the anchor's bottom-left corner in global pixels; the anchor's height is
// kept so that the picker can flip above it.
DropPlace Below(const QWidget* anchor) {
    return {anchor->mapToGlobal(QPoint(0, anchor->height())), anchor->width(), anchor->height()};
}

// The bounds are the visible "ScreenArea" child of the owner's top-level window, else that whole
// window. Without an owner they are the primary screen's available area. With no screen the result
// is an empty rectangle, which `FitInside` treats as having no limits.
QRect PickerBounds(const QWidget* owner) {
    // The program's screens fill the stage's screen area; a picker never hangs outside it.
    if (const QWidget* window = owner ? owner->window() : nullptr) {
        if (const auto* area = window->findChild<QWidget*>("ScreenArea");
            area && area->isVisible()) {
            return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
        }
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// `QRect::bottom()` is inclusive, so `bottom() + 1` is the first row outside. For example, with
// bounds of height 600, y = 500, a picker height of 200 and an anchor height of 24: 700 > 600, so
// y becomes 276. The `max` in each clamp pins a picker larger than the bounds to the left or top
// edge.
QPoint FitInside(const QRect& bounds, QPoint topLeft, QSize size, int anchorHeight) {
    if (bounds.isEmpty()) return topLeft;
    if (topLeft.y() + size.height() > bounds.bottom() + 1 && anchorHeight > 0) {
        // No room below the control: open above it.
        topLeft.ry() -= anchorHeight + size.height();
    }
    topLeft.setX(std::clamp(topLeft.x(), bounds.left(),
                            std::max(bounds.left(), bounds.right() + 1 - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), bounds.top(),
                            std::max(bounds.top(), bounds.bottom() + 1 - size.height())));
    return topLeft;
}

// A frameless tool window, modal so that the screen behind it takes no input while it is open.
PickerWindow::PickerWindow(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setModal(true);
    // The dark look of the screens the pickers open over; a picker with a look of its own sets
    // its own sheet in place of this one.
    setStyleSheet(ScreenStyleSheet());
}

// Ends the `exec` in `ShowAt` with `Accepted`.
void PickerWindow::Choose() {
    done(QDialog::Accepted);
}

void PickerWindow::Cancel() {
    // Set before `done`, so the flag is already true when `exec` returns.
    cancelled_ = true;
    done(QDialog::Rejected);
}

// Close requests and the dialog's own Escape handling go through `Cancel`, so they set the flag
// too.
void PickerWindow::reject() {
    Cancel();
}

void PickerWindow::ShowAt(const DropPlace& place) {
    // Only the width changes; the current height is the one used for placement.
    if (place.width > 0) resize(place.width, height());
    move(FitInside(PickerBounds(parentWidget()), place.topLeft, size(), place.anchorHeight));
    // The keyboard starts in the list, so the arrows move through its entries at once.
    if (auto* list = findChild<QListWidget*>("lstData")) list->setFocus(Qt::OtherFocusReason);
    // Cleared just before the modal loop, so `Cancelled` describes this showing only.
    cancelled_ = false;
    exec();
    // The keyboard goes back to the screen the picker was opened from.
    if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
}

// Only children that exist at the time of the call are watched; children created later are not.
void PickerWindow::WatchKeys() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Enter and Escape are consumed here, so the focused child, such as a list or a button, never
// handles them itself.
bool PickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Handles the keys that reach the window itself rather than a watched child.
void PickerWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Choose();
            break;
        case Qt::Key_Escape:
            Cancel();
            break;
        default:
            QDialog::keyPressEvent(event);
    }
}

// The fixed single border of a tool window without a caption.
void PickerWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0x40, 0x2A, 0x10));
    // Shrunk by one pixel so that the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PickerWindow::SetTabStops(QListWidget* list, std::vector<int> dialogUnits) {
    // The delegate is parented to the list and is deleted with it.
    list->setItemDelegate(new TabStopDelegate(std::move(dialogUnits), list));
}

PickerTab::PickerTab(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Auto-exclusive, so checking one tab unchecks its siblings under the same parent. No focus,
    // so the keyboard stays in the list.
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::NoFocus);
    DrawSelected(false);
}

void PickerTab::DrawSelected(bool selected) {
    const QColor back = selected ? QColor(kSelectedBack) : QColor(kNormalBack);
    const QColor text = selected ? QColor(kSelectedText) : QColor(kNormalText);
    // The whole sheet is rebuilt on each call from the four colour constants, with bold text only
    // when selected.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-weight: %3;"
                                 " border: 1px solid #33506a; border-radius: 0; padding: 1px 3px; }"
                                 " QPushButton:hover { border-color: #ffe42b; }"
                                 " QPushButton:disabled { color: #6c7a88; }")
                      .arg(back.name(), text.name(), selected ? "bold" : "normal"));
}

}  // namespace korvell::ui
