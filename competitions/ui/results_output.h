#pragma once
// The results lists of the competitions (a fight card's bouts, a tournament's, a schedule's
// details) as the screens show, print and save them: a rich text box with the results tab
// stops, a printout with a heading, and a saved HTML page.

#include <QRect>
#include <QString>
#include <vector>

#include "engine/history_file.h"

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

// Asks for a printer and prints the box as it shows, tab stops and all, under `title` and
// `subtitle`. False when the user cancelled.
bool PrintResultsBox(QWidget* owner, const QTextEdit* box, const QString& title,
                     const QString& subtitle);

// The results file as an HTML page: `title`, `subtitle`, and a table with one row per bout.
QString ResultsHtml(const QString& resultsFile, const QString& title, const QString& subtitle);
QString ResultsHtml(const std::vector<HistoryLine>& lines, const QString& title,
                    const QString& subtitle);

// Writes a page atomically; on failure tells the user what went wrong. True when written.
bool SaveResultsPage(QWidget* owner, const QString& path, const QString& html);

}  // namespace korvell::ui
