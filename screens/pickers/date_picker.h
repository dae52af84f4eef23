#pragma once
// `FGetDate`: a one-month calendar that drops below the label showing a date. Sunday first, six
// weeks of days, today in bold (in the current month), the working day framed. Keys move the
// frame (Left/Right a day, Up/Down a week, Page Up/Page Down a month), Enter accepts, Escape
// cancels; a click on a day takes it. The month title opens a list of years.

#include <QWidget>

#include "outside/date.h"
#include "screens/pickers/picker_window.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace korvell::ui {

class MonthGrid;

class FGetDate : public PickerWindow {
    Q_OBJECT
  public:
    explicit FGetDate(QWidget* parent = nullptr);

    // Opens at `place` on `date` (today when it is not a valid date), with `title` as caption
    // when not empty. True when a date was accepted; only then is it written into `date`.
    bool GetDate(Date& date, const DropPlace& place, const QString& title);

    // Sets up the picker as GetDate does, without showing it.
    void Prepare(const Date& date, int width, const QString& title);
    Date WorkingDate() const { return working_; }
    // Makes `date` the working day; another month redraws the grid.
    void MoveTo(const Date& date);
    // "Today": makes today the working day without closing.
    void GoToday();
    // Opens the list of years (this year down to 1900) on the shown year.
    void OpenYearList();
    // Moves the working date by the difference between `year` and the shown year.
    void ChooseYear(int year);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void ShowMonth();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Date working_;
    QLabel* lblCaption_;
    QPushButton* cmdMonth_;
    MonthGrid* picGrid_;
    QListWidget* lstYears_;
};

// Opens the date picker just below `anchor`, as wide as it. True when a date was accepted (it is
// then written into `date`).
bool GetDate(QWidget* anchor, Date& date, const QString& title = QString());

}  // namespace korvell::ui
