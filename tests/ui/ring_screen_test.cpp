/*
 * Tests the ring screen, FRing, through Qt Test: pacing and its settings, the clock, commentary
 * layout and tabs, keyboard reach, strategy choice, score cards, injury marks, panel figures, and
 * stopping or closing a bout. Each test builds a testing::BoutBench and a fresh FRing over its
 * services, so they share no state. Some calls block in a wait on the ring: PauseAfterCommentary,
 * ChooseStrategies and RunFight. Before such a call, a test schedules its clicks with
 * QTimer::singleShot so they run inside that wait's event loop. StopAfter adds a late Stop so a
 * wait that never ends still returns.
 */
#include "screens/ring/ring_screen.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "bout_fixture.h"
#include "commentary/commentary_text.h"
#include "engine/bout_driver.h"
#include "engine/ring_panels.h"
#include "outside/lookup_tables.h"
#include "screens/ring/score_cards.h"
#include "shell/form_helpers.h"

using namespace korvell;
using namespace korvell::ui;

namespace {

// Looks a control up by object name and aborts the whole run with qFatal when it is absent, so a
// renamed control stops the tests at once instead of dereferencing null.
QAbstractButton* Button(QWidget* screen, const char* name) {
    auto* button = screen->findChild<QAbstractButton*>(name);
    if (!button) qFatal("no %s", name);
    return button;
}

// A missing label yields "<missing name>" rather than null, so a QCOMPARE on it fails and prints
// the name instead of crashing.
QString LabelText(QWidget* screen, const QString& name) {
    auto* label = screen->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

// Both lists are indexed by corner with an empty entry at 0, so the two fighters land in corners 1
// and 2, which the _1 and _2 suffixes of the control names below follow.
void ShowRing(FRing& ring) {
    ring.ShowRingScreen({"", "Ann Able", "Bea Baker"}, {"", "1 - 0 - 0", "0 - 1 - 0"});
}

// Ends a wait that a fault would leave hanging, so the test fails instead of hanging.
void StopAfter(FRing& ring, int milliseconds) {
    // The ring is the timer's context object, so if the ring is destroyed before the delay runs
    // out the lambda is dropped instead of touching a dead widget.
    QTimer::singleShot(milliseconds, &ring, [&ring] {
        // Stop asks first; the answer stops the bout.
        testing::AnswerNextQuestion(&ring, "Stop Bout");
        // cmdNavigate_0 is the Stop button; the queued answer confirms the question it raises.
        Button(&ring, "cmdNavigate_0")->click();
    });
}

}  // namespace

// Each private slot is one test; Qt Test calls initTestCase once before the first of them.
class RingScreenTest : public QObject {
    Q_OBJECT
  private slots:
    // Points the resource lookup at the source tree's data folder before any screen is built, so
    // images and tables load without an installed copy.
    void initTestCase() { qputenv("KORVELL_RESOURCES", KORVELL_SOURCE_DIR "/data/"); }

    // The speed is clamped to 0..100 and a value of 0 means no pause at all. The buttons step it
    // by 5, as plusMakesTheCommentaryFaster shows.
    void scrollSpeedStaysWithinItsRangeAndZeroDoesNotPause() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        QCOMPARE(ring.ScrollSpeed(), FRing::kDefaultScrollSpeed);
        ring.SetScrollSpeed(95);
        // From 95, the first click reaches 100 and the second shows it stays there.
        Button(&ring, "cmdScrollSpeed_1")->click();
        Button(&ring, "cmdScrollSpeed_1")->click();
        QCOMPARE(ring.ScrollSpeed(), 100);
        ring.SetScrollSpeed(5);
        // From 5, the first click reaches 0 and the second cannot go below it.
        Button(&ring, "cmdScrollSpeed_0")->click();
        Button(&ring, "cmdScrollSpeed_0")->click();
        QCOMPARE(ring.ScrollSpeed(), 0);

        ShowRing(ring);
        // Auto-scroll is turned on so each pause waits only on the speed and not on a Continue
        // click. A fresh settings file starts with it off.
        ring.ToggleAutoScroll();
        QVERIFY(ring.AutoScroll());
        BoutContext context(bench.fighters, bench.bout, bench.random, ring);
        CommentaryContext commentary;
        QElapsedTimer clock;
        clock.start();
        // Speed 0 here, so all twenty pauses should return at once.
        for (int i = 0; i < 20; ++i) PauseAfterCommentary(context, commentary);
        // No pause at all: twenty of the 100 ms pauses below would take two seconds. The bound
        // leaves room for a slow host under the sanitizers.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        ring.SetScrollSpeed(10);  // 100 ms
        clock.restart();
        PauseAfterCommentary(context, commentary);
        // With speed 10 the pause is 100 ms. The bound of 95 leaves a small allowance for the
        // timer's granularity while still proving that a real pause happened.
        QVERIFY(clock.elapsed() >= 95);
    }

    // In step-by-step mode PauseAfterCommentary waits with Continue enabled. Switching auto-scroll
    // on during that wait must end it as a Continue, not as a stop.
    void switchingAutoScrollOnReleasesThePendingContinue() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        QVERIFY(!ring.AutoScroll());  // a fresh settings file: step by step
        ShowRing(ring);
        BoutContext context(bench.fighters, bench.bout, bench.random, ring);
        CommentaryContext commentary;
        // Runs inside the pause's wait after 50 ms: Continue must be enabled while the pause
        // waits, then auto-scroll is switched on.
        QTimer::singleShot(50, &ring, [&] {
            QVERIFY(Button(&ring, "cmdNavigate_1")->isEnabled());
            Button(&ring, "cmdAutoScroll")->click();
        });
        // The safety net only fires if switching auto-scroll on fails to release the wait.
        StopAfter(ring, 5000);
        PauseAfterCommentary(context, commentary);
        QCOMPARE(context.State.StopRequested, Integer(0));
        // The release is recorded as a Continue: ContinuePressed holds -1, the same value
        // StopRequested takes when a stop is confirmed, while StopRequested stays 0.
        QCOMPARE(context.State.ContinuePressed, Integer(-1));
        QVERIFY(ring.AutoScroll());
        // The button shows "||" while auto-scroll runs and ">" when it is off, and Continue is
        // disabled while the screen paces itself.
        QCOMPARE(Button(&ring, "cmdAutoScroll")->text(), QStringLiteral("||"));
        QVERIFY(!Button(&ring, "cmdNavigate_1")->isEnabled());

        Button(&ring, "cmdAutoScroll")->click();
        QVERIFY(!ring.AutoScroll());
        QCOMPARE(Button(&ring, "cmdAutoScroll")->text(), QStringLiteral(">"));
    }

    // The speed and the auto-scroll setting outlive the screen. The first ring is shown, changed,
    // unloaded and destroyed in its own scope. The second ring then gets the values only through
    // the settings that bench.services carries.
    void pacingIsKeptInTheSettings() {
        testing::BoutBench bench;
        {
            FRing ring(bench.services);
            ShowRing(ring);
            ring.SetScrollSpeed(40);
            ring.ToggleAutoScroll();
            ring.UnloadRingScreen();
        }
        FRing again(bench.services);
        QCOMPARE(again.ScrollSpeed(), 40);
        QVERIFY(again.AutoScroll());
        // The restored setting also sets the button's face, not just the flag.
        QCOMPARE(Button(&again, "cmdAutoScroll")->text(), QStringLiteral("||"));
    }

    // Rows for the clock text: below half a second shows 0:00, seconds are zero-padded (65 s is
    // 1:05), and the full three minutes reads 3:00.
    void clockShowsMinutesAndSeconds_data() {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("under half a second") << 0.4f << "0:00";
        QTest::newRow("65 seconds") << 65.0f << "1:05";
        QTest::newRow("the bell") << 180.0f << "3:00";
    }
    void clockShowsMinutesAndSeconds() {
        QFETCH(float, seconds);
        QFETCH(QString, text);
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        // ShowClock takes the time as float seconds and writes the text into lblTimer.
        ring.ShowClock(seconds);
        QCOMPARE(LabelText(&ring, "lblTimer"), text);
    }

    // The background picture of imgMonitor is sampled down a vertical line through the middle of
    // the commentary pane. Neighbouring rows over the pane's first 30 pixels may differ in
    // lightness by at most 2, so no sharp band edge lies behind the first lines of text.
    void thePlayByPlayStartsBelowItsHeaderBand() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        auto* monitor = ring.findChild<QLabel*>("imgMonitor");
        auto* pane = ring.findChild<QTextEdit*>("txtCommentary_1");
        const QImage picture = monitor->pixmap().toImage();
        // Pane and monitor share the ring as parent, so subtracting the monitor's offset turns a
        // ring x into a picture x; the lambda below does the same for y.
        const int x = pane->geometry().center().x() - monitor->x();
        const auto lightness = [&](int y) {
            return QColor(picture.pixel(x, y - monitor->y())).lightness();
        };
        // The header's band ends above the pane: no edge of it crosses the pane's first lines,
        // where the ground only darkens or lightens smoothly.
        for (int y = pane->y(); y < pane->y() + 30; ++y) {
            QVERIFY2(std::abs(lightness(y + 1) - lightness(y)) <= 2,
                     qPrintable(QString::number(y)));
        }
    }

    void thePlayByPlayShowsWholeLinesAtItsTop() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        // The round must be started before lines are written for it.
        ring.ShowRoundStart(1);
        // Thirty lines overflow the pane, so it has scrolled and its top cuts through the text
        // somewhere.
        for (int n = 1; n <= 30; ++n) {
            ring.WriteCommentaryLine(1, "Line " + std::to_string(n) + " of the round.", 11, false);
        }
        QTextEdit* pane = ring.CommentaryPane(1);
        QTextDocument* document = pane->document();
        const int top = pane->verticalScrollBar()->value();
        // Writing a line keeps the pane scrolled to its end, so the view sits at the scroll bar's
        // maximum.
        QCOMPARE(top, pane->verticalScrollBar()->maximum());
        // The first line of text in view starts at the top of the view or below it.
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            const QRectF place = document->documentLayout()->blockBoundingRect(block);
            // Skips blocks that end above the view and empty spacer blocks; the first block left
            // is the top line in view.
            if (place.bottom() <= top || block.text().isEmpty()) continue;
            QVERIFY2(place.top() >= top, qPrintable(block.text()));
            // Only that first line in view is checked.
            break;
        }
    }

    void theKeyboardReachesTheStrategiesTheCornerTabsAndTheRounds() {
        UseFullKeyboardFocus();
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        // Starting two rounds creates commentary tabs 1 and 2, both of which the Tab walk must
        // reach.
        ring.ShowRoundStart(1);
        ring.ShowRoundStart(2);
        // A stub picker that always answers 0, so clicking a strategy control opens no real
        // dialog.
        ring.SetStrategyPicker([](QWidget*) { return 0; });
        QStringList reached;
        bool statsByEnter = false;
        // Runs inside ChooseStrategies' wait, where the strategy controls are live.
        QTimer::singleShot(30, &ring, [&] {
            Button(&ring, "cmdNavigate_0")->setFocus(Qt::TabFocusReason);
            // Presses Tab up to 30 times from Stop, recording each control that takes the focus.
            // The walk stops early if no widget has the focus.
            for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
                reached << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // Enter on a focused tab opens it.
            auto* stats = Button(&ring, "optStatsTab1_1");
            stats->setFocus(Qt::TabFocusReason);
            QTest::keyClick(stats, Qt::Key_Return);
            statsByEnter = stats->isChecked();
            // Continue ends ChooseStrategies, so the call below returns.
            Button(&ring, "cmdNavigate_1")->click();
        });
        StopAfter(ring, 5000);
        BoutState state;
        ring.ChooseStrategies(state);
        // Each named control must have been reached by Tab from Stop; the failure message lists
        // the whole walk.
        for (const char* name :
             {"lblSelStrategy_1", "lblSelStrategy_2", "optCornerTab1_1", "optStatsTab1_2",
              "optCommentaryTab_1", "optCommentaryTab_2", "cmdNavigate_1"}) {
            QVERIFY2(reached.contains(name), qPrintable(name + (": " + reached.join(','))));
        }
        QVERIFY(statsByEnter);
    }

    void strategyChoiceKeepsSelectStrategyForTheFirstEntry() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        int answer = 0;
        // The picker reads answer by reference, so the value set before each click decides what
        // that click picks.
        ring.SetStrategyPicker([&answer](QWidget*) { return answer; });
        BoutState state;
        QTimer::singleShot(30, &ring, [&] {
            // Runs inside ChooseStrategies' wait; before Begin both corner selectors are shown.
            auto* first = Button(&ring, "lblSelStrategy_1");
            auto* second = Button(&ring, "lblSelStrategy_2");
            QVERIFY(first->isVisible() && second->isVisible());
            QCOMPARE(Button(&ring, "cmdNavigate_1")->text(), QStringLiteral("Begin"));
            first->click();  // the first entry: no strategy
            QCOMPARE(first->text(), QStringLiteral("Select Strategy"));
            answer = 3;
            second->click();
            // With answer 3 the selector names the strategy instead of the prompt.
            QCOMPARE(second->text(), QString::fromStdString(StrategyName(3)));
            // The panel names the choice as soon as it is made.
            QCOMPARE(LabelText(&ring, "lblStrategy_2"), QString::fromStdString(StrategyName(3)));
            QCOMPARE(LabelText(&ring, "lblStrategy_1"), QString::fromStdString(StrategyName(0)));
            Button(&ring, "cmdNavigate_1")->click();
        });
        StopAfter(ring, 5000);
        // The result is indexed by corner: entry 1 keeps the 0 picked first, and entry 2 gets 3.
        const auto chosen = ring.ChooseStrategies(state);
        QCOMPARE(state.StopRequested, Integer(0));
        QCOMPARE(chosen[1], Integer(0));
        QCOMPARE(chosen[2], Integer(3));
        // After Begin the selectors are hidden and the navigate button becomes a disabled
        // Continue.
        QVERIFY(Button(&ring, "lblSelStrategy_1")->isHidden());
        QCOMPARE(Button(&ring, "cmdNavigate_1")->text(), QStringLiteral("Continue"));
        QVERIFY(!Button(&ring, "cmdNavigate_1")->isEnabled());

        // The panel keeps naming the corner's choice, with a note when the fighter does not
        // fight by it; the first, who was given none, has nothing to refuse.
        struct Case {
            Integer inForce;
            const char* shown;
            const char* note;  // empty: no note
        };
        const std::string chosenName = StrategyName(3);
        const std::string coverUp = StrategyName(1);
        const std::vector<Case> cases = {
            {0, chosenName.c_str(), "Not followed"},
            {3, chosenName.c_str(), ""},
            {1, coverUp.c_str(), chosenName.c_str()},
        };
        auto* note = ring.findChild<QLabel*>("lblStrategyRefused_2");
        for (const Case& c : cases) {
            // Value-initialised panels leave every other figure at zero; index 0 is unused and
            // corner 1 reports strategy 0.
            std::array<FighterRingPanel, 3> panels{};
            panels[2].Strategy = c.inForce;
            ring.ShowRingPanels(panels);
            QCOMPARE(LabelText(&ring, "lblStrategy_2"), QString::fromUtf8(c.shown));
            // The note label is visible exactly when the case expects non-empty text.
            QCOMPARE(note->isVisible(), *c.note != 0);
            if (*c.note) QVERIFY2(note->text().contains(c.note), qPrintable(note->text()));
            // Corner 1 was given strategy 0, so every update leaves its label on StrategyName(0)
            // and its refusal note hidden.
            QCOMPARE(LabelText(&ring, "lblStrategy_1"), QString::fromStdString(StrategyName(0)));
            QVERIFY(ring.findChild<QLabel*>("lblStrategyRefused_1")->isHidden());
        }
    }

    // Fills a score card in round 3 of a ten-round bout. Judges scored rounds 1 and 2, and each
    // judge's card has a column for each of rounds 1..15 plus a total in column 0.
    void scoreCardDuringRoundThreeOfTen() {
        testing::BoutBench bench;
        for (int judge = 1; judge <= 3; ++judge) {
            for (int round = 1; round <= 2; ++round) {
                bench.fighters[1].JudgeScore[judge][round] = 10;
                bench.fighters[2].JudgeScore[judge][round] = Integer(8 + round - 1 + judge % 2);
            }
        }
        BoutState state;
        state.CurrentRound = 3;
        // Time is left in round 3, so that round is under way and shows "-" rather than a score.
        state.SecondsLeft = 100.0f;
        FRingScoreCard card;
        card.Fill(bench.fighters, bench.bout, state);
        for (int judge = 1; judge <= 3; ++judge) {
            const auto score = [&](int k, int round) {
                return LabelText(&card,
                                 QStringLiteral("lblScore%1F%2_%3").arg(judge).arg(k).arg(round));
            };
            QCOMPARE(LabelText(&card, QStringLiteral("lblJudge_%1").arg(judge)),
                     QStringLiteral("Judge %1").arg(judge));
            QCOMPARE(LabelText(&card, QStringLiteral("lblFighter2_%1").arg(judge)),
                     QString::fromStdString(bench.fighters[2].Fighter.LastName));
            for (int round = 1; round <= 2; ++round) {
                QCOMPARE(score(1, round), QStringLiteral("10"));
                QCOMPARE(score(2, round), QString::number(8 + round - 1 + judge % 2));
            }
            QCOMPARE(score(1, 3), QStringLiteral("-"));
            QCOMPARE(score(2, 3), QStringLiteral("-"));
            for (int round = 4; round <= 15; ++round) {
                QCOMPARE(score(1, round), QString());
                QCOMPARE(score(2, round), QString());
                const QString number =
                    LabelText(&card, QStringLiteral("lblRounds%1_%2").arg(judge).arg(round));
                auto* shape = card.findChild<QWidget*>(
                    QStringLiteral("shpCard%1RoundFX_%2").arg(judge).arg(round));
                QVERIFY(shape);
                // Rounds up to the bout's ten keep their numbers; later columns are blanked.
                if (round <= 10) {
                    QCOMPARE(number, QString::number(round));
                } else {
                    // Past the scheduled rounds: blank, in the card's own colour.
                    QCOMPARE(number, QString());
                    QCOMPARE(FillColor(shape), QColor(0xFF, 0xFD, 0xF7));
                }
            }
            // Column 0 is each fighter's total, so fighter 1's two tens make 20.
            QCOMPARE(score(1, 0), QStringLiteral("20"));
            QCOMPARE(score(2, 0), QString::number(2 * (8 + judge % 2) + 1));
        }

        // Between rounds, and after a decision, the last round shows its scores.
        state.SecondsLeft = 0.0f;
        state.CurrentRound = 2;
        card.Fill(bench.fighters, bench.bout, state);
        QCOMPARE(LabelText(&card, "lblScore1F1_2"), QStringLiteral("10"));
        // The round after the last one shows nothing, not "-".
        QCOMPARE(LabelText(&card, "lblScore1F1_3"), QString());
    }

    void injuryMarksTakeTheirColours() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        CCombatant& f = bench.fighters[1];
        // The full stamina here is what the endurance bar's width of 88 is checked against.
        f.Stamina[0] = 100;
        // In Cut, the magnitude is the severity and a negative sign marks the cut as closed, as
        // the notes beside each entry say.
        f.Cut[1] = 1;   // bloody nose, open
        f.Cut[3] = 3;   // over the right eye, severe
        f.Cut[4] = -3;  // over the left eye, severe and closed
        f.Cut[5] = 1;   // under the right eye, open
        f.Cut[6] = -1;  // under the left eye, closed
        f.Cut[8] = 2;   // gash
        f.HandsLow = true;
        f.Fatigue = 1;
        // Only the right eye swells, so only its mark shows, 12 pixels wide; the left eye's mark
        // stays hidden.
        f.RightEyeSwelling[1] = 50;
        BoutContext context(bench.fighters, bench.bout, bench.random, ring);
        // The panels are computed from the fighters in the context, then painted; the colours
        // below read back the painted fill.
        ring.ShowInjuryPanels(ComputeInjuryPanels(context));
        // Appends the corner suffix _1 to the mark's name before looking it up.
        const auto colour = [&ring](const char* name) {
            return FillColor(ring.findChild<QWidget*>(QStringLiteral("%1_1").arg(name)));
        };
        QCOMPARE(colour("shpCutOverREye"), QColor(255, 0, 0));
        QCOMPARE(colour("shpCutOverLEye"), QColor(255, 0, 0));
        QCOMPARE(colour("shpBloodyNose"), QColor(255, 128, 128));
        QCOMPARE(colour("shpCutUnderREye"), QColor(255, 128, 0));
        QCOMPARE(colour("shpCutUnderLEye"), QColor(192, 192, 192));
        QCOMPARE(colour("shpGashOverLEye"), QColor(255, 0, 0));
        QCOMPARE(colour("shpHandsLow"), QColor(255, 255, 0));
        QCOMPARE(colour("shpFatigued"), QColor(0, 192, 192));
        auto* swelling = ring.findChild<QWidget*>("shpSwellingREye_1");
        QVERIFY(swelling->isVisible());
        QCOMPARE(swelling->width(), 12);
        QVERIFY(ring.findChild<QWidget*>("shpSwellingLEye_1")->isHidden());
        QCOMPARE(ring.findChild<QWidget*>("shpEndurance_1")->width(), 88);
    }

    void panelsShowEveryValueWithPunchesCountedFour() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        // Only corner 2 gets figures; index 0 is unused and corner 1 stays at zeros.
        std::array<FighterRingPanel, 3> panels{};
        panels[2].ControlFactor = 7;
        panels[2].Punching = 31;
        panels[2].LandedThisRound = {12, 4, 8, 0, 0, 0};
        panels[2].LandedInBout = {48, 20, 16, 4, 4, 4};
        panels[2].KnockdownsThisRound = 2;
        panels[2].KnockdownsSufferedInBout = 3;
        panels[2].Strategy = 2;
        panels[2].FiguresRound = 3;
        panels[2].RoundFigures = {40, 12, 4, 8, 1, 17};
        panels[2].BoutFigures = {130, 48, 20, 28, 2, 55};
        panels[2].KnockdownsScored = 2;
        panels[2].FoulWarnings = 1;
        ring.ShowRingPanels(panels);
        QCOMPARE(LabelText(&ring, "lblCf_2"), QStringLiteral("7"));
        QCOMPARE(LabelText(&ring, "lblPl_2"), QStringLiteral("31"));
        QCOMPARE(LabelText(&ring, "lblStrategy_2"), QString::fromStdString(StrategyName(2)));
        // The Stats tab: each figure of the round and of the bout under its heading.
        QCOMPARE(LabelText(&ring, "lblStatsRound_2"), QStringLiteral("Rd 3"));
        QCOMPARE(LabelText(&ring, "lblStatsBout_2"), QStringLiteral("Bout"));
        // Each row pairs the round's label with the bout's label and the two texts they must show,
        // joined by a space.
        const std::vector<std::array<const char*, 3>> cells = {
            {"lblThrown_2", "lblThrownBout_2", "40 130"}, {"lblTotal_2", "lblTotalBout_2", "12 48"},
            {"lblJabs_2", "lblJabsBout_2", "4 20"},       {"lblPower_2", "lblPowerBout_2", "8 28"},
            {"lblKDsRound_2", "lblKDs_2", "1 2"},         {"lblKD3_2", "lblKD3Bout_2", "2 3"},
            {"lblPoints_2", "lblPointsBout_2", "17 55"}};
        for (const auto& [round, bout, expected] : cells) {
            QCOMPARE(LabelText(&ring, round) + " " + LabelText(&ring, bout),
                     QString::fromLatin1(expected));
        }
        QCOMPARE(LabelText(&ring, "lblFouls_2"), QStringLiteral("1"));
        // The Power tooltip breaks out hooks: the third entries of LandedThisRound and
        // LandedInBout, 8 and 16.
        QVERIFY(ring.findChild<QLabel*>("lblPower_2")->toolTip().contains("Hooks: 8 / 16"));

        // The Stats tab trades the nine corner rows for the punch figures.
        Button(&ring, "optStatsTab1_2")->click();
        QVERIFY(ring.findChild<QWidget*>("fraStats_2")->isVisible());
        QVERIFY(ring.findChild<QWidget*>("fraCorner_2")->isHidden());
        QVERIFY(ring.findChild<QWidget*>("fraCorner_1")->isVisible());
    }

    void roundStartShowsItsCommentaryTab() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        ring.ShowRoundStart(1);
        ring.WriteCommentaryLine(1, "Round one line.", 11, false);
        // Starting a round brings its tab and pane forward, hiding the earlier ones.
        ring.ShowRoundStart(2);
        ring.WriteCommentaryLine(2, "Round two line.", 12, false);
        QCOMPARE(ring.CurrentCommentaryTab(), 2);
        QVERIFY(ring.CommentaryPane(1)->isHidden());
        QVERIFY(ring.CommentaryPane(2)->isVisible());
        // A tab for round 3 exists but stays hidden until that round starts.
        QVERIFY(ring.findChild<QWidget*>("optCommentaryTab_3")->isHidden());
        // Clicking an earlier tab shows only that round's own lines.
        Button(&ring, "optCommentaryTab_1")->click();
        QVERIFY(ring.CommentaryPane(1)->isVisible());
        QVERIFY(ring.CommentaryPane(2)->isHidden());
        QVERIFY(ring.CommentaryPane(1)->toPlainText().contains("Round one line."));
        QVERIFY(!ring.CommentaryPane(1)->toPlainText().contains("Round two line."));

        // Reading back an earlier round never holds the live one back: the next round's
        // commentary comes to the front, alone.
        ring.ShowRoundStart(3);
        QCOMPARE(ring.CurrentCommentaryTab(), 3);
        for (int round : {1, 2}) QVERIFY(ring.CommentaryPane(round)->isHidden());
        QVERIFY(ring.CommentaryPane(3)->isVisible());
        // The live round's tab carries the dynamic property current; the tab being read back loses
        // it.
        QVERIFY(ring.findChild<QWidget*>("optCommentaryTab_3")->property("current").toBool());
        QVERIFY(!ring.findChild<QWidget*>("optCommentaryTab_1")->property("current").toBool());
    }

    void closingTheProgramStopsARunningBout() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ring.SetKeepPacing(false);
        // The smallest non-zero pause, with auto-scroll on, lets the bout run on its own and
        // quickly.
        ring.SetScrollSpeed(1);
        if (!ring.AutoScroll()) ring.ToggleAutoScroll();
        QStringList asked;
        // The quit question is answered yes and its texts are kept, so the test can check that
        // exactly one question was asked and that it names the bout.
        bench.stage.SetQuitQuestion([&asked](const QStringList& texts) {
            asked = texts;
            return true;
        });
        // Closes the stage 400 ms in, while RunFight is still running the bout.
        QTimer::singleShot(400, &bench.stage, [&bench] { bench.stage.close(); });
        // The bout is displayed, so RunFight drives this ring screen through the attached context.
        bench.bout.NoDisplay = false;
        BoutContext context(bench.fighters, bench.bout, bench.random, ring);
        ring.Attach(&context);
        QElapsedTimer clock;
        clock.start();
        RunFight(context);
        // Detaches the context before the context goes out of scope.
        ring.Attach(nullptr);
        // Asked about the bout, then stopped where it stood: no decision, no wrap-up screens.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.front().contains("bout"));
        QVERIFY(bench.stage.Quitting());
        // BoutResult stays 0 and no post-fight stats screen is loaded, so the bout stopped without
        // a decision.
        QCOMPARE(context.State.BoutResult, Integer(0));
        QVERIFY(!ring.IsFormLoaded("FPostFightStats", false));
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    void plusMakesTheCommentaryFaster() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ring.SetScrollSpeed(50);
        // cmdScrollSpeed_0 is the "+" button and sits to the right of "-".
        auto* faster = ring.findChild<QPushButton*>("cmdScrollSpeed_0");
        auto* slower = ring.findChild<QPushButton*>("cmdScrollSpeed_1");
        QCOMPARE(faster->text(), QString("+"));
        QVERIFY(faster->x() > slower->x());
        // ScrollSpeed is the pause length, and the tip shows the opposite sense. Both readings
        // here fit 100 minus the pause: 50 shows 50, and 45 shows 55.
        QCOMPARE(ring.SpeedTip(), QString("Scroll Speed: 50"));
        faster->click();
        QCOMPARE(ring.ScrollSpeed(), 45);  // a shorter pause between lines
        QCOMPARE(ring.SpeedTip(), QString("Scroll Speed: 55"));
        slower->click();
        slower->click();
        // Two "-" clicks from 45 lengthen the pause to 55.
        QCOMPARE(ring.ScrollSpeed(), 55);
    }

    void stopAsksFirstAndCancelKeepsTheBoutGoing() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        BoutState state;
        // Queues the answer for the next question and returns a record of the question that was
        // asked.
        const auto* asked = testing::AnswerNextQuestion(&ring, "Cancel");
        Button(&ring, "cmdNavigate_0")->click();
        QCOMPARE(asked->text, QString("Stop this bout? It will not be recorded."));
        // The click only records the request; PumpEvents moves it into the BoutState passed in.
        ring.PumpEvents(state);
        QCOMPARE(state.StopRequested, Integer(0));
        testing::AnswerNextQuestion(&ring, "Stop Bout");
        Button(&ring, "cmdNavigate_0")->click();
        ring.PumpEvents(state);
        // After a confirmed stop the request reads -1.
        QCOMPARE(state.StopRequested, Integer(-1));
    }

    // A fresh ring is in step-by-step mode, so PauseAfterCommentary would wait for Continue. A
    // confirmed Stop 50 ms in must end that wait, well under the 3 s bound.
    void stopEndsTheWaitForContinue() {
        testing::BoutBench bench;
        FRing ring(bench.services);
        ShowRing(ring);
        BoutContext context(bench.fighters, bench.bout, bench.random, ring);
        CommentaryContext commentary;
        StopAfter(ring, 50);
        QElapsedTimer clock;
        clock.start();
        PauseAfterCommentary(context, commentary);
        QCOMPARE(context.State.StopRequested, Integer(-1));
        QVERIFY(clock.elapsed() < 3000);
    }
};

// Builds the Qt application the widgets need and runs every slot of RingScreenTest.
QTEST_MAIN(RingScreenTest)
#include "ring_screen_test.moc"
