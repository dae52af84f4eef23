#pragma once
// The results lists of the competitions (a fight card's bouts, a tournament's, a schedule's
// details) as the screens show them: a rich text box with the results tab stops and the column
// headings over it.

#include <QRect>
#include <QString>
#include <vector>

#include "engine/history_file.h"

class QAbstractButton;
class QTextEdit;
class QWidget;

namespace korvell::ui {

// The margin inside a results box, so headings above it can line up with its tab stops.
inline constexpr int kResultsBoxInset = 6;

// The box of a results screen: the six tab stops of the results columns, the first and the last
// two aligned right, over a coloured background; then the lines of `resultsFile` (nothing when
// it does not exist).
void FormatResultsBox(QTextEdit* box, const QString& resultsFile);
// The same box holding `lines`: each a bout's number and its summary line (BoutSummaryLine).
void FormatResultsBox(QTextEdit* box, const std::vector<HistoryLine>& lines);

// The column headings "No.", "Bout", "Winner", "Results  /  Round" and "Scheduled for" on
// `parent`, in the line above `box` (a results box's place on the same parent), each over its
// tab stop.
void AddResultsHeadings(QWidget* parent, const QRect& box);

// A heading over a column of text: where the column starts (or, aligned right, ends) on the
// heading's parent.
struct ColumnHeading {
    QString text;
    int at = 0;
    bool right = false;
};
// The headings in one line at `top` of `parent`, named `name`_0, `name`_1, ...
void AddColumnHeadings(QWidget* parent, const QString& name, int top,
                       const std::vector<ColumnHeading>& headings);

// Before a results screen closes: when its `update` command has not written the new records of
// `whose` ("The eight fighters'") yet, asks whether to write them now, and does. True to close.
bool MayCloseUnwritten(QWidget* screen, QAbstractButton* update, const QString& whose);
// What closing the program would lose on that screen: empty once the records are written.
QString UnwrittenRecords(const QAbstractButton* update, const QString& whose);

}  // namespace korvell::ui
