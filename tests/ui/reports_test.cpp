// The shipped report templates and the reports filled from them.

#include "records/ui/reports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "engine/display.h"
#include "engine/history_file.h"
#include "outside/environment.h"
#include "outside/fight_card.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;

class ReportsTest : public QObject {
    Q_OBJECT
  private:
    testing::ProgramFolder folder_;
    QTemporaryDir dir_;

    QString ResultsFile() {
        const QString path = dir_.filePath("results.tmp");
        NullDisplay display;
        Write2History(path.toStdString(), "Able vs Baker\tAble\tKO\t  5\t 12 Rounds", display);
        Write2History(path.toStdString(), "Cole vs Dunn\tDraw\tSD\t 10\t 10 Rounds", display);
        return path;
    }

  private slots:
    void everyTemplateHoldsWhatItsReportFills() {
        struct Case {
            ReportTemplate kind;
            QStringList placeholders;
            int cells;
        };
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
        };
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
        QCOMPARE(TournamentTemplateFor(7), ReportTemplate::Tournament4);
        QCOMPARE(TournamentTemplateFor(15), ReportTemplate::Tournament8);
        QCOMPARE(TournamentTemplateFor(31), ReportTemplate::Tournament16);
        QStringList names;
        for (int n = 1; n <= 15; ++n) names << QStringLiteral("Fighter%1").arg(n);
        CBout bout;
        bout.Location.Name = "Harbor Hall";
        const Report report = TournamentResultsReport(*folder_.env, ResultsFile(), "Fighter15",
                                                      "Harbor Cup", bout, names);
        const QString text = report.Document->toPlainText();
        QVERIFY(text.contains("Harbor Cup") && text.contains("Champion: Fighter15"));
        QVERIFY(text.contains("Fighter1\n") && text.contains("Fighter15"));
        QVERIFY(!text.contains("(Results)") && text.contains("Cole vs Dunn"));
    }

    void aCardsResultsFillTheirReport() {
        CFightCard card;
        card.Location.Name = "Arena Tres Rios";
        card.FightDate = Date::FromIso("2001-06-16").value();
        const Report report = FightCardResultsReport(*folder_.env, ResultsFile(), card);
        const QString text = report.Document->toPlainText();
        QVERIFY(text.contains("Fight Card"));
        QVERIFY(text.contains("Arena Tres Rios") && text.contains("June 16, 2001"));
        QVERIFY(text.contains("Able vs Baker") && text.contains("12 Rounds"));
        QVERIFY(!text.contains("(Location)") && !text.contains("(Results)"));
        QCOMPARE(report.Page.Left, 720);
        const QString pdf = dir_.filePath("card.pdf");
        SaveReport(*report.Document, report.Page, pdf);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // KORVELL_REPORT_DIR=... keeps the page to look at (pdftoppm).
        if (const QString keep = qEnvironmentVariable("KORVELL_REPORT_DIR"); !keep.isEmpty()) {
            QFile::copy(pdf, QDir(keep).filePath("fight-card-results.pdf"));
        }
    }
};

QTEST_MAIN(ReportsTest)
#include "reports_test.moc"
