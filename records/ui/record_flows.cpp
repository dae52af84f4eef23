// The records menu in the program: the main menu's "Records" command and its screenshots.

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "records/ui/fighter_editor.h"
#include "records/ui/record_switchboard.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

void OpenRecords(ProgramServices& services) {
    FRecordSwitchboard menu;
    services.stage.Adopt(&menu);
    menu.SetFlow(FRecordSwitchboard::kFighters,
                 [&services] { RunFighterEditor(services.stage, services.db, services.env); });
    menu.CommandButton(FRecordSwitchboard::kFighters)->setFocus(Qt::TabFocusReason);
    menu.RunModal(services.stage);
}

}  // namespace

void RegisterRecordFlows(FSwitchboard& menu, ProgramServices& services) {
    menu.SetFlow(FSwitchboard::kRecords, [&services] { OpenRecords(services); });
}

bool RecordScreenshots(ProgramServices& services, const QString& dir) {
    // The editor works on a scratch store, so the pictures never touch the user's roster.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    Database db(scratch.filePath("Korvell.db").toStdString(),
                services.env.ResourcesPath() + "roster");
    bool ok = true;
    auto shoot = [&](QWidget* screen, const QString& name) {
        services.stage.Adopt(screen);
        screen->show();
        screen->raise();
        ok &= SaveScreenshot(screen, dir, name);
    };
    {
        FRecordSwitchboard menu;
        menu.SetFlow(FRecordSwitchboard::kFighters, [] {});
        shoot(&menu, "FRecordSwitchboard");
        menu.hide();
    }
    FRecords1 editor(db, services.env);
    editor.SetTransitionTime(0);
    editor.Open();
    // A division with a busy career to show: the fighter with the most bouts.
    Long busiest = 0;
    Long most = -1;
    int division = 0;
    Long group = 0;
    NFighters fighters(db);
    for (const CFighter& f : fighters.All()) {
        const Long lines =
            Long(fighters.HistoryRecords(f.FighterId).size()) * 1000 + f.TotalFights();
        if (lines > most) {
            most = lines;
            busiest = f.FighterId;
            division = f.Division;
            group = f.GroupId;
        }
    }
    (void)group;
    editor.SelectDivision(division);
    for (int row = 0; row < editor.List()->count(); ++row) {
        if (editor.List()->item(row)->data(Qt::UserRole).toLongLong() == busiest) {
            editor.List()->setCurrentRow(row);
        }
    }
    shoot(&editor, "FRecords1");
    editor.SelectPane(1);
    shoot(&editor, "FRecords1-Stats");
    editor.SelectPane(0);
    editor.Spinner(2)->SetValue(editor.Spinner(2)->Value() + 1);
    editor.Spinner(9)->SetValue(editor.Spinner(9)->Value() - 1);
    shoot(&editor, "FRecords1-Changed");
    editor.hide();
    return ok;
}

int RecordsTiming(const std::string& resourcesFolder, int count) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    Environment env(scratch.path().toStdString() + "/", resourcesFolder);
    Database db(scratch.filePath("Korvell.db").toStdString(), resourcesFolder + "roster");
    NFighters fighters(db);
    const std::vector<CFighter> roster = fighters.All();
    const std::vector<CGroup> groups = NGroups(db).All();
    if (roster.empty() || groups.empty()) return 1;
    // The whole store in the first group, spread evenly over the divisions.
    db.Batch(false, [&] {
        int made = 0;
        for (CFighter& f : fighters.All()) {
            f.GroupId = groups.front().Id;
            f.Division = Integer(made % kDivisionCount);
            fighters.Update(f, false);
            ++made;
        }
        for (; made < count; ++made) {
            CFighter f = roster[std::size_t(made) % roster.size()];
            f.GroupId = groups.front().Id;
            f.Division = Integer(made % kDivisionCount);
            f.LastName += " " + std::to_string(made);
            fighters.Add(f, false);
        }
    });
    db.Batch(true, [] {});

    QElapsedTimer clock;
    clock.start();
    FRecords1 editor(db, env);
    editor.SetTransitionTime(0);
    editor.Open();
    editor.show();
    QApplication::processEvents();
    const qint64 opening = clock.elapsed();
    qint64 slowest = 0;
    qint64 all = 0;
    for (int d = 1; d <= kDivisionCount; ++d) {
        clock.restart();
        editor.SelectDivision(d % kDivisionCount);
        QApplication::processEvents();
        const qint64 took = clock.elapsed();
        slowest = std::max(slowest, took);
        all += took;
    }
    std::printf(
        "records editor over %zu fighters: opened in %lld ms; a division tab (%d fighters) "
        "shown in %lld ms at most, %lld ms on average\n",
        fighters.Count(), static_cast<long long>(opening), editor.List()->count(),
        static_cast<long long>(slowest), static_cast<long long>(all / kDivisionCount));
    return 0;
}

}  // namespace korvell::ui
