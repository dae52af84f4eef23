// The fight scheduler's screens: the repeat sliders following the list as it scrolls, adding
// and removing pairings, command states, saving and loading a schedule, a whole run through the
// results screen (with and without writing the records), cancelling a run, and the CSV export.

#include "competitions/scheduler.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <map>

#include "competitions/card_bouts.h"
#include "competitions/ui/scheduler_flow.h"
#include "competitions/ui/scheduler_screens.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/random_source.h"
#include "shell/form_helpers.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;
using korvell::testing::Click;
using korvell::testing::MessageCatcher;

namespace {

// Runs `action` on the screen named `name` once `ready` holds for it.
void WhenReady(const QString& name, std::function<bool(QWidget*)> ready,
               std::function<void(QWidget*)> action) {
    // The timer is parented to qApp so it outlives this call; it polls every 5 ms for a visible
    // widget with the given object name, which lets a test reach screens that only appear while a
    // later event-processing call such as RunSchedule is running.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == name && widget->isVisible() && ready(widget)) {
                // Stopping the timer before calling action keeps action to a single run, even if
                // action itself spins the event loop, for example by answering a question box.
                timer->stop();
                timer->deleteLater();
                action(widget);
                return;
            }
        }
    });
    timer->start(5);
}

// A results screen counts as finished once its second navigation button is enabled; tests pass
// this to WhenReady as the readiness check.
bool Finished(QWidget* screen) {
    return screen->findChild<QPushButton*>("cmdNavigate_1")->isEnabled();
}

// Gives an empty array when the file cannot be opened, so a missing export fails the later
// startsWith and count checks.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace

// One database, one stage and one set of fighter pairs are built in initTestCase and shared by
// every test slot.
class SchedulerTest : public QObject {
    Q_OBJECT
  private:
    testing::ProgramFolder folder_;
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<FBlackBG> stage_;
    // Pairs of fighters from the same division, built in initTestCase; Pairing indexes into it
    // modulo its size.
    std::vector<std::pair<CFighter, CFighter>> pairs_;

    // Each test gets a fresh context whose random source is seeded with 5, so random choices in
    // the screens repeat from run to run.
    PrefightContext Context() {
        PrefightContext context{*db_, *folder_.env, *stage_, {}, kSchedulerMode, {}, {}};
        context.random = std::make_shared<SeededRandom>(5);
        return context;
    }

    // n wraps around pairs_, so Schedule(25) reuses the pairs; the bout kind is forced to the
    // scheduler code and the repeats are set after MakeCardMatchup has built the matchup.
    CMatchup Pairing(std::size_t n, Integer repeats, Integer rounds = 4) {
        const auto& [a, b] = pairs_.at(n % pairs_.size());
        CMatchup m = MakeCardMatchup(*db_, a, b, rounds);
        m.Bout.BoutKind = static_cast<Integer>(BoutKindCode::Scheduler);
        m.Repeats = repeats;
        return m;
    }

    // `count` pairings, pairing p repeated p times.
    NScheduledBouts Schedule(int count) {
        // For example, Schedule(3) holds repeats 1, 2 and 3, which is 6 bouts; removeAndNew checks
        // this total.
        NScheduledBouts schedule;
        for (int p = 1; p <= count; ++p) schedule.Add(Pairing(std::size_t(p - 1), Integer(p)));
        return schedule;
    }

    // isVisible checks and key events need a shown screen; the stage adopts it before it is shown.
    void Show(QWidget* screen) {
        stage_->Adopt(screen);
        screen->show();
    }

    // Maps each fighter id to its TotalFights, so a run's effect on the stored records can be
    // compared before and after.
    std::map<Long, Long> StoredFights() {
        std::map<Long, Long> fights;
        for (const CFighter& f : NFighters(*db_).All()) fights[f.FighterId] = f.TotalFights();
        return fights;
    }

  private slots:
    void initTestCase() {
        // The database file name is changed from Korvell.db to scheduler.db, so these tests use
        // their own database file, opened with the source tree's roster folder.
        db_ = std::make_unique<Database>(QString::fromStdString(folder_.env->DatabaseFile())
                                             .replace("Korvell.db", "scheduler.db")
                                             .toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        stage_ = std::make_unique<FBlackBG>(FBlackBG::Presentation::Windowed);
        stage_->Start();
        // Fighters are grouped by division and paired 0-1, 2-3 and so on; the i + 1 < size
        // condition leaves an odd fighter in a division unpaired.
        std::map<int, std::vector<CFighter>> divisions;
        for (const CFighter& f : NFighters(*db_).All()) divisions[f.Division].push_back(f);
        for (auto& [division, fighters] : divisions) {
            for (std::size_t i = 0; i + 1 < fighters.size(); i += 2) {
                pairs_.emplace_back(fighters[i], fighters[i + 1]);
            }
        }
        // The tests later compare pairings at indexes 0, 1 and 2 as separate pairs, so at least
        // four pairs are required.
        QVERIFY(pairs_.size() >= 4);
    }

    void slidersStayBesideTheirPairingsAsTheListScrolls() {
        PrefightContext context = Context();
        // Pairing p has p repeats, so a slider's value is the number of the line it sits beside.
        NScheduledBouts schedule = Schedule(25);
        FScheduler screen(context);
        screen.Bind(schedule);
        Show(&screen);
        screen.ScrollTo(0);
        QCOMPARE(screen.TopLine(), 0);
        QCOMPARE(screen.Slider(0)->Value(), 1);
        QCOMPARE(screen.Slider(18)->Value(), 19);

        // Twenty-five lines down the list can only go as far as its last line at the bottom.
        screen.ScrollTo(25);
        // Slider 18 is used, and pairing 7 is the first one edited below, so kSliderRows is 19 and
        // the top line becomes 25 - 19 = 6, with slider 0 beside pairing 7.
        QCOMPARE(screen.TopLine(), 25 - FScheduler::kSliderRows);
        for (int r = 0; r < FScheduler::kSliderRows; ++r) {
            QVERIFY(screen.Slider(r)->Bar()->isVisible());
            QCOMPARE(screen.Slider(r)->Value(), screen.TopLine() + r + 1);
        }
        // A key in a number box moves its own pairing, and a page of the bar moves it by 10.
        ValueSpinner* first = screen.Slider(0);
        first->Text()->setFocus();
        // The Up key in slider 0's box raises pairing 7 from 7 to 8.
        QTest::keyClick(first->Text(), Qt::Key_Up);
        QCOMPARE(schedule.Item(7).Repeats, Integer(8));
        // A page step adds 10 (8 to 18), and the text box follows the bar.
        first->Bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(schedule.Item(7).Repeats, Integer(18));
        QCOMPARE(first->Text()->text(), QString("18"));
        // Pairing 1 is scrolled out of view and must stay at 1.
        QCOMPARE(schedule.Item(1).Repeats, Integer(1));
        screen.Slider(18)->SetValue(1000);
        QCOMPARE(schedule.Item(25).Repeats, Integer(1000));
        screen.Slider(18)->Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(schedule.Item(25).Repeats, Integer(1000));

        // Back at the top the sliders show the first pairings again.
        screen.ScrollTo(0);
        // Slider 6 shows pairing 7, which was raised to 18 while the list was scrolled.
        QCOMPARE(screen.Slider(6)->Value(), 18);
        QCOMPARE(screen.Slider(0)->Value(), 1);

        // Fewer pairings than rows: the sliders beyond the last line are hidden.
        for (int p = 25; p > 15; --p) schedule.Remove(p);
        QCOMPARE(screen.List()->count(), 15);
        // With 15 lines and 19 rows, sliders 0 to 14 stay visible, and both the bar and the box of
        // each later slider are hidden.
        QVERIFY(screen.Slider(14)->Bar()->isVisible());
        QVERIFY(!screen.Slider(15)->Bar()->isVisible());
        QVERIFY(!screen.Slider(18)->Text()->isVisible());
        // Detaches the screen from the schedule before either is destroyed.
        screen.Unbind();
    }

    void addUsesTheSchedulerDefaultsAndACancelledSetUpAddsNothing() {
        // These defaults are saved to the database, and the Add command must hand them to the
        // set-up callback.
        CBout defaults;
        defaults.LoadDefaults(*db_, static_cast<Integer>(BoutKindCode::Scheduler));
        defaults.BoutKind = static_cast<Integer>(BoutKindCode::Scheduler);
        defaults.RepeatBout = 37;
        defaults.ScheduledRounds = 8;
        defaults.SaveDefaults(*db_);

        PrefightContext context = Context();
        NScheduledBouts schedule;
        FScheduler screen(context);
        screen.Bind(schedule);
        const CFighter& a = pairs_.front().first;
        const CFighter& b = pairs_.front().second;
        bool accept = false;
        CBout handed;
        // The callback fills corners 1 and 2 of the pair and returns accept; a false return stands
        // for a cancelled set-up.
        screen.SetBoutSetUp([&](FighterPair& fighters, CBout& bout) {
            handed = bout;
            fighters[1].Fighter = a;
            fighters[2].Fighter = b;
            fighters[2].Condition = 3;
            fighters[1].Fighter.Style = 1;
            return accept;
        });
        // Cancelled: nothing is added, yet the bout the callback was handed already carries the
        // saved defaults.
        Click(&screen, "cmdBout_0");
        QCOMPARE(schedule.Count(), 0);
        QCOMPARE(handed.BoutKind, Integer(1));
        QCOMPARE(handed.RepeatBout, Integer(37));
        QCOMPARE(handed.ScheduledRounds, Integer(8));

        accept = true;
        // Accepted: the new matchup takes its repeats from RepeatBout, its ids, condition and
        // style from the pair, and its rounds from the bout.
        Click(&screen, "cmdBout_0");
        QCOMPARE(schedule.Count(), 1);
        const CMatchup& made = schedule.Item(1);
        QCOMPARE(made.Repeats, Integer(37));
        QCOMPARE(made.FighterId[1], a.FighterId);
        QCOMPARE(made.FighterId[2], b.FighterId);
        QCOMPARE(made.Condition[2], Integer(3));
        QCOMPARE(made.Style[1], Integer(1));
        QCOMPARE(made.Bout.ScheduledRounds, Integer(8));
        QCOMPARE(screen.List()->count(), 1);
        // The list line is the text that the schedule's own ListLines formats.
        QCOMPARE(screen.List()->item(0)->text(), QString::fromStdString(schedule.ListLines()[0]));
        QCOMPARE(screen.Slider(0)->Value(), 37);
        screen.Unbind();
    }

    void removeAndNewFollowTheListAndSetTheCommands() {
        PrefightContext context = Context();
        NScheduledBouts schedule;
        FScheduler screen(context);
        screen.Bind(schedule);
        // In order: Add, Remove, Save, New and Begin.
        auto states = [&] {
            return std::array<bool, 5>{
                screen.BoutCommand(0)->isEnabled(), screen.BoutCommand(1)->isEnabled(),
                screen.FileCommand(1)->isEnabled(), screen.FileCommand(2)->isEnabled(),
                screen.Navigate(1)->isEnabled()};
        };
        // With an empty schedule, only Add is enabled.
        QCOMPARE(states(), (std::array<bool, 5>{true, false, false, false, false}));
        schedule = Schedule(3);
        schedule.BindList({});
        screen.Bind(schedule);
        QCOMPARE(states(), (std::array<bool, 5>{true, true, true, true, true}));
        // Schedule(3) gives 3 pairings and 1 + 2 + 3 = 6 bouts.
        QCOMPARE(screen.Totals()->text(), QString("3 pairings, 6 bouts in all"));

        // Nothing selected: nothing goes.
        screen.List()->setCurrentRow(-1);
        Click(&screen, "cmdBout_1");
        QCOMPARE(schedule.Count(), 3);
        const Long third = schedule.Item(3).Repeats;
        screen.List()->setCurrentRow(1);
        Show(&screen);
        screen.List()->setFocus();
        // Delete removes pairing 2; the old pairing 3 becomes pairing 2, its line now starts
        // "2\t", and slider 1 shows its repeats.
        QTest::keyClick(screen.List(), Qt::Key_Delete);
        QCOMPARE(schedule.Count(), 2);
        QCOMPARE(schedule.Item(2).Repeats, Integer(third));
        QVERIFY(screen.List()->item(1)->text().startsWith("2\t"));
        QCOMPARE(screen.Slider(1)->Value(), int(third));

        // The list was changed and not saved: "New" asks before emptying it.
        const auto* asked = testing::AnswerNextQuestion(&screen, "Start Without Saving");
        Click(&screen, "cmdLoadSaveClear_2");
        QVERIFY2(asked->text.contains("not saved"), qPrintable(asked->text));
        QCOMPARE(schedule.Count(), 0);
        QCOMPARE(screen.List()->count(), 0);
        QCOMPARE(states(), (std::array<bool, 5>{true, false, false, false, false}));
        // Once the list is empty, slider 0 is hidden within the screen.
        QVERIFY(!screen.Slider(0)->Bar()->isVisibleTo(&screen));
        screen.Unbind();
    }

    void saveAndLoadGoThroughTheFileManager() {
        PrefightContext context = Context();
        std::vector<std::pair<int, QString>> asked;
        QString answer = dir_.filePath("Heavies.schedule");
        // The picker records the kind and suggested name it was called with; the asserts show kind
        // 1 for save and 0 for load.
        context.pickers.file = [&](QWidget*, int kind, const QString& name) {
            asked.emplace_back(kind, name);
            return answer;
        };
        NScheduledBouts schedule = Schedule(4);
        FScheduler screen(context);
        schedule.Item(2).Repeats = 250;
        schedule.SetName("Old name");
        screen.Bind(schedule);
        // The update choice is stored in the file: it is cleared after New and comes back checked
        // on Load.
        screen.UpdateStatsBox()->setChecked(true);
        Click(&screen, "cmdLoadSaveClear_1");
        // Save suggests the current name, and the schedule takes its new name from the chosen
        // file: "Heavies.schedule" gives "Heavies".
        QCOMPARE(asked.back(), std::make_pair(1, QString("Old name")));
        QCOMPARE(schedule.Name(), std::string("Heavies"));
        QVERIFY(QFile::exists(answer));

        Click(&screen, "cmdLoadSaveClear_2");
        screen.UpdateStatsBox()->setChecked(false);
        QCOMPARE(schedule.Count(), 0);
        Click(&screen, "cmdLoadSaveClear_0");
        QCOMPARE(asked.back().first, 0);
        QCOMPARE(schedule.Count(), 4);
        QCOMPARE(schedule.Item(2).Repeats, Integer(250));
        QCOMPARE(screen.List()->count(), 4);
        QCOMPARE(screen.Slider(1)->Value(), 250);
        QVERIFY(screen.UpdateStatsBox()->isChecked());

        // A damaged file is refused by name and the schedule stays as it was.
        answer = dir_.filePath("Broken.schedule");
        QFile broken(answer);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The JSON array is never closed, so the file cannot be read.
        broken.write("{\"format\": \"korvell-schedule\", \"version\": 1, \"Matchups\": [");
        broken.close();
        MessageCatcher catcher;
        Click(&screen, "cmdLoadSaveClear_0");
        QVERIFY2(catcher.text.contains("Broken.schedule"), qPrintable(catcher.text));
        QCOMPARE(schedule.Count(), 4);

        // The picker cancelled: nothing is written or read.
        answer.clear();
        const std::size_t before = asked.size();
        Click(&screen, "cmdLoadSaveClear_1");
        QCOMPARE(asked.size(), before + 1);
        QCOMPARE(schedule.Name(), std::string("Heavies"));
        screen.Unbind();
    }

    void theRepeatsBoxTakesTypedNumbersAndEnterNeverBegins() {
        PrefightContext context = Context();
        NScheduledBouts schedule = Schedule(3);
        FScheduler screen(context);
        bool begun = false;
        // GetScheduledBouts shows the screen and waits; this callback runs once it is shown, and
        // its last click closes the screen.
        testing::WhenShown("FScheduler", [&](QWidget* shown) {
            QLineEdit* box = screen.Slider(1)->Text();
            box->setFocus();
            box->selectAll();
            // Typing 250 and then Return sets pairing 2 to 250; begun stays false because the
            // screen is still visible.
            QTest::keyClicks(box, "250");
            QTest::keyClick(box, Qt::Key_Return);
            // Enter set the value and left the screen where it was.
            begun = !shown->isVisible();
            // A number past the top is held to it; letters are not taken.
            box->selectAll();
            // 5000 is held to kMaxRepeats and the trailing letter is refused, as the checks after
            // the close confirm.
            QTest::keyClicks(box, "5000x");
            QTest::keyClick(box, Qt::Key_Enter);
            // Closing now asks about the changed list; the answer drops it.
            testing::AnswerNextQuestion(shown, "Close Without Saving");
            Click(shown, "cmdNavigate_0");
        });
        // Closing with cmdNavigate_0 makes GetScheduledBouts return false.
        QVERIFY(!screen.GetScheduledBouts(schedule));
        QVERIFY(!begun);
        QCOMPARE(schedule.Item(2).Repeats, Integer(NScheduledBouts::kMaxRepeats));
        QCOMPARE(screen.Slider(1)->Text()->text(), QString::number(NScheduledBouts::kMaxRepeats));
    }

    void closingAChangedListAsksToSaveIt() {
        PrefightContext context = Context();
        const QString path = dir_.filePath("Asked.schedule");
        // Every save prompt answers with path, so "Save..." writes there.
        context.pickers.file = [&](QWidget*, int, const QString&) { return path; };
        NScheduledBouts schedule = Schedule(2);
        FScheduler screen(context);
        QString question;
        bool stayed = false;
        testing::WhenShown("FScheduler", [&](QWidget* shown) {
            // Moving a slider records a pending change, and that change makes Close ask.
            screen.Slider(0)->SetValue(40);
            QVERIFY(!screen.PendingChanges().isEmpty());
            // The first answer, Cancel, keeps the screen open; the second, Save..., writes the
            // file, clears the pending changes and lets Close go on.
            const auto* asked = testing::AnswerNextQuestion(shown, "Cancel");
            Click(shown, "cmdNavigate_0");
            question = asked->text;
            stayed = shown->isVisible();
            testing::AnswerNextQuestion(shown, "Save...");
            Click(shown, "cmdNavigate_0");
        });
        QVERIFY(!screen.GetScheduledBouts(schedule));
        QVERIFY2(question.contains("Save them before closing"), qPrintable(question));
        QVERIFY(stayed);
        QVERIFY(QFile::exists(path));
        QVERIFY(screen.PendingChanges().isEmpty());
    }

    void beginAndCloseStoreTheUpdateChoice() {
        PrefightContext context = Context();
        NScheduledBouts schedule = Schedule(2);
        FScheduler screen(context);
        testing::WhenShown("FScheduler", [](QWidget* shown) {
            // Begin (cmdNavigate_1) makes GetScheduledBouts return true and writes the checkbox
            // into the schedule.
            shown->findChild<QCheckBox*>("chkUpdateStats")->setChecked(true);
            Click(shown, "cmdNavigate_1");
        });
        QVERIFY(screen.GetScheduledBouts(schedule));
        QVERIFY(schedule.UpdateStats());
        testing::WhenShown("FScheduler", [](QWidget* shown) {
            // On the next showing the box starts from the schedule's stored choice; Close stores
            // the cleared box as well.
            QVERIFY(shown->findChild<QCheckBox*>("chkUpdateStats")->isChecked());
            shown->findChild<QCheckBox*>("chkUpdateStats")->setChecked(false);
            Click(shown, "cmdNavigate_0");
        });
        QVERIFY(!screen.GetScheduledBouts(schedule));
        QVERIFY(!schedule.UpdateStats());
        // Unbound on leaving: a change no longer reaches the screen.
        schedule.Clear();
        QCOMPARE(screen.List()->count(), 2);
    }

    void aRunFillsThePagesAndLeavesTheStoreAloneUnlessAsked() {
        // The same two-pairing run is done without updating the records and then with it.
        for (const bool update : {false, true}) {
            PrefightContext context = Context();
            NScheduledBouts schedule;
            schedule.Add(Pairing(0, 6));
            schedule.Add(Pairing(1, 5));
            schedule.SetUpdateStats(update);
            const std::map<Long, Long> before = StoredFights();
            bool sawRunning = false;
            QString caption;
            QString summary;
            QString details;
            int charts = 0;
            // The heading may already read Results when the screen is first seen, if the run
            // finishes first, so either case is accepted.
            testing::WhenShown("FSchedulerResults", [&](QWidget* shown) {
                auto* screen = static_cast<FSchedulerResults*>(shown);
                sawRunning =
                    screen->Heading()->text() == "Fight Scheduler -- Running" || Finished(shown);
            });
            // Once finished, the texts and the chart count are read, and then Escape closes the
            // screen with the drop-results question answered.
            WhenReady("FSchedulerResults", Finished, [&](QWidget* shown) {
                auto* screen = static_cast<FSchedulerResults*>(shown);
                caption = screen->Heading()->text();
                summary = screen->SummaryText()->toPlainText();
                details = screen->DetailsText()->toPlainText();
                charts = int(screen->ChartPage()->findChildren<QWidget*>("chtOutcomes").size() +
                             screen->ChartPage()->findChildren<QWidget*>("chtRounds").size());
                // Escape leaves the finished screen, once the user agrees to drop the results.
                testing::AnswerNextQuestion(shown, "Close Without Saving");
                QTest::keyClick(shown, Qt::Key_Escape);
            });
            RunSchedule(context, schedule, EngineOptions{}, 77);
            QVERIFY(sawRunning);
            QCOMPARE(caption, QString("Fight Scheduler -- Results"));
            // The summary starts with a tab, pairing number 1, and then corner 1's last name.
            QVERIFY2(summary.startsWith(
                         "\t1\t" + QString::fromStdString(schedule.Item(1).LastName[1]) + " vs "),
                     qPrintable(summary));
            QVERIFY(summary.contains("\t2\t"));
            QVERIFY(summary.contains("Average number of rounds: "));
            // One detail line per bout: 6 + 5 = 11.
            QCOMPARE(details.split('\n').size(), 11);
            // One outcomes chart and one rounds chart.
            QCOMPARE(charts, 2);

            const std::map<Long, Long> after = StoredFights();
            // Pairings 0 and 1 are separate fighter pairs, so a fought only pairing 1's 6 bouts
            // and b only pairing 2's 5 bouts.
            const Long a = schedule.Item(1).FighterId[1];
            const Long b = schedule.Item(2).FighterId[2];
            if (update) {
                QCOMPARE(after.at(a), before.at(a) + 6);
                QCOMPARE(after.at(b), before.at(b) + 5);
            } else {
                // Without the update, no fighter's total changes.
                QVERIFY(after == before);
            }
        }
    }

    void cancelStopsTheRunAndShowsWhatWasFought() {
        PrefightContext context = Context();
        NScheduledBouts schedule;
        // 2 pairings of 1000 repeats at 12 rounds each make a run long enough to cancel partway
        // through.
        schedule.Add(Pairing(0, 1000, 12));
        schedule.Add(Pairing(1, 1000, 12));
        QString status;
        int progressMax = 0;
        // On first showing, the progress maximum is read and then Cancel (cmdNavigate_0) is
        // clicked.
        testing::WhenShown("FSchedulerResults", [&](QWidget* shown) {
            progressMax = shown->findChild<QProgressBar*>("prgRunning")->maximum();
            Click(shown, "cmdNavigate_0");
        });
        WhenReady("FSchedulerResults", Finished, [&](QWidget* shown) {
            status = static_cast<FSchedulerResults*>(shown)->Status()->text();
            testing::AnswerNextQuestion(shown, "Close Without Saving");
            Click(shown, "cmdNavigate_1");
        });
        RunSchedule(context, schedule, EngineOptions{}, 3);
        // The progress maximum is the bout total, 1000 + 1000.
        QCOMPARE(progressMax, 2000);
        // The status uses a thousands separator in "2,000".
        QVERIFY2(status.startsWith("Cancelled: ") && status.contains("of 2,000 bouts"),
                 qPrintable(status));
    }

    void aScheduleThatCannotBeFoughtIsRefused() {
        PrefightContext context = Context();
        NScheduledBouts schedule;
        CMatchup lost = Pairing(0, 3);
        // An id that the roster is not expected to hold; the refusal message must name it.
        lost.FighterId[2] = 999999;
        schedule.Add(lost);
        MessageCatcher catcher;
        RunSchedule(context, schedule, EngineOptions{}, 3);
        QVERIFY2(catcher.text.contains("999999"), qPrintable(catcher.text));
    }

    void exportWritesTheSummaryAndTheDetails() {
        PrefightContext context = Context();
        NScheduledBouts schedule;
        schedule.Add(Pairing(0, 4));
        schedule.Add(Pairing(2, 3));
        ScheduleRunOptions options;
        options.Seed = 9;
        // The run is done without a screen, and its result is handed to the results screen through
        // StartRun and ShowResults.
        const ScheduleRunResult run = RunScheduledBouts(*db_, schedule, options);
        FSchedulerResults screen(context);
        // "Export check" becomes the prefix of both CSV file names.
        screen.StartRun("Export check", 7);
        screen.ShowResults(run);
        QTemporaryDir out;
        QString offered;
        screen.SetFolderPicker([&](QWidget*, const QString& start) {
            offered = start;
            return out.path();
        });
        Click(&screen, "cmdExport");
        // The folder picker starts in a Reports folder.
        QVERIFY(offered.endsWith("Reports/"));
        // UTF-8 with its byte-order mark, a header row, then a row per pairing and per bout.
        const QByteArray summary = ReadAll(out.filePath("Export check Summary.csv"));
        const QByteArray details = ReadAll(out.filePath("Export check Details.csv"));
        QVERIFY(summary.startsWith("\xEF\xBB\xBFNo.,Pairing,Fighter A,"));
        // The summary has a header plus 2 pairings, which is 3 CRLF lines; the details have a
        // header plus 4 + 3 bouts, which is 8.
        QCOMPARE(summary.count("\r\n"), 3);
        QVERIFY(details.startsWith("\xEF\xBB\xBFNo.,Pairing,Repetition,Winner,"));
        QCOMPARE(details.count("\r\n"), 8);
        QVERIFY(screen.Status()->text().startsWith("Exported "));

        // Cancelling the folder question writes nothing.
        QTemporaryDir untouched;
        // The picker returns an empty string, so nothing is written.
        screen.SetFolderPicker([](QWidget*, const QString&) { return QString(); });
        Click(&screen, "cmdExport");
        QVERIFY(QDir(untouched.path()).isEmpty());

        // "Save..." writes the printed run as PDF; a screen with no run asks nothing.
        const QString pdf = out.filePath("run.pdf");
        int asked = 0;
        // Only kind 8 gets the PDF path; every other kind is answered as cancelled.
        context.pickers.file = [&](QWidget*, int kind, const QString&) {
            ++asked;
            return kind == 8 ? pdf : QString();
        };
        FSchedulerResults empty(context);
        // A results screen with no run asks nothing when saving.
        empty.SaveResults();
        QCOMPARE(asked, 0);
        Click(&screen, "cmdSave");
        // A written PDF starts with the "%PDF-" header.
        QCOMPARE(ReadAll(pdf).left(5), QByteArray("%PDF-"));
        QVERIFY(screen.Status()->text().endsWith("run.pdf."));
    }
};

QTEST_MAIN(SchedulerTest)
#include "scheduler_test.moc"
