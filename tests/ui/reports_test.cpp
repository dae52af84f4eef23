// The shipped report templates and the reports filled from them.

#include "reports/reports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "engine/bout_state.h"
#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/fight_card.h"
#include "outside/formats.h"
#include "reports/printing_screen.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;

class ReportsTest : public QObject {
    Q_OBJECT
  private:
    // Supplies the environment passed to every report builder and to OpenReport.
    testing::ProgramFolder folder_;
    QTemporaryDir dir_;

    // KORVELL_REPORT_DIR=... keeps a report as PDF to look at (pdftoppm).
    static void KeepForLooking(const Report& report, const QString& name) {
        // Nothing is written unless the variable is set and non-empty. The report's own page is
        // used, so margins match the template.
        if (const QString keep = qEnvironmentVariable("KORVELL_REPORT_DIR"); !keep.isEmpty()) {
            SaveReport(*report.Document, report.Page, QDir(keep).filePath(name));
        }
    }

    // Writes two tab-separated history lines to a file in the temporary folder, for the card and
    // tournament reports to read. A NullDisplay is passed because no display is needed.
    QString ResultsFile() {
        const QString path = dir_.filePath("results.tmp");
        NullDisplay display;
        Write2History(path.toStdString(), "Able vs Baker\tAble\tKO\t  5\t 12 Rounds", display);
        Write2History(path.toStdString(), "Cole vs Dunn\tDraw\tSD\t 10\t 10 Rounds", display);
        return path;
    }

    // A bout of `scheduled` rounds that ended in `round` with `result`, every round scored
    // 10-9 by every judge.
    static BoutSheet Sheet(int scheduled, int round, Integer result, Integer winner) {
        // Fighters and judges are indexed from 1. Scores are filled only for rounds 1 through
        // round, so rounds after the stoppage stay unscored.
        BoutSheet sheet;
        sheet.Fighters[1].Fighter.FirstName = "Al";
        sheet.Fighters[1].Fighter.LastName = "Able";
        sheet.Fighters[2].Fighter.FirstName = "Bo";
        sheet.Fighters[2].Fighter.LastName = "Baker";
        for (int judge = 1; judge <= 3; ++judge) {
            sheet.Bout.Judge[std::size_t(judge)].Name = "Judge " + std::to_string(judge);
            for (int r = 1; r <= round; ++r) {
                sheet.Fighters[1].JudgeScore[std::size_t(judge)][std::size_t(r)] = 10;
                sheet.Fighters[2].JudgeScore[std::size_t(judge)][std::size_t(r)] = 9;
            }
        }
        sheet.Bout.ScheduledRounds = Integer(scheduled);
        sheet.Bout.Location.Name = "Harbor Hall";
        sheet.State.CurrentRound = Integer(round);
        sheet.State.BoutResult = result;
        sheet.State.BoutWinner = winner;
        // CRLF line breaks and a "ROUND 1" heading line; aDrawAndTheCommentarySheet checks that
        // heading for bold.
        sheet.Commentary = "---------\r\nROUND 1\r\nThey touch gloves.\r\n";
        return sheet;
    }

    // The fields of a filled result sheet in the template's numbering: the cells of the blank
    // template that are empty, read from the filled document (both have the same tables).
    QStringList FilledFields(QTextDocument& filled) {
        // The blank template shows which cells are fields. The filled document's cells at the same
        // positions hold their values.
        Report blank = OpenReport(*folder_.env, ReportTemplate::FightResults);
        const QList<QTextFrame*> blankFrames = blank.Document->rootFrame()->childFrames();
        const QList<QTextFrame*> filledFrames = filled.rootFrame()->childFrames();
        QStringList fields;
        // Frames are paired by position and the loop stops at the shorter list. Frames that are
        // not tables are skipped.
        for (qsizetype t = 0; t < blankFrames.size() && t < filledFrames.size(); ++t) {
            auto* empty = qobject_cast<QTextTable*>(blankFrames[t]);
            auto* full = qobject_cast<QTextTable*>(filledFrames[t]);
            if (!empty || !full) continue;
            for (int row = 0; row < empty->rows(); ++row) {
                for (int column = 0; column < empty->columns(); ++column) {
                    const QTextTableCell cell = empty->cellAt(row, column);
                    // A spanned position returns the spanning cell, whose origin differs. Skipping
                    // those counts each cell once, at its top-left position.
                    if (cell.row() != row || cell.column() != column) continue;
                    // A cell is a field only if it is empty in the blank template, i.e. its first
                    // and last cursor positions coincide.
                    if (cell.firstCursorPosition() != cell.lastCursorPosition()) continue;
                    const QTextTableCell value = full->cellAt(row, column);
                    QTextCursor cursor = value.firstCursorPosition();
                    // Selecting from the first to the last position takes the cell's whole text.
                    // selectedText marks paragraph breaks with U+2029, not '\n'.
                    cursor.setPosition(value.lastCursorPosition().position(),
                                       QTextCursor::KeepAnchor);
                    fields << cursor.selectedText();
                }
            }
        }
        return fields;
    }

  private slots:
    void theScoreCardsShowTheRoundsFought_data() {
        QTest::addColumn<int>("scheduled");
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("judgeOneA");  // rounds 1..15
        // Judge one's card for the first fighter, rounds 1 to 15. A twelve-round decision shows
        // twelve tens and then blanks.
        const QStringList decision = {"10", "10", "10", "10", "10", "10", "10", "10",
                                      "10", "10", "10", "10", "",   "",   ""};
        QTest::newRow("12-round decision") << 12 << 12 << int(kResultUnanimous) << decision;
        // Sheet scores round 5 as well, yet the card expects "-" for the round of the knockout and
        // blanks after it.
        const QStringList knockout = {"10", "10", "10", "10", "-", "", "", "",
                                      "",   "",   "",   "",   "",  "", ""};
        QTest::newRow("knockout in round 5") << 10 << 5 << int(kResultKnockout) << knockout;
    }

    void theScoreCardsShowTheRoundsFought() {
        QFETCH(int, scheduled);
        QFETCH(int, round);
        QFETCH(int, result);
        QFETCH(QStringList, judgeOneA);
        const Report report =
            FightResultsReport(*folder_.env, Sheet(scheduled, round, Integer(result), 1));
        const QStringList fields = FilledFields(*report.Document);
        // 210 matches the count ReportCells gives for the FightResults template in
        // everyTemplateHoldsWhatItsReportFills.
        QCOMPARE(fields.size(), 210);
        for (int r = 1; r <= 15; ++r) {
            // Round numbers up to the scheduled rounds, on every judge's card.
            const QString number = r <= scheduled ? QString::number(r) : QString();
            // The three cards' round-number rows start at fields 69, 116 and 163, 47 fields apart.
            // Judge one's scores for the first fighter start at field 84.
            QCOMPARE(fields[69 + r - 1], number);
            QCOMPARE(fields[116 + r - 1], number);
            QCOMPARE(fields[163 + r - 1], number);
            QCOMPARE(fields[84 + r - 1], judgeOneA[r - 1]);
        }
        // Field 2 is the result line: the winner's first and last name, then "wins".
        QCOMPARE(fields[2].left(13), QString("Al Able wins "));
        QCOMPARE(fields[66], QString("Judge 1"));
        QVERIFY(report.Document->toPlainText().contains("Able"));
        QVERIFY(!report.Document->toPlainText().contains("(FtrA)"));
        if (const QString keep = qEnvironmentVariable("KORVELL_REPORT_DIR"); !keep.isEmpty()) {
            Report copy =
                FightResultsReport(*folder_.env, Sheet(scheduled, round, Integer(result), 1));
            // The round is put in the file name, so the two data rows keep separate PDFs.
            SaveReport(*copy.Document, copy.Page,
                       QDir(keep).filePath(QStringLiteral("fight-results-%1.pdf").arg(round)));
        }
    }

    // Below the cards, a row for every round fought (a knockout's last round too) and one for
    // the bout: each fighter's thrown, landed, jabs, power punches, knockdowns and points.
    void theRoundByRoundTable() {
        // Winner 2 is Baker, so the table must show Baker's knockdown of Able in round 5.
        BoutSheet sheet = Sheet(10, 5, kResultKnockout, 2);
        CCombatant& able = sheet.Fighters[1];
        able.PunchesLanded[1][2] = 3;
        able.PunchesLanded[7][2] = 2;
        able.Misses[2] = 4;
        able.RoundPoints[2] = 13;
        sheet.Fighters[2].PunchesLanded[3][5] = 1;
        able.KnockdownsSuffered[5] = 1;
        const Report report = FightResultsReport(*folder_.env, sheet);
        const QList<QTextFrame*> frames = report.Document->rootFrame()->childFrames();
        auto* table = qobject_cast<QTextTable*>(frames.last());
        QVERIFY(table);
        // Two heading rows, one row for each of the five rounds fought including the knockout
        // round, and one "Bout" row.
        QCOMPARE(table->rows(), 2 + 5 + 1);
        // 13 columns: the round, then six for each fighter (thrown, landed, jabs, power,
        // knockdowns, points).
        QCOMPARE(table->columns(), 13);
        const auto cell = [table](int row, int column) {
            const QTextTableCell c = table->cellAt(row, column);
            QTextCursor cursor = c.firstCursorPosition();
            cursor.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText();
        };
        QCOMPARE(cell(0, 1), QString("Able"));
        QCOMPARE(cell(1, 1), QString("Thrown"));
        QStringList roundTwo;
        for (int column = 0; column < 7; ++column) roundTwo << cell(3, column);
        // Row 3 is round 2. The last value is RoundPoints[2] as set above; the others are what the
        // report derives from the counts set for that round.
        QCOMPARE(roundTwo, QStringList({"2", "60", "20", "12", "8", "0", "13"}));
        QCOMPARE(cell(6, 8), QString("4"));   // Baker's cross in the knockout round
        // Row 6 is round 5. Column 11 is Baker's knockdowns, filled from Able's
        // KnockdownsSuffered[5].
        QCOMPARE(cell(6, 11), QString("1"));  // and the knockdown he scored
        QCOMPARE(cell(7, 0), QString("Bout"));
        // Only round 2 had punches landed for Able, so the bout total equals that round's 20.
        QCOMPARE(cell(7, 2), QString("20"));
        QVERIFY(!report.Document->toPlainText().contains("(Rounds)"));
        KeepForLooking(report, "fight-results-rounds.pdf");
    }

    void theReportScreenShowsPrintsAndSaves() {
        FBlackBG stage(FBlackBG::Presentation::Windowed);
        stage.Start();
        const QString pdf = dir_.filePath("sheet.pdf");
        FPrinting printing(
            stage, [&](QWidget*, int kind, const QString&) { return kind == 8 ? pdf : QString(); });
        BoutSheet sheet = Sheet(12, 12, kResultUnanimous, 1);
        // Commentary enough for several pages.
        for (int line = 0; line < 300; ++line) {
            sheet.Commentary += "He lands a stiff jab and moves away to his left.\r\n";
        }
        printing.Load(FightResultsReport(*folder_.env, sheet),
                      CommentarySheetReport(*folder_.env, sheet));
        QVERIFY(printing.HasSecond());
        QVERIFY(printing.findChild<QPushButton*>("tabReport_1")->isVisibleTo(&printing));
        // The print dialog offers every page: a twelve-round commentary runs to several.
        const int sheetPages = printing.ShownPageCount();
        printing.SelectTab(1);
        QCOMPARE(printing.Tab(), 1);
        const int commentaryPages = printing.ShownPageCount();
        QVERIFY2(commentaryPages > 1, qPrintable(QString::number(commentaryPages)));
        // Save writes both tabs, whichever is shown, as one file.
        QVERIFY(printing.SaveAll());
        QFile saved(pdf);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Each page object in the PDF carries one "/Type /Page" followed by a newline. The
        // trailing newline keeps "/Type /Pages" out of the count.
        QCOMPARE(int(saved.readAll().count("/Type /Page\n")), sheetPages + commentaryPages);
        QVERIFY(printing.Status().contains("sheet.pdf"));
        // Fit to the width, then a step closer and a step back.
        printing.Zoom(0);
        const double fitted = printing.ZoomFactor();
        printing.Zoom(1);
        QVERIFY(printing.ZoomFactor() > fitted);
        printing.Zoom(2);
        QVERIFY(qAbs(printing.ZoomFactor() - fitted) < 0.01);
        // A report of its own has no tabs.
        printing.Load(ListReport(*folder_.env, ReportTemplate::Referees, "Ray Dunmore"));
        QVERIFY(!printing.HasSecond());
        QVERIFY(!printing.findChild<QPushButton*>("tabReport_0")->isVisibleTo(&printing));
        printing.SelectTab(1);
        QCOMPARE(printing.Tab(), 0);
    }

    void aFightersRecordCard() {
        // The database file goes in the temporary folder and is filled from the roster data in the
        // source tree.
        Database db(dir_.filePath("Korvell.db").toStdString(), KORVELL_SOURCE_DIR "/data/roster");
        CFighter fighter = NFighters(db).All().front();
        fighter.Wins = 12;
        fighter.Losses = 3;
        const Report report = FighterRecordReport(*folder_.env, db, fighter);
        const QString text = report.Document->toPlainText();
        QVERIFY(text.contains(QString::fromStdString(fighter.LastName)));
        // This fighter has no bouts in the new database, so the results placeholder is replaced by
        // the no-bouts line.
        QVERIFY(text.contains("No bouts on record."));
        QVERIFY(!text.contains("(Results)"));
        // The trainer is looked up by id in the same database, and the card must show the
        // trainer's name.
        const QString trainer = QString::fromStdString(NCornermen(db).Item(fighter.TrainerId).Name);
        QVERIFY(text.contains(trainer));
    }

    void aDrawAndTheCommentarySheet() {
        const BoutSheet draw = Sheet(10, 10, kResultDraw, 0);
        const Report results = FightResultsReport(*folder_.env, draw);
        // With winner 0 and a draw result, field 2 says so instead of naming a winner.
        QCOMPARE(FilledFields(*results.Document)[2], QString("This fight was a Draw"));
        const Report sheet = CommentarySheetReport(*folder_.env, draw);
        const QString text = sheet.Document->toPlainText();
        // The commentary sheet names both fighters by first and last name and keeps the commentary
        // text.
        QVERIFY(text.contains("Al Able vs Bo Baker") && text.contains("They touch gloves."));
        QVERIFY(sheet.Document->find("ROUND").charFormat().fontWeight() >= QFont::Bold);
    }

    void everyTemplateHoldsWhatItsReportFills() {
        struct Case {
            ReportTemplate kind;
            QStringList placeholders;
            int cells;
        };
        // The tournament cell counts 7, 15 and 31 are 2 × 4 − 1, 2 × 8 − 1 and 2 × 16 − 1.
        const QStringList results = {"(Results)"};
        const std::vector<Case> cases = {
            {ReportTemplate::Announcers, {"(Announcers)", "(Today\u2019s Date)"}, 0},
            {ReportTemplate::Cornermen, {"(Cornermen)"}, 0},
            {ReportTemplate::Judges, {"(Judges)"}, 0},
            {ReportTemplate::Referees, {"(Referees)"}, 0},
            {ReportTemplate::Locations, {"(Locations)"}, 0},
            {ReportTemplate::Groups, {"(Groups)"}, 0},
            {ReportTemplate::Titles, {"(Titles)"}, 0},
            {ReportTemplate::Rankings, {"(Rankings)", "(Today\u2019s Date)"}, 0},
            {ReportTemplate::FightCardResults,
             {"(FightCardName)", "(Location)", "(Date)", "(Results)"},
             0},
            {ReportTemplate::Tournament4, {"(TournamentName)", "(Decision)", "(Results)"}, 7},
            {ReportTemplate::Tournament8, {"(TournamentName)", "(Decision)", "(Results)"}, 15},
            {ReportTemplate::Tournament16, {"(TournamentName)", "(Decision)", "(Results)"}, 31},
            {ReportTemplate::SchedulerResults, {"(ScheduleName)", "(Summary)", "(Results)"}, 0},
            {ReportTemplate::FighterRecord, {"(Results)"}, 62},
            {ReportTemplate::FightResults, {"(FtrA)", "(FtrB)", "(Rounds)"}, 210},
            {ReportTemplate::CommentarySheet, {}, 5},
        };
        // Checks each template unfilled: its placeholders must be in the text and its empty cells
        // must number as the builder expects. "(Today’s Date)" uses a typographic apostrophe,
        // which the template must match.
        for (const Case& c : cases) {
            const Report report = OpenReport(*folder_.env, c.kind);
            const QString text = report.Document->toPlainText();
            for (const QString& placeholder : c.placeholders) {
                QVERIFY2(text.contains(placeholder), qPrintable(placeholder));
            }
            QCOMPARE(ReportCells(*report.Document).Count(), c.cells);
        }
    }

    void theTournamentTemplateFollowsTheBracket() {
        // The template is chosen by the number of entries: 7, 15 and 31 pick the 4-, 8- and
        // 16-fighter brackets.
        QCOMPARE(TournamentTemplateFor(7), ReportTemplate::Tournament4);
        QCOMPARE(TournamentTemplateFor(15), ReportTemplate::Tournament8);
        QCOMPARE(TournamentTemplateFor(31), ReportTemplate::Tournament16);
        QStringList names;
        // Fifteen names pick the eight-fighter bracket.
        for (int n = 1; n <= 15; ++n) names << QStringLiteral("Fighter%1").arg(n);
        CBout bout;
        bout.Location.Name = "Harbor Hall";
        const Report report = TournamentResultsReport(*folder_.env, ResultsFile(), "Fighter15",
                                                      "Harbor Cup", bout, names);
        const QString text = report.Document->toPlainText();
        QVERIFY(text.contains("Harbor Cup") && text.contains("Champion: Fighter15"));
        // "Fighter1\n" checks that Fighter1 sits on its own line, not merely as the start of
        // Fighter10 to Fighter15.
        QVERIFY(text.contains("Fighter1\n") && text.contains("Fighter15"));
        QVERIFY(!text.contains("(Results)") && text.contains("Cole vs Dunn"));
        KeepForLooking(report, "tournament-8.pdf");
    }

    // The lines of a list become a table under its kind's headings; an empty list says so.
    void aListIsATableOfItsFields() {
        // Returns the first top-level table whose first cell reads "Name" or "Rank", the heading
        // of a list table; otherwise nullptr.
        const auto tableOf = [](const QTextDocument& document) -> QTextTable* {
            for (QTextFrame* frame : document.rootFrame()->childFrames()) {
                if (auto* table = qobject_cast<QTextTable*>(frame)) {
                    if (table->cellAt(0, 0).firstCursorPosition().block().text() == "Name" ||
                        table->cellAt(0, 0).firstCursorPosition().block().text() == "Rank") {
                        return table;
                    }
                }
            }
            return nullptr;
        };
        const Report referees =
            ListReport(*folder_.env, ReportTemplate::Referees,
                       "Ray Dunmore\tRarely\tEarly\t70\nAmos Bell\tOften\tLate\t55");
        QTextTable* table = tableOf(*referees.Document);
        QVERIFY(table);
        // One heading row plus one row for each of the two lines; one column for each of the four
        // tab-separated fields.
        QCOMPARE(table->rows(), 3);
        QCOMPARE(table->columns(), 4);
        QCOMPARE(table->cellAt(2, 0).firstCursorPosition().block().text(), QString("Amos Bell"));
        QCOMPARE(table->cellAt(0, 3).firstCursorPosition().block().text(), QString("Judgement"));
        QCOMPARE(table->cellAt(1, 3).firstCursorPosition().block().text(), QString("70"));
        KeepForLooking(referees, "referees.pdf");

        // An empty list replaces the placeholder with "None on record." rather than an empty
        // table.
        const Report none = ListReport(*folder_.env, ReportTemplate::Titles, QString());
        QVERIFY(none.Document->toPlainText().contains("None on record."));
        QVERIFY(!none.Document->toPlainText().contains("(Titles)"));

        // The second line ends in an empty sixth field, so both lines still give six columns.
        const Report rankings =
            ListReport(*folder_.env, ReportTemplate::Rankings,
                       "C\t320\tReid Threlkirk\t72\tBoxer or Slugger\tWorld\n1\t219\tCillian "
                       "Kinvarrow\t70\tSlugger\t");
        table = tableOf(*rankings.Document);
        QVERIFY(table);
        QCOMPARE(table->columns(), 6);
        QCOMPARE(table->cellAt(1, 5).firstCursorPosition().block().text(), QString("World"));
        KeepForLooking(rankings, "rankings.pdf");
    }

    void aSchedulerRunFillsItsReport() {
        // Two runs of the same bout with different outcomes; both methods must appear in the
        // report.
        const std::vector<HistoryLine> details = {{1, "Able vs Baker\tAble\tKO\t  5\t 12 Rounds"},
                                                  {2, "Able vs Baker\tBaker\tUD\t 12\t 12 Rounds"}};
        const Report report = SchedulerResultsReport(
            *folder_.env, "Able vs Baker\nAble wins 50%\nBaker wins 50%", details);
        const QString text = report.Document->toPlainText();
        QVERIFY(text.contains("Fight Scheduler"));
        QVERIFY(text.contains("Able wins 50%\nBaker wins 50%"));
        QVERIFY(text.contains("KO") && text.contains("UD"));
        QVERIFY(!text.contains("(Summary)") && !text.contains("(Results)"));
        KeepForLooking(report, "scheduler-results.pdf");
    }

    void aListFillsItsTableARecordARow() {
        const Report report =
            ListReport(*folder_.env, ReportTemplate::Referees,
                       "Ray Dunmore\tStrict\tAverage\t3\nSue Lee\tLenient\tAverage\t8\tlate");
        // Finds the table through the cell holding the first referee, not through its heading.
        QTextTable* table = report.Document->find("Ray Dunmore").currentTable();
        QVERIFY(table);
        auto text = [table](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText();
        };
        // Under the headings, a row a referee and a column a field; what is left over joins the
        // last column, and the numbers stand right as their heading does.
        QCOMPARE(table->rows(), 3);
        QCOMPARE(text(0, 3), QString("Judgement"));
        QCOMPARE(text(1, 0), QString("Ray Dunmore"));
        QCOMPARE(text(1, 1), QString("Strict"));
        QCOMPARE(text(1, 3), QString("3"));
        // The second line has five fields for four columns, so the extra one joins the last cell
        // after a space.
        QCOMPARE(text(2, 3), QString("8 late"));
        QVERIFY(table->cellAt(2, 3).firstCursorPosition().blockFormat().alignment() &
                Qt::AlignRight);
        QVERIFY(!report.Document->toPlainText().contains("(Referees)"));
        const Report none = ListReport(*folder_.env, ReportTemplate::Titles, QString());
        QVERIFY(none.Document->toPlainText().contains("None on record."));
    }

    void theRankingsSayWhichDivisionWhenTold() {
        const QString line = "C\t320\tReid Threlkirk\t72\tBoxer\tWorld";
        const QString told = RankingsReport(*folder_.env, "Heavyweight, World Circuit", line)
                                 .Document->toPlainText();
        // Told a division, the report puts it on the line after "Rankings".
        QVERIFY(told.contains("Rankings\nHeavyweight, World Circuit\n"));
        QVERIFY(told.contains("Reid Threlkirk"));
        // Untold, the line is left out rather than left blank.
        const QString untold =
            ListReport(*folder_.env, ReportTemplate::Rankings, line).Document->toPlainText();
        QVERIFY(!untold.contains("(Division)"));
        // Untold, the date follows "Rankings" directly.
        QVERIFY(untold.contains("Rankings\n" +
                                QString::fromStdString(FormatDate(Date::Today(), kShortDateName))));
    }

    void aCardsResultsFillTheirReport() {
        CFightCard card;
        card.Location.Name = "Arena Tres Rios";
        card.FightDate = Date::FromIso("2001-06-16").value();
        // The same two history lines as the tournament test, here read as a card's results.
        const Report report = FightCardResultsReport(*folder_.env, ResultsFile(), card);
        const QString text = report.Document->toPlainText();
        QVERIFY(text.contains("Fight Card"));
        // The card's date must be written with the month by name.
        QVERIFY(text.contains("Arena Tres Rios") && text.contains("June 16, 2001"));
        QVERIFY(text.contains("Able vs Baker") && text.contains("12 Rounds"));
        QVERIFY(!text.contains("(Location)") && !text.contains("(Results)"));
        // The left margin comes from this template's own header, not from the default page.
        QCOMPARE(report.Page.Left, 720);
        const QString pdf = dir_.filePath("card.pdf");
        SaveReport(*report.Document, report.Page, pdf);
        // More than 1000 bytes shows that the saved file holds the page content, not just an empty
        // PDF shell.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // KORVELL_REPORT_DIR=... keeps the page to look at (pdftoppm).
        if (const QString keep = qEnvironmentVariable("KORVELL_REPORT_DIR"); !keep.isEmpty()) {
            QFile::copy(pdf, QDir(keep).filePath("fight-card-results.pdf"));
        }
    }
};

QTEST_MAIN(ReportsTest)
#include "reports_test.moc"
