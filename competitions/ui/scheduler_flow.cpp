#include "competitions/ui/scheduler_flow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <memory>
#include <thread>

#include "competitions/card_bouts.h"
#include "competitions/scheduler.h"
#include "competitions/ui/scheduler_screens.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/random_source.h"
#include "outside/scheduled_bouts.h"
#include "shell/form_helpers.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

Long ScheduledBouts(const NScheduledBouts& schedule) {
    Long bouts = 0;
    for (int p = 1; p <= schedule.Count(); ++p) bouts += schedule.Item(p).Repeats;
    return bouts;
}

// Fights the schedule off the screen's thread, so the screen keeps painting and answering
// "Cancel" while every core fights. The worker opens a connection of its own to the store: the
// screen's connection is never used from two threads, and the records the run writes back go
// through that one connection in bout order. Returns the run, or throws what the run threw.
ScheduleRunResult FightOffScreen(PrefightContext& context, const NScheduledBouts& schedule,
                                 ScheduleRunOptions options, FSchedulerResults& screen) {
    // One progress report waits to be shown at a time; the ones in between would only be
    // painted over.
    auto waiting = std::make_shared<std::atomic<bool>>(false);
    options.Progress = [&screen, waiting](Long done, Long scheduled) {
        if (waiting->exchange(true)) return;
        QMetaObject::invokeMethod(
            &screen,
            [&screen, waiting, done, scheduled] {
                waiting->store(false);
                screen.ShowProgress(done, scheduled);
            },
            Qt::QueuedConnection);
    };
    options.Cancel = &screen.CancelFlag();
    const std::string storeFile = context.db.File().string();
    const std::string roster = context.env.ResourcesPath() + "roster";

    ScheduleRunResult run;
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            Database db(storeFile, roster);
            run = RunScheduledBouts(db, schedule, options);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return run;
}

}  // namespace

void RunSchedule(PrefightContext& context, NScheduledBouts& schedule, const EngineOptions& engine,
                 std::uint64_t seed) {
    FSchedulerResults results(context);
    results.StartRun(Text(schedule.Name()), ScheduledBouts(schedule));
    context.stage.Adopt(&results);
    results.show();
    results.raise();
    // Closing the program while the batch runs stops it after the bouts in the ring.
    const QMetaObject::Connection quitting = QObject::connect(
        &context.stage, &FBlackBG::QuitRequested, &results, &FSchedulerResults::RequestCancel);
    context.stage.AddCloseCheck(&results, [&results] {
        return results.Navigate(0)->isVisible() ? QStringLiteral("The scheduled bouts are running.")
                                                : QString();
    });

    ScheduleRunOptions options;
    options.Seed = seed != 0 ? seed : SeededRandom::FreshSeed();
    options.Options = engine;
    options.Texts = context.texts;
    options.Titles = NTitles(context.db).All();
    options.ProgramFolder = context.env.AppPath();
    ScheduleRunResult run;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        run = FightOffScreen(context, schedule, options, results);
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        QObject::disconnect(quitting);
        results.hide();
        QMessageBox box(QMessageBox::Warning, "Korvell 2001",
                        QStringLiteral("The schedule cannot be fought as it stands: %1.")
                            .arg(QString::fromUtf8(error.what())),
                        QMessageBox::Ok, &context.stage);
        box.exec();
        return;
    }
    QApplication::restoreOverrideCursor();
    QObject::disconnect(quitting);
    results.ShowResults(run);
    QApplication::beep();
    if (!context.stage.Quitting()) results.RunModal(context.stage);
}

void OpenScheduler(ProgramServices& services, FSwitchboard& menu) {
    PrefightContext context =
        StandardPrefightContext(services.db, services.env, services.stage, kSchedulerMode);
    const EngineOptions options = menu.EngineOptionsForBouts();
    QPointer<QWidget> focus = QApplication::focusWidget();
    menu.hide();
    {
        // The schedule, its repeats and the update choice last while the scheduler is open.
        NScheduledBouts schedule;
        FScheduler screen(context);
        while (screen.GetScheduledBouts(schedule) && !services.stage.Quitting()) {
            RunSchedule(context, schedule, options);
            if (services.stage.Quitting()) break;
        }
    }
    menu.show();
    menu.setEnabled(true);
    menu.raise();
    if (focus) focus->setFocus();
}

void RegisterSchedulerFlows(FSwitchboard& menu, ProgramServices& services) {
    menu.SetFlow(FSwitchboard::kScheduler, [&services, &menu] { OpenScheduler(services, menu); });
}

// --- screenshots -------------------------------------------------------------------------------

namespace {

// Twenty-five pairings from the roster, each division's fighters paired off in turn, with
// repeat counts of every size.
NScheduledBouts SampleSchedule(Database& db) {
    NScheduledBouts schedule;
    std::map<int, std::vector<CFighter>> divisions;
    for (const CFighter& f : NFighters(db).All()) {
        if (f.CareerStatus == 0) divisions[f.Division].push_back(f);
    }
    const std::array<Integer, 4> rounds = {12, 10, 8, 6};
    const std::array<Integer, 7> repeats = {100, 250, 50, 1000, 10, 500, 75};
    for (std::size_t step = 0; schedule.Count() < 25 && step < 8; ++step) {
        for (auto& [division, fighters] : divisions) {
            if (schedule.Count() >= 25) break;
            if (fighters.size() < 2 * step + 2) continue;
            const auto n = std::size_t(schedule.Count());
            CMatchup m = MakeCardMatchup(db, fighters[2 * step], fighters[2 * step + 1],
                                         rounds[n % rounds.size()]);
            m.Bout.BoutKind = static_cast<Integer>(BoutKindCode::Scheduler);
            m.Repeats = repeats[n % repeats.size()];
            schedule.Add(m);
        }
    }
    schedule.SetName("Title Contenders");
    return schedule;
}

}  // namespace

bool SchedulerScreenshots(ProgramServices& services, const QString& dir) {
    // The run writes nothing with the box unticked, yet it reads the store as it stands: a
    // scratch copy of the seed roster keeps the pictures the same whoever takes them.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    Database db(scratch.filePath("Korvell.db").toStdString(),
                services.env.ResourcesPath() + "roster");
    PrefightContext context =
        StandardPrefightContext(db, services.env, services.stage, kSchedulerMode);
    bool ok = true;
    auto shoot = [&](QWidget* screen, const QString& name) {
        services.stage.Adopt(screen);
        screen->show();
        screen->raise();
        ok &= SaveScreenshot(screen, dir, name);
        screen->hide();
    };
    NScheduledBouts schedule = SampleSchedule(db);
    {
        FScheduler screen(context);
        screen.Bind(schedule);
        services.stage.Adopt(&screen);
        screen.show();
        screen.ScrollTo(3);
        screen.List()->setCurrentRow(5);
        shoot(&screen, "FScheduler");
        // A repeat changed and not saved: Close asks first.
        screen.Slider(2)->SetValue(screen.Slider(2)->Value() + 10);
        services.stage.Adopt(&screen);
        screen.show();
        ok &= SaveQuestionScreenshot(&screen, screen.Navigate(0), dir, "FScheduler-CloseQuestion");
        screen.hide();
        screen.Unbind();
    }
    // The results of the first five pairings, fewer times each, so the pictures come quickly.
    NScheduledBouts batch;
    for (int p = 1; p <= 5; ++p) {
        CMatchup m = schedule.Item(p);
        m.Repeats = Integer(40 + 20 * p);
        batch.Add(m);
    }
    batch.SetName(schedule.Name());
    ScheduleRunOptions options;
    options.Seed = 2001;
    options.Texts = context.texts;
    options.Titles = NTitles(db).All();
    const ScheduleRunResult run = RunScheduledBouts(db, batch, options);
    {
        FSchedulerResults results(context);
        results.StartRun(Text(batch.Name()), ScheduledBouts(batch));
        results.ShowResults(run);
        shoot(&results, "FSchedulerResults-Summary");
        // Each page fades in; its picture is taken once it is all there.
        const auto turnTo = [&results](int page) {
            results.SelectPage(page);
            QElapsedTimer fading;
            fading.start();
            while (fading.elapsed() < 300) QApplication::processEvents();
        };
        turnTo(FSchedulerResults::kDetailsPage);
        shoot(&results, "FSchedulerResults-Details");
        turnTo(FSchedulerResults::kChartPage);
        shoot(&results, "FSchedulerResults-Chart");
        // The second chart, further down the page.
        if (auto* area = results.findChild<QScrollArea*>("scrChart")) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
        shoot(&results, "FSchedulerResults-Chart-Rounds");
    }
    return ok;
}

}  // namespace korvell::ui
