#pragma once
// The printed reports of the competitions and the lists: each reads its template from the
// resources folder, fills it and hands back the document on its page, ready to preview, print
// or save (reports/report_document.h).

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>

#include "engine/bout_context.h"
#include "engine/bout_runner.h"
#include "engine/history_file.h"
#include "outside/environment.h"
#include "reports/report_document.h"

namespace korvell {
class CFightCard;
class Database;
struct CFighter;
struct CBout;
}  // namespace korvell

namespace korvell::ui {

struct Report {
    std::unique_ptr<QTextDocument> Document = std::make_unique<QTextDocument>();
    ReportPage Page;
};

// The template of that kind, loaded. Throws ReportError naming the file.
Report OpenReport(const Environment& env, ReportTemplate kind);

// Replaces the placeholder's first occurrence by a table of the results file's bouts (number,
// bout, winner, result, round, scheduled rounds) under a heading row; the file's lines from
// its fifth byte, nothing when it does not exist.
void InsertResultsTable(QTextDocument& document, const QString& placeholder,
                        const QString& resultsFile);
// The same from lines in the results file's layout.
void InsertResultsTable(QTextDocument& document, const QString& placeholder,
                        const std::vector<HistoryLine>& lines);

// A fight card's results: "(FightCardName)" is "Fight Card", the card's site and date.
Report FightCardResultsReport(const Environment& env, const QString& resultsFile,
                              const CFightCard& card);

// The tournament template for a names array of that size: up to 14 names the 4-fighter one,
// above 30 the 16-fighter one, the 8-fighter one otherwise.
ReportTemplate TournamentTemplateFor(int names);

// A tournament's results: its name, the rules bout's site and date, the champion as
// "(Decision)", the bracket's names in the numbered fields, and every bout.
Report TournamentResultsReport(const Environment& env, const QString& resultsFile,
                               const QString& winner, const QString& name, const CBout& bout,
                               const QStringList& names);

// A scheduler run: "(ScheduleName)" is "Fight Scheduler", the Summary page's text and the
// Details page's bouts.
Report SchedulerResultsReport(const Environment& env, const QString& summary,
                              const std::vector<HistoryLine>& details);

// A finished bout as its result sheet and commentary sheet print it.
struct BoutSheet {
    FighterPair Fighters;  // as they left the ring
    CBout Bout;
    BoutState State;         // the round it ended in, its clock, result and winner
    std::string Commentary;  // the bout's whole log
};

// The sheet of a bout fought without display.
BoutSheet SheetOf(const BoutRunResult& result, const CBout& bout);

// The bout's result sheet: site, date and decision; the last names in "(FtrA)" and "(FtrB)";
// both fighters' statistics; today's date and the judges; the three score cards (round numbers
// up to the scheduled rounds, "-" in the last round of a bout ended inside the distance or
// part-way through a round, nothing after it) with their totals; and the rounds fought, a row
// each, with both fighters' punches thrown and landed, jabs, power punches, knockdowns and points.
Report FightResultsReport(const Environment& env, const BoutSheet& sheet);
// The bout's commentary: today's date, the pairing, site and date, the whole log, its round
// headings and rules emphasised.
Report CommentarySheetReport(const Environment& env, const BoutSheet& sheet);

// A fighter's record card: the 62 fields of his name, coded attributes, ratings, punch shares,
// career and corner, and his bouts as a table in "(Results)".
Report FighterRecordReport(const Environment& env, Database& db, const CFighter& fighter);

// Puts a list's lines into the template's table where the placeholder stands: the row that
// holds it and as many rows below as the list has further lines, a tab-separated field to a
// column (the last column takes what is left over), each aligned as its column's heading; an
// empty list says "None on record." across the row. A placeholder outside a table takes the
// text as it stands.
void FillListTable(QTextDocument& document, const QString& placeholder, const QString& text);

// A list of officials, cornermen, locations, groups or titles, or the rankings: the list's text
// in its placeholder's table and today's date ("Short Date") in "(Today’s Date)".
Report ListReport(const Environment& env, ReportTemplate kind, const QString& text);

// The rankings as ListReport prints them, with the division and group they rank in
// "(Division)" (which ListReport leaves out).
Report RankingsReport(const Environment& env, const QString& division, const QString& text);

}  // namespace korvell::ui
