/*
 * Lets the user pick a date in a small window dropped below an anchor. FGetDate keeps the date
 * being viewed in working_. Every move, by the arrow buttons, the keys, the year list or Today,
 * goes through MoveTo, which rejects invalid dates and then calls ShowMonth to refresh the month
 * button and the MonthGrid. The grid paints the weeks of working_'s month and reports a clicked
 * day, which becomes working_ and is chosen at once. GetDate prepares the window, shows it at the
 * drop place and copies working_ back only when the picker was accepted.
 */
#include "screens/pickers/date_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "outside/formats.h"
#include "screens/kit/screen_kit.h"
#include "shell/pictures.h"

namespace korvell::ui {

// The six weeks of the shown month, Sunday first, under the weekday initials.
class MonthGrid : public QWidget {
  public:
    // The height splits into kRows + 1 bands, the first for the weekday initials. Six rows always
    // suffice: a 31-day month starting in the last column ends at slot 6 + 30 = 36, which is row
    // 5.
    static constexpr int kColumns = 7;
    static constexpr int kRows = 6;

    explicit MonthGrid(QWidget* parent) : QWidget(parent) {
        setObjectName("picGrid");
        setFocusPolicy(Qt::StrongFocus);
        // At least 26 pixels per column and 20 per band, which is 182 by 140.
        setMinimumSize(kColumns * 26, (kRows + 1) * 20);
    }

    void Show(const Date& working) {
        working_ = working;
        update();
    }
    // The day in the cell at `at`, 0 for a heading or an empty cell.
    int DayAt(const QPoint& at) const {
        // For a 182 by 140 grid, a press at (60, 50) gives column 420 / 182 = 2 and row 350 / 140
        // - 1 = 1. With the 1st in column 3 that is day 7 + 2 - 3 + 1 = 7. A press in the heading
        // band gives row -1 and returns 0.
        const int column = at.x() * kColumns / std::max(1, width());
        const int row = at.y() * (kRows + 1) / std::max(1, height()) - 1;
        if (row < 0 || column < 0 || column >= kColumns || row >= kRows) return 0;
        const int day = row * kColumns + column - FirstColumn() + 1;
        return day >= 1 && day <= Date::DaysInMonth(working_.year, working_.month) ? day : 0;
    }
    QRect CellRect(int day) const {
        // The slot counts cells from the start of the first week. With the 1st in column 3, day 5
        // is slot 7: column 0 of row 2, because row 0 holds the headings.
        const int slot = FirstColumn() + day - 1;
        return Cell(slot % kColumns, slot / kColumns + 1);
    }

    // Runs with the day of a clicked day cell.
    std::function<void(int)> dayClicked;

  protected:
    // Paints the background, then the heading band with bold initials, then each day, and the
    // outer border last, so the border is drawn over any cell fill at the edge.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x0C, 0x12, 0x1E));
        QFont font = this->font();
        painter.fillRect(QRect(0, 0, width(), Cell(0, 0).height()), QColor(0x1D, 0x35, 0x50));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        for (int c = 0; c < kColumns; ++c) {
            painter.drawText(Cell(c, 0), Qt::AlignCenter, QString(QChar(WeekdayName(c).front())));
        }
        const Date today = Date::Today();
        const bool currentMonth = today.year == working_.year && today.month == working_.month;
        const int days = Date::DaysInMonth(working_.year, working_.month);
        for (int day = 1; day <= days; ++day) {
            const QRect cell = CellRect(day);
            // Today is bold only while its own month is shown.
            font.setBold(currentMonth && day == today.day);
            painter.setFont(font);
            const int column = (FirstColumn() + day - 1) % kColumns;
            // The first column's days get a warmer colour than the rest.
            painter.setPen(column == 0 ? QColor(0xFF, 0x9A, 0x8A) : QColor(0xF0, 0xF2, 0xF6));
            if (day == working_.day) {
                painter.fillRect(cell.adjusted(2, 1, -2, -1), QColor(0x2D, 0x5F, 0x8A));
                // save and restore put back the day's pen after the gold edge, so the number drawn
                // next keeps its colour.
                painter.save();
                painter.setPen(QPen(QColor(0xFF, 0xE4, 0x2B), 2));
                painter.drawRect(cell.adjusted(2, 1, -2, -1));
                painter.restore();
            }
            painter.drawText(cell, Qt::AlignCenter, QString::number(day));
        }
        painter.setPen(QColor(0x33, 0x50, 0x6A));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press on a heading or on an empty cell gives 0 and is ignored, as is any press while
        // dayClicked is unset.
        const int day = DayAt(event->position().toPoint());
        if (day != 0 && dayClicked) dayClicked(day);
    }

  private:
    int FirstColumn() const { return Date{working_.year, working_.month, 1}.DayOfWeek(); }
    // Multiplying before dividing makes the cells tile with no gaps. At width 200 the column edges
    // are 0, 28, 57, 85, 114, 142, 171 and 200.
    QRect Cell(int column, int row) const {
        const int x0 = column * width() / kColumns;
        const int x1 = (column + 1) * width() / kColumns;
        const int y0 = row * height() / (kRows + 1);
        const int y1 = (row + 1) * height() / (kRows + 1);
        return QRect(x0, y0, x1 - x0, y1 - y0);
    }

    Date working_;
};

namespace {
// The oldest year the year list offers.
constexpr int kFirstYear = 1900;
}

FGetDate::FGetDate(QWidget* parent) : PickerWindow(parent) {
    setObjectName("FGetDate");
    ApplyPicture(this, 1013);
    setStyleSheet(PickerStyleSheet());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(5);

    lblCaption_ = new QLabel(QStringLiteral("Pick a Date"), this);
    lblCaption_->setObjectName("lblCaption");
    layout->addWidget(lblCaption_);

    auto* header = new QHBoxLayout;
    auto* previous = new QPushButton(QStringLiteral("\u25C0"), this);
    previous->setObjectName("cmdPrevious");
    previous->setFixedWidth(30);
    cmdMonth_ = new QPushButton(this);
    cmdMonth_->setToolTip(QStringLiteral("Choose a year"));
    cmdMonth_->setObjectName("cmdMonth");
    auto* next = new QPushButton(QStringLiteral("\u25B6"), this);
    next->setObjectName("cmdNext");
    next->setFixedWidth(30);
    // The header buttons, like the footer ones, never take focus, so the keyboard stays with the
    // grid or the year list.
    for (auto* b : {previous, cmdMonth_, next}) b->setFocusPolicy(Qt::NoFocus);
    header->addWidget(previous);
    header->addWidget(cmdMonth_, 1);
    header->addWidget(next);
    layout->addLayout(header);
    connect(previous, &QPushButton::clicked, this, [this] { MoveTo(working_.AddMonths(-1)); });
    connect(next, &QPushButton::clicked, this, [this] { MoveTo(working_.AddMonths(1)); });
    connect(cmdMonth_, &QPushButton::clicked, this, &FGetDate::OpenYearList);

    picGrid_ = new MonthGrid(this);
    picGrid_->setMinimumHeight(150);
    layout->addWidget(picGrid_, 1);
    // A click both moves to the day and finishes the pick with Choose.
    picGrid_->dayClicked = [this](int day) {
        MoveTo({working_.year, working_.month, day});
        Choose();
    };

    auto* footer = new QHBoxLayout;
    auto* today = new QPushButton(QStringLiteral("Today"), this);
    today->setObjectName("cmdToday");
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("cmdCancel");
    for (auto* b : {today, cancel}) b->setFocusPolicy(Qt::NoFocus);
    footer->addWidget(today);
    footer->addStretch(1);
    footer->addWidget(cancel);
    layout->addLayout(footer);
    connect(today, &QPushButton::clicked, this, &FGetDate::GoToday);
    connect(cancel, &QPushButton::clicked, this, &FGetDate::Cancel);

    // The list belongs to no layout: OpenYearList places it by hand over the grid, and it stays
    // hidden until then.
    lstYears_ = new QListWidget(this);
    lstYears_->setObjectName("lstYears");
    lstYears_->hide();
    // After a year is taken, focus goes back to the grid so the date keys work again.
    connect(lstYears_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ChooseYear(item->text().toInt());
        lstYears_->hide();
        picGrid_->setFocus();
    });

    resize(236, 260);
    WatchKeys();
}

// An empty title keeps the current caption, a width of 0 or less keeps the current width, and an
// invalid date opens on today. Any year list still open from an earlier use is hidden.
void FGetDate::Prepare(const Date& date, int width, const QString& title) {
    if (!title.isEmpty()) lblCaption_->setText(title);
    if (width > 0) resize(width, height());
    lstYears_->hide();
    working_ = date.IsValid() ? date : Date::Today();
    ShowMonth();
    picGrid_->setFocus();
}

// `date` is written only when the picker is accepted; on a cancel the caller's date is left
// unchanged. The drop place's width sizes the window.
bool FGetDate::GetDate(Date& date, const DropPlace& place, const QString& title) {
    Prepare(date, place.width, title);
    ShowAt({place.topLeft, 0});
    if (Cancelled() || result() != QDialog::Accepted) return false;
    date = working_;
    return true;
}

void FGetDate::MoveTo(const Date& date) {
    // An invalid date leaves working_ and the view unchanged.
    if (!date.IsValid()) return;
    working_ = date;
    ShowMonth();
}

void FGetDate::GoToday() {
    MoveTo(Date::Today());
}

void FGetDate::ShowMonth() {
    cmdMonth_->setText(QString::fromStdString(FormatDate(working_, kFormatMonthYear)));
    picGrid_->Show(working_);
}

void FGetDate::OpenYearList() {
    // The list is rebuilt at each opening, newest year first, from this year down to kFirstYear. A
    // working year outside that range selects no item.
    lstYears_->clear();
    const int thisYear = Date::Today().year;
    for (int year = thisYear; year >= kFirstYear; --year) lstYears_->addItem(QString::number(year));
    const QRect area = picGrid_->geometry();
    // The list hangs under the month button, as wide as the button and as tall as the grid.
    lstYears_->setGeometry(cmdMonth_->geometry().x(), cmdMonth_->geometry().bottom() + 1,
                           cmdMonth_->width(), area.height());
    const auto found = lstYears_->findItems(QString::number(working_.year), Qt::MatchExactly);
    if (!found.isEmpty()) {
        lstYears_->setCurrentItem(found.front());
        lstYears_->scrollToItem(found.front(), QAbstractItemView::PositionAtCenter);
    }
    lstYears_->show();
    lstYears_->raise();
    lstYears_->setFocus();
}

void FGetDate::ChooseYear(int year) {
    // Moves in whole years as multiples of 12 months; going from year Y to Y - 15 is
    // AddMonths(-180), and the month stays the same.
    MoveTo(working_.AddMonths((year - working_.year) * 12));
}

void FGetDate::keyPressEvent(QKeyEvent* event) {
    // PageUp and PageDown step a month, Left and Right a day, Up and Down a week. Any other key
    // goes to PickerWindow.
    switch (event->key()) {
        case Qt::Key_PageUp:
            MoveTo(working_.AddMonths(-1));
            break;
        case Qt::Key_PageDown:
            MoveTo(working_.AddMonths(1));
            break;
        case Qt::Key_Left:
            MoveTo(working_.AddDays(-1));
            break;
        case Qt::Key_Right:
            MoveTo(working_.AddDays(1));
            break;
        case Qt::Key_Up:
            MoveTo(working_.AddDays(-7));
            break;
        case Qt::Key_Down:
            MoveTo(working_.AddDays(7));
            break;
        default:
            PickerWindow::keyPressEvent(event);
    }
}

void FGetDate::mousePressEvent(QMouseEvent* event) {
    // A press anywhere on the window closes an open year list.
    lstYears_->hide();
    PickerWindow::mousePressEvent(event);
}

bool FGetDate::eventFilter(QObject* watched, QEvent* event) {
    // In the year list a focus loss hides it, and Enter sends itemClicked so it reuses the click
    // handler. Escape hides the list without taking a year. Other keys return false, so the list
    // moves through the years itself.
    if (watched == lstYears_) {
        if (event->type() == QEvent::FocusOut) lstYears_->hide();
        // In the year list, Enter takes the year and the arrows move through the years.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lstYears_->currentItem()) {
                emit lstYears_->itemClicked(lstYears_->currentItem());
                return true;
            }
            if (key != Qt::Key_Escape) return false;
            lstYears_->hide();
            return true;
        }
        return false;
    }
    // A press on any other watched object closes an open year list.
    if (event->type() == QEvent::MouseButtonPress && lstYears_->isVisible()) lstYears_->hide();
    // Grid keys other than Return, Enter and Escape are passed to keyPressEvent and consumed, so
    // the arrows move the date. Those three fall through to PickerWindow's filter.
    if (watched == picGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return PickerWindow::eventFilter(watched, event);
}

bool GetDate(QWidget* anchor, Date& date, const QString& title) {
    // The picker is parented to the anchor's window and lives only for this call. With no anchor
    // it gets no parent and a default DropPlace.
    FGetDate picker(anchor ? anchor->window() : nullptr);
    return picker.GetDate(date, anchor ? Below(anchor) : DropPlace{}, title);
}

}  // namespace korvell::ui
