/*
 * Registers the settings flow on the main menu and captures reference screenshots of every
 * pre-fight screen, plus the training and settings screens. PrefightScreenshots builds one context
 * with a fixed random seed and sample fighters from the store. It fills each screen through its
 * Load method rather than running it modally, and hands it to Shooter, which puts the screen on
 * the stage, captures it and hides it again. Each screen lives in its own block, so it is
 * destroyed before the next is built. The result tells whether every capture was saved.
 */
#include <QDir>
#include <QListWidget>

#include "competitions/ui/training_screens.h"
#include "outside/collections.h"
#include "screens/prefight/prefight_flow.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"
#include "shell/settings_screen.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

void RegisterPrefightFlows(FSwitchboard& menu, ProgramServices& services) {
    // The settings screen gets a fresh single-bout context each time the menu runs this flow.
    menu.SetFlow(FSwitchboard::kSettings, [&services] {
        PrefightContext context =
            StandardPrefightContext(services.db, services.env, services.stage, kSingleBoutMode);
        FSettings settings(context);
        settings.RunModal(services.stage);
    });
}

namespace {

// Two fighters of one division from the store, the first with a title when any holds one.
FighterPair SampleFighters(Database& db) {
    FighterPair pair;
    const std::vector<CFighter> all = NFighters(db).All();
    // An empty store yields two empty corners. When no other fighter shares the first one's
    // division, corner two stays empty.
    if (all.empty()) return pair;
    auto first =
        std::find_if(all.begin(), all.end(), [](const CFighter& f) { return !f.TitleIds.empty(); });
    if (first == all.end()) first = all.begin();
    pair[1].Fighter = *first;
    for (const CFighter& other : all) {
        if (other.FighterId != first->FighterId && other.Division == first->Division) {
            pair[2].Fighter = other;
            break;
        }
    }
    NCornermen cornermen(db);
    for (int k = 1; k <= 2; ++k) {
        // Cornermen come from each fighter's own trainer and cut man ids.
        pair[k].Trainer = cornermen.Item(pair[k].Fighter.TrainerId);
        pair[k].CutMan = cornermen.Item(pair[k].Fighter.CutManId);
    }
    return pair;
}

// Shots continue after a failure. ok_ turns false on the first failed save and stays false.
class Shooter {
  public:
    Shooter(FBlackBG& stage, const QString& dir) : stage_(stage), dir_(dir) {}
    void Shoot(QWidget* screen, const QString& name) {
        stage_.Adopt(screen);
        screen->show();
        screen->raise();
        ok_ &= SaveScreenshot(screen, dir_, name);
        screen->hide();
    }
    // The question the command asks, over the screen.
    void ShootQuestion(QWidget* screen, QAbstractButton* command, const QString& name) {
        stage_.Adopt(screen);
        screen->show();
        screen->raise();
        ok_ &= SaveQuestionScreenshot(screen, command, dir_, name);
        screen->hide();
    }
    bool Ok() const { return ok_; }

  private:
    FBlackBG& stage_;
    QString dir_;
    bool ok_ = true;
};

}  // namespace

bool PrefightScreenshots(ProgramServices& services, const QString& dir) {
    Shooter shooter(services.stage, dir);
    PrefightContext context =
        StandardPrefightContext(services.db, services.env, services.stage, kSingleBoutMode);
    // A fixed seed makes screens that draw random numbers look the same on every run.
    context.random = std::make_shared<SeededRandom>(2001);
    FighterPair fighters = SampleFighters(services.db);
    CBout bout;
    bout.LoadDefaults(services.db, 0);
    const std::vector<CTitle> titles = NTitles(services.db).All();

    {
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, bout);
        shooter.Shoot(&screen, "FPrefightFighters-Empty");
        // Picking through ApplyPickedFighter also fills in each fighter's cornermen.
        for (int k = 1; k <= 2; ++k) screen.ApplyPickedFighter(k, fighters[k].Fighter);
        screen.Spinner(1)->SetValue(1);
        screen.Spinner(6)->SetValue(8);
        shooter.Shoot(&screen, "FPrefightFighters");
        // Back would drop the fighters just picked: it asks first.
        shooter.ShootQuestion(&screen, screen.Navigate(0), "FPrefightFighters-BackQuestion");
        // Store copies the screen's picks back into fighters and bout, so the later screens are
        // shot with them.
        screen.Store(fighters, bout);
    }
    {
        FPrefightRules rules(context);
        rules.Load(bout);
        shooter.Shoot(&rules, "FPrefightRules");
        PrefightContext card = context;
        card.fightMode = kFightCardMode;
        FPrefightRules cardRules(card);
        cardRules.Load(bout);
        shooter.Shoot(&cardRules, "FPrefightRules-FightCard");
        PrefightContext tournament = context;
        tournament.fightMode = kTournamentMode;
        FPrefightRules tournamentRules(tournament);
        tournamentRules.Load(bout);
        shooter.Shoot(&tournamentRules, "FPrefightRules-Tournament");
    }
    {
        FPrefightTitleFight title(context);
        CBout titleBout = bout;
        const std::vector<Long> held = fighters[1].Fighter.TitleIdList();
        // The title is corner one's first held title, else the first stored title, else 0 for a
        // non-title bout.
        titleBout.TitleId = !held.empty() ? held.front() : (titles.empty() ? 0 : titles.front().Id);
        title.Load(fighters, titleBout);
        shooter.Shoot(&title, "FPrefightTitleFight");
    }
    {
        FighterPair either = fighters;
        either[2].Fighter.Style = 2;
        FPrefightAnalysis analysis(context);
        analysis.Load(either, bout);
        shooter.Shoot(&analysis, "FPrefightAnalysis");
    }
    {
        FighterPair prepared = fighters;
        FPrefightConditioning conditioning(context);
        conditioning.Load(prepared, bout);
        shooter.Shoot(&conditioning, "FPrefightConditioning");
    }
    {
        FTraining training(context);
        training.Load(fighters[1]);
        training.ChooseArea(1);
        shooter.Shoot(&training, "FTraining");
        // One camp that went well and one that did not, each from a fixed seed.
        bool shotSuccess = false;
        bool shotFailure = false;
        // Tries seeds from 1 upward until both outcomes have been seen, with the focus cycling 1
        // to 5 (seed 7 gives focus 3). An outcome that never appears within 199 seeds is simply
        // not shot, and Ok() does not reflect that.
        for (std::uint64_t seed = 1; seed < 200 && !(shotSuccess && shotFailure); ++seed) {
            context.random = std::make_shared<SeededRandom>(seed);
            FighterPair camp = fighters;
            camp[1].TrainingFocus = Integer(1 + seed % 5);
            FTrainingResults results(context);
            results.Load(1, camp, bout);
            bool& shot = results.Succeeded() ? shotSuccess : shotFailure;
            // Only the first seed producing each outcome is captured.
            if (shot) continue;
            shot = true;
            shooter.Shoot(&results, results.Succeeded() ? "FTrainingResults-PressRelease"
                                                        : "FTrainingResults-Newspaper");
        }
    }
    {
        FSettings settings(context);
        // One shot for each of the three tabs.
        for (int page = 0; page < 3; ++page) {
            settings.SelectTab(page);
            shooter.Shoot(&settings, QStringLiteral("FSettings-%1").arg(page));
        }
    }
    return shooter.Ok();
}

}  // namespace korvell::ui
