// The records menu in the program: the main menu's "Records" command and its screenshots.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/lookup_tables.h"
#include "records/roster_pack.h"
#include "records/ui/fighter_editor.h"
#include "records/ui/official_editors.h"
#include "records/ui/rankings_screen.h"
#include "records/ui/record_switchboard.h"
#include "records/ui/roster_pack_screens.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

// Builds the records menu, gives each of its commands the flow that runs its screen, and runs the
// menu modally until it finishes. Every lambda captures `services` by reference, and the menu and
// its flows live only in this frame, so nothing outlives the call.
void OpenRecords(ProgramServices& services) {
    FRecordSwitchboard menu;
    services.stage.Adopt(&menu);
    menu.SetFlow(FRecordSwitchboard::kFighters,
                 [&services] { RunFighterEditor(services.stage, services.db, services.env); });
    // The commands of the other editors and the kinds of record they open.
    constexpr std::array<std::pair<int, int>, 7> kEditors = {{
        {FRecordSwitchboard::kGroups, kGroupRecords},
        {FRecordSwitchboard::kCornerMen, kCornermanRecords},
        {FRecordSwitchboard::kReferees, kRefereeRecords},
        {FRecordSwitchboard::kJudges, kJudgeRecords},
        {FRecordSwitchboard::kAnnouncers, kAnnouncerRecords},
        {FRecordSwitchboard::kLocations, kLocationRecords},
        {FRecordSwitchboard::kTitles, kTitleRecords},
    }};
    // `kind` is copied into each lambda, so every command keeps its own record kind. For example,
    // kReferees opens RunRecordEditor with kRefereeRecords. Judges and Announcers go through the
    // same editor.
    for (const auto& editor : kEditors) {
        const int kind = editor.second;
        menu.SetFlow(editor.first, [&services, kind] {
            RunRecordEditor(services.stage, services.db, services.env, kind);
        });
    }
    menu.SetFlow(FRecordSwitchboard::kRankings,
                 [&services] { RunRankings(services.stage, services.db, services.env); });
    menu.SetFlow(FRecordSwitchboard::kImport,
                 [&services] { RunRosterImport(services.stage, services.db, services.env); });
    menu.SetFlow(FRecordSwitchboard::kExport,
                 [&services] { RunRosterExport(services.stage, services.db, services.env); });
    // Focus is set before RunModal, so the keyboard starts on Fighters when the menu appears.
    menu.CommandButton(FRecordSwitchboard::kFighters)->setFocus(Qt::TabFocusReason);
    menu.RunModal(services.stage);
}

}  // namespace

// Only the main menu's Records command is hooked. The lambda holds `services` by reference, so
// `services` must outlive `menu`.
void RegisterRecordFlows(FSwitchboard& menu, ProgramServices& services) {
    menu.SetFlow(FSwitchboard::kRecords, [&services] { OpenRecords(services); });
}

// Returns false when the scratch directory cannot be made or the scratch store has no fighters.
// Otherwise it returns whether every SaveScreenshot call succeeded; a failed shot does not stop
// the later ones.
bool RecordScreenshots(ProgramServices& services, const QString& dir) {
    // The editor works on a scratch store, so the pictures never touch the user's roster.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    // `db` is declared after `scratch`, so it is destroyed first, before the temporary directory
    // and its store file are removed.
    Database db(scratch.filePath("Korvell.db").toStdString(),
                services.env.ResourcesPath() + "roster");
    bool ok = true;
    // The screen is shown and raised before the grab, so the picture has it on top. `ok &=` keeps
    // any earlier failure.
    auto shoot = [&](QWidget* screen, const QString& name) {
        services.stage.Adopt(screen);
        screen->show();
        screen->raise();
        ok &= SaveScreenshot(screen, dir, name);
    };
    {
        // Empty flows are still non-empty std::function objects, so SetFlow enables every command.
        // The constructor already enables Close, so the picture shows all twelve commands enabled
        // without any of them doing anything.
        FRecordSwitchboard menu;
        for (int command : {FRecordSwitchboard::kFighters, FRecordSwitchboard::kGroups,
                            FRecordSwitchboard::kCornerMen, FRecordSwitchboard::kReferees,
                            FRecordSwitchboard::kJudges, FRecordSwitchboard::kAnnouncers,
                            FRecordSwitchboard::kLocations, FRecordSwitchboard::kTitles,
                            FRecordSwitchboard::kRankings, FRecordSwitchboard::kImport,
                            FRecordSwitchboard::kExport}) {
            menu.SetFlow(command, [] {});
        }
        shoot(&menu, "FRecordSwitchboard");
        menu.hide();
    }
    // The fighter with the longest career, with a few bouts of history against men of his
    // division (the seed roster has none).
    NFighters fighters(db);
    std::vector<CFighter> all = fighters.All();
    if (all.empty()) return false;
    // max_element returns the first of several fighters tied on TotalFights. `all` was checked
    // non-empty, so dereferencing is valid.
    const CFighter busiest = *std::max_element(
        all.begin(), all.end(),
        [](const CFighter& a, const CFighter& b) { return a.TotalFights() < b.TotalFights(); });
    const std::array<const char*, 5> decisions = {"Unanimous Decision", "Knockout",
                                                  "Split Decision", "Technical Knockout",
                                                  "Unanimous Decision"};
    // `bout` counts the entries added. It stops at 5, the size of `decisions`, so
    // `decisions[bout]` stays in range.
    int bout = 0;
    for (const CFighter& f : all) {
        // Skips fighters in other divisions, the busiest fighter himself, and everyone once five
        // entries exist.
        if (f.Division != busiest.Division || f.FighterId == busiest.FighterId || bout == 5) {
            continue;
        }
        CHistoryEntry line;
        line.FighterId = busiest.FighterId;
        line.Division = DivisionName(busiest.Division, false);
        // Dates spread over the year, e.g. bout 0 falls on 2000-03-10 and bout 4 on 2000-11-14.
        line.FightDate = Date{2000, 3 + 2 * bout, 10 + bout};
        line.Opponent = f.DisplayName(0);
        // Only the third entry (bout 2) is a loss.
        line.WonLostDraw = bout == 2 ? "L" : "W";
        line.Decision = decisions[std::size_t(bout)];
        line.ScheduledRounds = bout < 3 ? 10 : 12;
        // Odd bouts end early and the rest go the distance. Bout 1 is scheduled for 10 and ends in
        // round 5; bout 3 is scheduled for 12 and ends in round 7, matching their Knockout and
        // Technical Knockout decisions.
        line.LastRound = bout % 2 == 1 ? Integer(4 + bout) : line.ScheduledRounds;
        line.Notes = bout == 1 ? "Two knockdowns in the fifth" : "";
        fighters.AddHistory(line);
        ++bout;
    }
    FRecords1 editor(db, services.env);
    editor.SetTransitionTime(0);
    editor.Open();
    // The group combo stores group ids as item data. findData gives -1 when the id is absent, and
    // then the group choice is left as it is.
    const int group = editor.findChild<QComboBox*>("cboGroups")
                          ->findData(QVariant::fromValue<qlonglong>(busiest.GroupId));
    if (group >= 0) editor.SelectGroup(group);
    editor.SelectDivision(busiest.Division);
    // Rows carry the fighter id under Qt::UserRole. The loop has no break, so the last matching
    // row wins; with no match the current row is unchanged.
    for (int row = 0; row < editor.List()->count(); ++row) {
        if (editor.List()->item(row)->data(Qt::UserRole).toLongLong() == busiest.FighterId) {
            editor.List()->setCurrentRow(row);
        }
    }
    shoot(&editor, "FRecords1");
    editor.SelectPane(1);
    shoot(&editor, "FRecords1-Stats");
    editor.SelectPane(0);
    // Moves two spinners by one in opposite directions, so the third picture shows the editor
    // after an edit.
    editor.Spinner(2)->SetValue(editor.Spinner(2)->Value() + 1);
    editor.Spinner(9)->SetValue(editor.Spinner(9)->Value() - 1);
    shoot(&editor, "FRecords1-Changed");
    editor.hide();
    for (int kind : {kRefereeRecords, kLocationRecords, kCornermanRecords}) {
        FRecords2 officials(db, services.env, kind);
        officials.Open();
        // Two entries picked on the list, the pane showing the first.
        if (officials.List()->count() > 2) officials.List()->item(2)->setSelected(true);
        const QString name = kind == kRefereeRecords    ? "FRecords2-Referees"
                             : kind == kLocationRecords ? "FRecords2-Locations"
                                                        : "FRecords2-CornerMen";
        shoot(&officials, name);
        officials.hide();
    }
    {
        FRecords3 titles(db, services.env, kTitleRecords);
        titles.Open();
        shoot(&titles, "FRecords3-Titles");
        titles.hide();
    }
    {
        FRankings rankings(db, services.env);
        rankings.Open();
        // The first group's heavyweights, with their champion.
        rankings.SelectDivision(0);
        shoot(&rankings, "FRankings");
        rankings.hide();
    }
    {
        // The last group's fighters as a pack, the summary of importing it back with one of
        // them renamed: one to add, the rest already stored.
        const auto groups = NGroups(db).All();
        // The export screen counts over the scratch store through CountFighters, and the last
        // group is preselected so the count label shows that group.
        FRosterExport exporter(NGroups(db).FillList(), CountFighters(db));
        exporter.SelectGroup(groups.back().Id);
        shoot(&exporter, "FRosterExport");
        exporter.hide();
        RosterPack pack = ExportRosterPack(db, services.env, {groups.back().Id}, {});
        // `{false, true}` are the options the import screen's dry run passes with replace off. The
        // summary is therefore computed without writing the pack back.
        if (!pack.Fighters.empty()) pack.Fighters.front().Fighter.LastName += "-Vale";
        FRosterImport importer;
        importer.SetFile(Text(groups.back().Name + ".json"));
        importer.SetSummary(
            Text(SummaryText(ImportRosterPack(db, services.env, pack, {false, true}))), true);
        shoot(&importer, "FRosterImport");
        importer.hide();
    }
    return ok;
}

// Fills a scratch store up to `count` fighters, all in the first group. It then times opening the
// fighter editor and switching through every division, prints the figures and returns 0. It
// returns 1 if the scratch directory cannot be made or the seed store has no fighters or no
// groups.
int RecordsTiming(const std::string& resourcesFolder, int count) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    Environment env(scratch.path().toStdString() + "/", resourcesFolder);
    Database db(scratch.filePath("Korvell.db").toStdString(), resourcesFolder + "roster");
    NFighters fighters(db);
    const std::vector<CFighter> roster = fighters.All();
    const std::vector<CGroup> groups = NGroups(db).All();
    if (roster.empty() || groups.empty()) return 1;
    // The whole store in the first group, spread evenly over the divisions: one transaction.
    db.Batch(true, [&] {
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

    QElapsedTimer clock;
    clock.start();
    FRecords1 editor(db, env);
    editor.SetTransitionTime(0);
    editor.Open();
    editor.show();
    // processEvents lets the editor lay out and paint before the clock is read, so the time
    // includes the first redraw.
    QApplication::processEvents();
    const qint64 opening = clock.elapsed();
    qint64 slowest = 0;
    qint64 all = 0;
    // Shows divisions 1 to kDivisionCount-1 and then 0, each once. The average divides by
    // kDivisionCount, the number of switches.
    for (int d = 1; d <= kDivisionCount; ++d) {
        clock.restart();
        editor.SelectDivision(d % kDivisionCount);
        QApplication::processEvents();
        const qint64 took = clock.elapsed();
        slowest = std::max(slowest, took);
        all += took;
    }
    // The per-tab fighter count is read after the loop, so it is division 0's list.
    std::printf(
        "records editor over %zu fighters: opened in %lld ms; a division tab (%d fighters) "
        "shown in %lld ms at most, %lld ms on average\n",
        fighters.Count(), static_cast<long long>(opening), editor.List()->count(),
        static_cast<long long>(slowest), static_cast<long long>(all / kDivisionCount));
    return 0;
}

}  // namespace korvell::ui
