/*
 * Runs shown bouts from the main menu and from attract mode. Both RunSingleFight and RunDemo start
 * a CBout from the stored single-bout rules. The menu path lets the pre-fight screens set up the
 * fighters. The demo draws two fighters itself, corners them with CornerFighter and prepares them
 * with PrepareFighters. Both paths end in FightDisplayedBout, which builds the ring and a
 * BoutContext around the shared fighters and bout, and the menu stays hidden for the whole run.
 */
#include "screens/ring/single_fight.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <map>

#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "outside/bout_officials.h"
#include "outside/collections.h"
#include "outside/environment.h"
#include "outside/random_source.h"
#include "outside/string_table.h"
#include "screens/prefight/prefight_flow.h"
#include "screens/ring/ring_screen.h"
#include "shell/program_flows.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

CCombatant CornerFighter(Database& db, const CFighter& fighter) {
    CCombatant combatant;
    combatant.Fighter = fighter;
    const NCornermen cornermen(db);
    combatant.Trainer = cornermen.Item(fighter.TrainerId);
    combatant.CutMan = cornermen.Item(fighter.CutManId);
    // A Style of 2 is replaced by the one the control factors pick: 0 when CFvsBoxer is at least
    // CFvsSlugger, so a tie goes to 0, otherwise 1. The stored fighter passed in is not changed.
    if (combatant.Fighter.Style == 2) {
        combatant.Fighter.Style = fighter.CFvsBoxer >= fighter.CFvsSlugger ? 0 : 1;
    }
    return combatant;
}

void SingleBoutRules(Database& db, CBout& bout) {
    bout.LoadDefaults(db, static_cast<Integer>(BoutKindCode::Single));
    FillMissingOfficials(db, bout);
}

void PrepareFighters(FighterPair& fighters, const CBout& bout, RandomSource& random) {
    // Fighter 1 prepares against a copy of fighter 2 taken before any preparing. Fighter 2 then
    // prepares against fighter 1 as already prepared, so swapping the two calls changes what each
    // one sees.
    const CCombatant opponent1 = fighters[2];
    fighters[1].Prepare(opponent1, bout, true, random);
    fighters[2].Prepare(fighters[1], bout, true, random);
}

BoutOutcome FightDisplayedBout(ProgramServices& services, const EngineOptions& options,
                               FighterPair& fighters, CBout& bout,
                               const BoutPresentation& presentation) {
    StringTable texts;
    try {
        // Without the commentary no bout is fought: the error is shown over the stage, a default
        // outcome is returned, and fighters and bout are left untouched.
        texts = StringTable::LoadFolder(services.env.CommentaryFolder());
    } catch (const std::exception& error) {
        QMessageBox::critical(&services.stage, QStringLiteral("Korvell 2001"),
                              QString::fromStdString(error.what()));
        return {};
    }
    SeededRandom random(presentation.seed != 0 ? presentation.seed : SeededRandom::FreshSeed());
    FRing ring(services);
    if (presentation.attract) {
        ring.SetKeepPacing(false);
        ring.SetScrollSpeed(presentation.scrollSpeed);
        // Auto-scroll is toggled only when it is off, so attract mode always runs with it on.
        if (!ring.AutoScroll()) ring.ToggleAutoScroll();
        ring.SetAutopilot(presentation.autopilotMs);
    }
    bout.NoDisplay = false;
    BoutContext context(fighters, bout, random, ring, options, services.env.AppPath());
    context.UseStringTable(texts);
    context.Titles = NTitles(services.db).All();
    // The ring reads the context only while RunFight runs; it is detached before the local context
    // is destroyed at return.
    ring.Attach(&context);
    RunFight(context);
    ring.Attach(nullptr);
    return OutcomeOf(context);
}

void RunSingleFight(ProgramServices& services, FSwitchboard& menu) {
    FighterPair fighters;
    // The set-up screens start from the stored single-bout rules and a full set of officials.
    CBout bout;
    SingleBoutRules(services.db, bout);
    // The QPointer becomes null if the focused widget is destroyed during the bout, so focus is
    // restored only to a widget that still exists.
    QPointer<QWidget> focus = QApplication::focusWidget();
    menu.hide();
    if (RunPrefightScreens(services, fighters, bout)) {
        FightDisplayedBout(services, menu.EngineOptionsForBouts(), fighters, bout);
    }
    menu.show();
    menu.setEnabled(true);
    menu.raise();
    if (focus) focus->setFocus();
}

bool RunDemo(ProgramServices& services, FSwitchboard* menu, int scrollSpeed) {
    SeededRandom random(SeededRandom::FreshSeed());
    // Two active fighters of one division of the first group, the division drawn at random.
    const auto groups = NGroups(services.db).All();
    const Long group = groups.empty() ? 0 : groups.front().Id;
    std::map<int, std::vector<CFighter>> divisions;
    for (const CFighter& f : NFighters(services.db).Fighters(group, -1)) {
        if (f.CareerStatus == 0) divisions[f.Division].push_back(f);
    }
    std::vector<const std::vector<CFighter>*> choices;
    for (const auto& [division, fighters] : divisions) {
        if (fighters.size() >= 2) choices.push_back(&fighters);
    }
    if (choices.empty()) return false;
    const auto& pool = *choices[std::size_t(random.RandomInteger(int(choices.size()), 1) - 1)];
    const int first = random.RandomInteger(int(pool.size()), 1) - 1;
    // The second index is drawn from one value fewer and moved past the first. With four fighters
    // and first 2, a draw of 2 becomes 3, so the two picks differ.
    int second = random.RandomInteger(int(pool.size()) - 1, 1) - 1;
    if (second >= first) ++second;

    FighterPair fighters;
    fighters[1] = CornerFighter(services.db, pool[std::size_t(first)]);
    fighters[2] = CornerFighter(services.db, pool[std::size_t(second)]);
    CBout bout;
    SingleBoutRules(services.db, bout);
    PrepareFighters(fighters, bout, random);

    BoutPresentation presentation;
    presentation.attract = true;
    // The ring gets the speed clamped to 0..100, but the pacing below uses the speed as given: 10
    // gives 400 ms, 5 gives 200 raised to 300, and 100 gives 4000 cut to 2500.
    presentation.scrollSpeed = std::clamp(scrollSpeed, 0, 100);
    // At full speed the screens still show long enough to be drawn, and no longer.
    presentation.autopilotMs = scrollSpeed <= 0 ? 60 : std::clamp(scrollSpeed * 40, 300, 2500);
    if (menu) menu->hide();
    FightDisplayedBout(services, menu ? menu->EngineOptionsForBouts() : EngineOptions{}, fighters,
                       bout, presentation);
    if (menu) {
        menu->show();
        menu->Activate();
        menu->FocusFirstCommand();
    }
    return true;
}

}  // namespace korvell::ui
