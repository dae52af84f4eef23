/*
 * Gives the pickers a modal, frameless tool window that drops below an anchor widget and closes on
 * Enter as a choice or on Escape as a cancel. ShowAt clears cancelled_ and blocks in exec; only
 * Cancel sets it, so after ShowAt returns it tells a cancel from a choice. Lists get fixed column
 * stops through a delegate that draws each tab-separated field in its own clipped cell. PickerTab
 * buttons are checkable and exclusive among their siblings, and DrawSelected must be called to
 * restyle them.
 */
#include "screens/bout/picker_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "shell/form_helpers.h"

namespace korvell::ui {

namespace {

// Draws an entry's tab-separated columns from fixed stops instead of the text's own tabs.
class TabStopDelegate : public QStyledItemDelegate {
  public:
    TabStopDelegate(std::vector<int> stops, QObject* parent)
        : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        // initStyleOption fills in the entry's text; clearing it afterwards lets drawControl paint
        // the background, selection and focus without the raw tabbed string, which is then drawn
        // column by column.
        initStyleOption(&plain, index);
        const QStringList columns = plain.text.split(QLatin1Char('\t'));
        plain.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        // The area the style would give the text, so the columns start where the plain text would.
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget);
        const int charWidth = option.fontMetrics.averageCharWidth();
        painter->save();
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Stops are in dialog units, a quarter of the average character width each; a column past
        // the last stop reuses the last one. With stops {40, 80} and an 8-pixel character, column
        // 1 starts at 80 pixels and column 2 at 160.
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
            // Each field is elided to its own cell's width, so an overlong name ends in an
            // ellipsis instead of spilling.
            const QRect cell(text.left() + stopAt(i), text.top(), right - text.left() - stopAt(i),
                             text.height());
            painter->drawText(
                cell, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(columns[i], Qt::ElideRight, cell.width()));
        }
        painter->restore();
    }

  private:
    std::vector<int> stops_;
};

}  // namespace

// The global point at the anchor's bottom-left corner, with the anchor's width for the window.
DropPlace Below(const QWidget* anchor) {
    return {anchor->mapToGlobal(QPoint(0, anchor->height())), anchor->width()};
}

PickerWindow::PickerWindow(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setModal(true);
}

void PickerWindow::Choose() {
    done(QDialog::Accepted);
}

void PickerWindow::Cancel() {
    cancelled_ = true;
    done(QDialog::Rejected);
}

// Closing through QDialog's own Escape handling or a close request also goes through Cancel, so
// cancelled_ is set however the window is dismissed without a choice.
void PickerWindow::reject() {
    Cancel();
}

void PickerWindow::ShowAt(const DropPlace& place) {
    move(place.topLeft);
    // A width of zero or less keeps the window's own width; the height is never changed.
    if (place.width > 0) resize(place.width, height());
    cancelled_ = false;
    exec();
}

void PickerWindow::WatchKeys() {
    // Only children existing at the time of the call are watched, so call it after the window's
    // widgets are built.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Escape are consumed here so a focused child, such as a list, never acts on them
    // first.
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

// Handles the keys when the window itself has focus or a child passes them up.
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
    // The rectangle is shrunk by one pixel at right and bottom because a one-pixel pen draws past
    // the given width and height.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PickerWindow::SetTabStops(QListWidget* list, std::vector<int> dialogUnits) {
    // The list becomes the delegate's parent and deletes it with itself.
    list->setItemDelegate(new TabStopDelegate(std::move(dialogUnits), list));
}

PickerTab::PickerTab(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
    setAutoExclusive(true);
    // The tab never takes keyboard focus, either from a click or from Tab.
    setFocusPolicy(Qt::NoFocus);
    DrawSelected(false);
}

// The colours do not follow the checked state by themselves; callers restyle each tab when the
// selection changes.
void PickerTab::DrawSelected(bool selected) {
    const QColor back = selected ? QColor(kSelectedBack) : QColor(kNormalBack);
    const QColor text = selected ? QColor(Qt::white) : QColor(Qt::black);
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; font-weight: %3;"
                       " border: 1px solid #6b4a1c; border-radius: 0; padding: 1px 3px; }")
            .arg(back.name(), text.name(), selected ? "bold" : "normal"));
}

}  // namespace korvell::ui
