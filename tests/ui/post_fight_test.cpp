/*
 * Drives the post-fight screens through PostFightScreens on a test bench and checks what they show
 * and which way each one leaves. Each test builds a BoutBench, wraps it in Finished to set a
 * result, winner and round on a fresh BoutContext, and hands that context to a screen. The
 * announcer's Run reads a ResultAnnouncement into two text panes and records the waits it asks
 * for. The navigation tests queue a click or an answer with the testing helpers before the
 * blocking call that shows a screen; that call's return value tells whether the user went forward.
 */
#include "screens/postfight/post_fight.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTextEdit>
#include <QtTest>

#include "bout_fixture.h"
#include "commentary/result_announcement.h"
#include "engine/career.h"
#include "engine/display.h"
#include "outside/collections.h"
#include "outside/settings_store.h"
#include "screens/postfight/punch_stats.h"
#include "shell/form_helpers.h"
#include "shell/pictures.h"

using namespace korvell;
using namespace korvell::ui;

namespace {

// Each part carries a marker word so the tests can find it and its position in the panes. The line
// breaks after the opening and closing let the trailing-break check work.
ResultAnnouncement EveryLine() {
    ResultAnnouncement a;
    a.Opening = "OPENING line.\r\n";
    a.ScorecardsIntro = "INTRO line.";
    a.EndingText = "ENDING line.";
    a.JudgeLine1 = "JUDGE-ONE line.";
    a.JudgeLine2 = "JUDGE-TWO line.";
    a.JudgeLine3 = "JUDGE-THREE line.";
    a.Verdict = "VERDICT line.";
    a.Closing = "CLOSING line.\r\n\r\n";
    return a;
}

// The bout's display is never asked for anything by the screens.
struct Quiet {
    NullDisplay quiet;
};

// Quiet is a base class, so its display is built before context, which takes a reference to it;
// base classes are initialized before any member.
struct Finished : Quiet {
    Finished(testing::BoutBench& bench, Integer result, Integer winner)
        : context(bench.fighters, bench.bout, bench.random, quiet) {
        context.State.BoutResult = result;
        context.State.BoutWinner = winner;
        // Round 10 unless a test changes it, as the punch-stats test does with 3.
        context.State.CurrentRound = 10;
    }
    BoutContext context;
};

QString FrontText(FAnnounceResults* screen) {
    // Pane 0 holds the front text; pane 1 is its shadow and is expected to read the same.
    return screen->Pane(0)->toPlainText();
}

}  // namespace

class PostFightTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qputenv("KORVELL_RESOURCES", KORVELL_SOURCE_DIR "/data/"); }

    void decisionIsReadInOrderWithAPauseAfterEachLineButTheVerdict() {
        testing::BoutBench bench;
        Finished bout(bench, 1, 2);
        PostFightScreens screens(bench.services);
        FAnnounceResults* announcer = screens.Announcer();
        // Pause and auto-close are set before Run, and the waits Run asks for are recorded for the
        // check below.
        announcer->SetStartingPause(30);
        announcer->SetAutoClose(10);
        announcer->Run(EveryLine(), bout.context);

        const QString text = FrontText(announcer);
        const QStringList order = {"OPENING",   "INTRO",       "JUDGE-ONE",
                                   "JUDGE-TWO", "JUDGE-THREE", "VERDICT"};
        // Each marker must appear after the one before it; a missing marker gives -1 from indexOf
        // and fails the same check.
        qsizetype at = -1;
        for (const QString& line : order) {
            const qsizetype next = text.indexOf(line);
            QVERIFY2(next > at, qPrintable(line));
            at = next;
        }
        // For this result neither the ending nor the closing line is read.
        QVERIFY(!text.contains("ENDING") && !text.contains("CLOSING"));
        QCOMPARE(announcer->Pane(1)->toPlainText(), text);  // the shadow says the same
        // The first wait is the pause less a second; then one pause after each line but the
        // verdict.
        QCOMPARE(announcer->WaitsAsked(), (std::vector<int>{0, 30, 30, 30, 30, 30}));
        // The applied effects picture is checked by its number. By the time Run returns, the
        // announcer has closed itself and is hidden.
        QCOMPARE(AppliedPicture(announcer->findChild<QLabel*>("imgFX")), 10107);
        QVERIFY(announcer->isHidden());
    }

    void aLongAnnouncementFitsWholeOnTheBackdrop() {
        testing::BoutBench bench;
        Finished bout(bench, 1, 2);
        PostFightScreens screens(bench.services);
        FAnnounceResults* announcer = screens.Announcer();
        announcer->SetStartingPause(0);
        announcer->SetAutoClose(10);
        ResultAnnouncement a = EveryLine();
        const std::string judge =
            "Judge Maximilian Oberholtzer-Vance scores the bout 116 to 112 for the fighter in the "
            "blue corner.";
        // Three long judge lines and a long verdict make the text too tall for the panes at the
        // 15-pixel size.
        a.JudgeLine1 = a.JudgeLine2 = a.JudgeLine3 = judge;
        a.Verdict =
            "The winner by unanimous decision, and new Universal Boxing Council Heavyweight "
            "champion--and reigning Continental Boxing Federation Heavyweight champion--GARRETT "
            "WHITLOWE.";
        announcer->Run(a, bout.context);
        for (int pane : {0, 1}) {
            QTextEdit* view = announcer->Pane(pane);
            QVERIFY2(view->toPlainText().trimmed().endsWith("WHITLOWE."),
                     qPrintable(view->toPlainText()));
            // The whole document must fit inside the pane's contents. The test expects this to be
            // reached with a font below 15 pixels, in both panes.
            QVERIFY2(view->document()->size().height() <= view->contentsRect().height(),
                     qPrintable(QString::number(view->document()->size().height())));
            QVERIFY(view->font().pixelSize() < 15);
        }
        // The next, short announcement is read in the full size again.
        announcer->Run(EveryLine(), bout.context);
        QCOMPARE(announcer->Pane(0)->font().pixelSize(), 15);
    }

    void aClickEndsThePauseAndEveryOneAfterIt() {
        testing::BoutBench bench;
        Finished bout(bench, 1, 1);
        PostFightScreens screens(bench.services);
        FAnnounceResults* announcer = screens.Announcer();
        announcer->SetAutoClose(10);
        // Clicks the announcer 1.3 seconds into Run, while the pauses run. The timer's context is
        // the announcer, so it goes with it.
        QTimer::singleShot(1300, announcer,
                           [announcer] { QTest::mouseClick(announcer, Qt::LeftButton); });
        QElapsedTimer clock;
        clock.start();
        announcer->Run(EveryLine(), bout.context);
        // Uninterrupted, the decision takes one second and five pauses of two.
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(announcer->PauseLength(), 0);
        QVERIFY(FrontText(announcer).contains("VERDICT"));
    }

    void aDrawShowsNoWinner() {
        testing::BoutBench bench;
        // Result 5 with no winner: the test expects the draw picture, with both the field picture
        // and its shape hidden.
        Finished bout(bench, 5, 0);
        PostFightScreens screens(bench.services);
        FAnnounceResults* announcer = screens.Announcer();
        announcer->SetStartingPause(0);
        announcer->SetAutoClose(10);
        announcer->Run(EveryLine(), bout.context);
        QCOMPARE(AppliedPicture(announcer->findChild<QLabel*>("imgFX")), 10102);
        QVERIFY(announcer->findChild<QLabel*>("imgField")->isHidden());
        QVERIFY(announcer->findChild<QWidget*>("shpFX")->isHidden());

        FPostFightResults* results = screens.ResultsScreen();
        results->Fill(bout.context);
        QCOMPARE(results->findChild<QLabel*>("lblFightResults")->text(),
                 QStringLiteral("This fight was a Draw"));
        // The accuracy is a percentage and says so.
        QCOMPARE(results->findChild<QLabel*>("lblPAccuracy_1")->text(),
                 QString::fromStdString(PunchingAccuracyText(bout.context.Fighter(1))) + "%");
    }

    void technicalDrawHasOnlyOpeningAndClosing() {
        testing::BoutBench bench;
        // The test treats result 14 as a technical draw and expects only the opening and closing
        // to be read.
        Finished bout(bench, 14, 0);
        PostFightScreens screens(bench.services);
        FAnnounceResults* announcer = screens.Announcer();
        announcer->SetStartingPause(20);
        announcer->SetAutoClose(10);
        announcer->Run(EveryLine(), bout.context);
        const QString text = FrontText(announcer);
        QVERIFY(text.contains("OPENING") && text.contains("CLOSING"));
        for (const char* absent : {"INTRO", "JUDGE", "VERDICT", "ENDING"}) {
            QVERIFY2(!text.contains(absent), absent);
        }
        // The first wait is 0, and one pause of 20 follows the opening; no wait follows the
        // closing.
        QCOMPARE(announcer->WaitsAsked(), (std::vector<int>{0, 20}));
        // Trailing line breaks are dropped: the closing is the last line.
        QVERIFY(text.trimmed().endsWith("CLOSING line."));
    }

    void wrapUpScreensGoBackOneStepAndResultsReopenOnTheTape() {
        testing::BoutBench bench;
        Finished bout(bench, 7, 1);
        PostFightScreens screens(bench.services);
        FPostFightResults* results = screens.ResultsScreen();

        // ClickWhenShown runs the check and then clicks the named button once the screen is shown.
        // The check expects tab 1 to be open.
        testing::ClickWhenShown(results, "cmdNavigate",
                                [results] { QCOMPARE(results->SelectedTab(), 1); });
        QVERIFY(screens.Results(bout.context));
        QCOMPARE(results->findChild<QLabel*>("lblToT_5")->text(), QString("Counterpunching:"));

        testing::ClickWhenShown(screens.ScoreCardScreen(), "cmdNavigate_0");
        // Leaving the score cards by cmdNavigate_0 goes back, and the call reports that as false.
        QVERIFY(!screens.ScoreCards(bout.context));

        // Setting the results to tab 0 first shows that they reopen on tab 1 whatever tab was
        // left.
        results->SelectTab(0);
        testing::ClickWhenShown(results, "cmdNavigate",
                                [results] { QCOMPARE(results->SelectedTab(), 1); });
        QVERIFY(screens.Results(bout.context));

        testing::ClickWhenShown(screens.ScoreCardScreen(), "cmdNavigate_1");
        QVERIFY(screens.ScoreCards(bout.context));

        // The punch stats go back to the cards and on to the statistics, from the keyboard too.
        FPostFightPunchStats* punches = screens.PunchStatsScreen();
        const std::array<std::pair<Qt::Key, bool>, 2> presses = {
            {{Qt::Key_Escape, false}, {Qt::Key_Return, true}}};
        for (const auto& [key, forward] : presses) {
            // A 5-millisecond timer waits until the blocking PunchStats call shows the screen. It
            // then stops, deletes itself later and sends its key once.
            auto* press = new QTimer(punches);
            // key = key copies the structured binding into the lambda, since before C++20 a
            // binding itself cannot be captured.
            QObject::connect(press, &QTimer::timeout, punches, [punches, press, key = key] {
                if (!punches->isVisible()) return;
                press->stop();
                press->deleteLater();
                QTest::keyClick(punches, key);
            });
            press->start(5);
            QCOMPARE(screens.PunchStats(bout.context), forward);
        }

        // Starting from -1, the test shows that going back from the statistics resets the rematch
        // request to 0.
        bout.context.State.RematchRequested = -1;
        testing::ClickWhenShown(screens.StatsScreen(), "cmdNavigate_0");
        QVERIFY(!screens.Stats(bout.context));
        QCOMPARE(bout.context.State.RematchRequested, Integer(0));

        // Leaving with the records not written asks; going on leaves them as they are.
        testing::AnswerNextQuestion(screens.StatsScreen(), "Go On Without Writing");
        // The unwritten-records question is answered so as to go on. cmdRematch then sets
        // RematchRequested to -1, and going forward with cmdNavigate_1 sets it to 0.
        testing::ClickWhenShown(screens.StatsScreen(), "cmdRematch");
        QVERIFY(screens.Stats(bout.context));
        QCOMPARE(bout.context.State.RematchRequested, Integer(-1));

        testing::AnswerNextQuestion(screens.StatsScreen(), "Go On Without Writing");
        testing::ClickWhenShown(screens.StatsScreen(), "cmdNavigate_1");
        QVERIFY(screens.Stats(bout.context));
        QCOMPARE(bout.context.State.RematchRequested, Integer(0));
    }

    // Landed per round as bars, thrown as lines, a star for each knockdown, and each judge's
    // running lead over the rounds he scored (a stoppage's last round is not one of them).
    void punchStatsDrawTheRoundsAndTheRunningCards() {
        testing::BoutBench bench;
        Finished bout(bench, 7, 2);
        BoutState& state = bout.context.State;
        state.CurrentRound = 3;
        // The judges scored rounds 1 and 2 only; round 3 is the stoppage round and stays off the
        // cards.
        state.JudgesTenPointCards.Scored[1] = state.JudgesTenPointCards.Scored[2] = true;
        CCombatant& a = bench.fighters[1];
        CCombatant& b = bench.fighters[2];
        a.PunchesLanded[1][1] = 5;
        a.Misses[1] = 5;
        b.PunchesLanded[2][2] = 3;
        b.PunchesLanded[3][3] = 2;
        a.KnockdownsSuffered[3] = 1;
        // Row 0 holds the first fighter's round-2 scores and row 1 the second fighter's, indexed
        // by judge from 1. Index 0 and the third row are never read.
        const std::array<std::array<int, 4>, 3> scores = {{{0, 10, 9, 10}, {0, 9, 10, 10}}};
        for (std::size_t j = 1; j <= 3; ++j) {
            a.JudgeScore[j][1] = 10;
            b.JudgeScore[j][1] = 9;
            a.JudgeScore[j][2] = Integer(scores[0][j]);
            b.JudgeScore[j][2] = Integer(scores[1][j]);
        }
        FPostFightPunchStats screen;
        screen.Fill(bout.context);
        // After the second fill there must still be four series, not eight.
        screen.Fill(bout.context);  // a second visit draws the same, not twice over

        QList<QAbstractSeries*> series = screen.PunchChart()->series();
        QCOMPARE(series.size(), 4);
        auto* bars = qobject_cast<QBarSeries*>(series[0]);
        QVERIFY(bars);
        QCOMPARE(bars->barSets().size(), 2);
        QList<qreal> landed;
        for (QBarSet* set : bars->barSets()) {
            for (int r = 0; r < set->count(); ++r) landed << set->at(r);
        }
        // Landed per round: the first fighter's three bars, then the second fighter's.
        QCOMPARE(landed, QList<qreal>({20, 0, 0, 0, 12, 8}));
        QCOMPARE(qobject_cast<QLineSeries*>(series[1])->at(0).y(), 67.0);  // 10 counted
        auto* knockdowns = qobject_cast<QScatterSeries*>(series[3]);
        QVERIFY(knockdowns);
        QCOMPARE(knockdowns->count(), 1);
        QCOMPARE(knockdowns->at(0).x(), 2.125);

        const QList<QAbstractSeries*> cards = screen.CardsChart()->series();
        QCOMPARE(cards.size(), 3);
        // Running leads: every judge gives round 1 ten to nine, a lead of 1. Round 2 goes ten to
        // nine, nine to ten and ten to ten, which leaves leads of 2, 0 and 1.
        const std::array<QList<qreal>, 3> leads = {{{1, 2}, {1, 0}, {1, 1}}};
        for (int j = 0; j < 3; ++j) {
            auto* line = qobject_cast<QLineSeries*>(cards[j]);
            QCOMPARE(line->name(), QStringLiteral("Judge %1").arg(j + 1));
            QList<qreal> lead;
            for (const QPointF& point : line->points()) lead << point.y();
            QCOMPARE(lead, leads[std::size_t(j)]);
        }
    }

    void updateWritesBothRecordsOnce() {
        testing::BoutBench bench;
        Finished bout(bench, 7, 1);
        CCombatant& winner = bout.context.Fighter(1);
        // The winner's record is changed in memory only; clicking the update button is what writes
        // it.
        const Long wins = winner.Fighter.Wins + 1;
        winner.Fighter.Wins = wins;
        winner.Fighter.Knockouts += 1;
        CHistoryEntry line;
        line.FighterId = winner.Fighter.FighterId;
        line.Opponent = "B. Baker   (UR)";
        line.WonLostDraw = "W";
        winner.NewHistory.push_back(line);
        // Taken before the update, so that the count afterwards can be checked as one higher.
        const auto historyBefore = NFighters(bench.db).HistoryRecords(winner.Fighter.FighterId);

        PostFightScreens screens(bench.services);
        FPostFightStats* stats = screens.StatsScreen();
        stats->Fill(bout.context);
        auto* update = stats->findChild<QAbstractButton*>("cmdUpdateStats");
        QVERIFY(update->isEnabled());
        auto* status = stats->findChild<QLabel*>("lblUpdateStatus");
        QVERIFY(status->isHidden());
        update->click();
        QVERIFY(!update->isEnabled());
        // The user is told it was written.
        QCOMPARE(update->text(), QString("Records Updated"));
        QVERIFY(!status->isHidden());
        // The status text includes the winner's record as RecordText renders it.
        QVERIFY(status->text().contains(QString::fromStdString(winner.Fighter.RecordText())));
        const CFighter stored = NFighters(bench.db).Item(winner.Fighter.FighterId);
        QCOMPARE(stored.Wins, wins);
        QCOMPARE(stored.Knockouts, winner.Fighter.Knockouts);
        QCOMPARE(NFighters(bench.db).HistoryRecords(winner.Fighter.FighterId).size(),
                 historyBefore.size() + 1);

        // Back to the score cards and forward again: the update stays used.
        stats->Fill(bout.context);
        QVERIFY(!update->isEnabled());
    }

    void finishingWithTheRecordsUnwrittenAsksUnlessTurnedOff() {
        testing::BoutBench bench;
        Finished bout(bench, 7, 1);
        CCombatant& winner = bout.context.Fighter(1);
        winner.Fighter.Wins += 1;
        PostFightScreens screens(bench.services);
        FPostFightStats* stats = screens.StatsScreen();
        stats->Fill(bout.context);
        bench.stage.Adopt(stats);
        int left = 0;
        // Counts Navigate signals, one for each time the screen is left forward.
        connect(stats, &FPostFightStats::Navigate, stats, [&left] { ++left; });
        // Shows the screen, arms the answer, clicks forward and returns the question's text, which
        // is empty when no question was asked. The helper object is deleted here.
        const auto finish = [&](const QString& answer) {
            stats->show();
            auto* asked = testing::AnswerNextQuestion(stats, answer);
            stats->findChild<QAbstractButton*>("cmdNavigate_1")->click();
            const QString text = asked->text;
            delete asked;
            return text;
        };
        // Cancel stays on the screen, the records unwritten.
        QVERIFY(finish("Cancel").contains("not written to the roster"));
        QCOMPARE(left, 0);
        QVERIFY(stats->isVisible());
        // "Write Records" writes them and goes on.
        QVERIFY(!finish("Write Records").isEmpty());
        QCOMPARE(left, 1);
        QCOMPARE(NFighters(bench.db).Item(winner.Fighter.FighterId).Wins, winner.Fighter.Wins);
        // Written: no question.
        QCOMPARE(finish("Cancel"), QString());
        QCOMPARE(left, 2);
        // Turned off in the settings: no question either.
        SaveAppSetting(*bench.folder.env, kAskToUpdateRecords, false);
        stats->Fill(bout.context);
        // Re-enabled by hand so the records count as unwritten again; only the setting now keeps
        // the question away.
        stats->findChild<QAbstractButton*>("cmdUpdateStats")->setEnabled(true);
        QCOMPARE(finish("Cancel"), QString());
        QCOMPARE(left, 3);
    }

    void rematchOnlyInSingleBouts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("single bout") << 0 << true;
        QTest::newRow("scheduler") << 1 << false;
        QTest::newRow("tournament") << 2 << false;
        QTest::newRow("fight card") << 3 << false;
    }
    void rematchOnlyInSingleBouts() {
        QFETCH(int, kind);
        QFETCH(bool, offered);
        testing::BoutBench bench;
        // The kind is set on the bout before Finished builds its context from it.
        bench.bout.BoutKind = Integer(kind);
        Finished bout(bench, 1, 1);
        PostFightScreens screens(bench.services);
        FPostFightStats* stats = screens.StatsScreen();
        stats->Fill(bout.context);
        // Of the four kinds tried, only kind 0, the single bout, shows the rematch button.
        QCOMPARE(!stats->findChild<QWidget*>("cmdRematch")->isHidden(), offered);
        // The fight card's yellow title bar carries a dark heading.
        const QString heading = stats->findChild<QLabel*>("lblCaption")->styleSheet();
        // Only kind 3, the fight card, has black in its caption's style sheet.
        QCOMPARE(heading.contains("#000000"), kind == 3);
    }
};

// Builds the application object and runs each private slot, initTestCase first.
QTEST_MAIN(PostFightTest)
#include "post_fight_test.moc"
