/*
 * Runs a tournament from the main menu. OpenTournament hides the menu, keeps one CTournament for
 * the whole visit, and calls RunTournament each time the setup screen goes forward. RunTournament
 * builds a TournamentRun and picks a bracket screen by level count. It then fights the levels from
 * the highest number down to 1, each after the user's "Begin". Ticked bouts go through a live
 * callback, and a second callback posts each result to the bracket. Throwing RunAbandoned from
 * either callback unwinds FightLevel and ends the run quietly. TournamentScreenshots drives the
 * same screens over a scratch database with fixed seeds.
 */
#include "competitions/ui/tournament_flow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "competitions/ui/tournament_screens.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/random_source.h"
#include "screens/ring/single_fight.h"
#include "shell/form_helpers.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

void Warn(FBlackBG& stage, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, &stage);
    box.exec();
}

// Thrown out of a level when the program is closing, so the run ends where it stands.
struct RunAbandoned {};

// The hourglass while a level's unseen bouts are fought; a watched bout takes it away.
class BusyCursor {
  public:
    BusyCursor() { Resume(); }
    ~BusyCursor() { Pause(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // Pause and Resume check busy_ so that set and restore stay paired. Qt stacks override
    // cursors, so an unpaired second set would leave the hourglass showing after this object is
    // gone.
    void Pause() {
        if (!busy_) return;
        QApplication::restoreOverrideCursor();
        busy_ = false;
    }
    void Resume() {
        if (busy_) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }

  private:
    bool busy_ = false;
};

// Levels 2 and 3 get their own bracket screens; any other count, 1 or 5 included, falls to
// FTournamentRun16.
std::unique_ptr<FTournamentRun> BracketScreen(PrefightContext& context, int levels) {
    switch (levels) {
        case 2:
            return std::make_unique<FTournamentRun04>(context);
        case 3:
            return std::make_unique<FTournamentRun08>(context);
        default:
            return std::make_unique<FTournamentRun16>(context);
    }
}

// An empty name shows as "Tournament".
QString TournamentName(const CTournament& tournament) {
    return tournament.Name.empty() ? QStringLiteral("Tournament") : Text(tournament.Name);
}

// Tells the bracket of each bout as it ends, so the winners move on while the level is fought.
BoutDoneFunction ShowWinners(FTournamentRun& bracket, const CTournament& tournament,
                             FBlackBG& stage) {
    // The lambda holds references, so bracket, tournament and stage must outlive every call; here
    // it lives only inside one FightLevel call. processEvents lets the bracket repaint and lets a
    // close request arrive, and the throw then unwinds out of FightLevel.
    return [&bracket, &tournament, &stage](const TournamentBout& bout) {
        // bout.Winner (1 or 2) picks the winner's corner in the matchup's LastName.
        const CMatchup& m = tournament.Stage(bout.Level).Matchup(bout.Number);
        bracket.ShowBoutResult(bout, Text(bout.WinnerName), Text(m.LastName[bout.Winner]));
        QApplication::processEvents();
        if (stage.Quitting()) throw RunAbandoned{};
    };
}

}  // namespace

bool PrepareTournament(FTournament1& setup, CTournament& tournament) {
    return setup.GetTournamentSetup(tournament);
}

void RunTournament(PrefightContext& context, CTournament& tournament, const LiveBoutFunction& watch,
                   std::uint64_t seed) {
    FBlackBG& stage = context.stage;
    const std::string resultsFile = CardResultsFile(context.env.AppDataPath());
    // A seed of 0 is the request for a fresh seed, so 0 itself can never be passed through as a
    // fixed seed.
    if (seed == 0) seed = SeededRandom::FreshSeed();
    std::unique_ptr<TournamentRun> run;
    // If the TournamentRun cannot be built, the user gets a warning and the function returns
    // before any bracket is shown.
    try {
        run = std::make_unique<TournamentRun>(context.db, tournament, resultsFile, seed,
                                              context.texts, NTitles(context.db).All());
    } catch (const std::exception& error) {
        Warn(stage, QStringLiteral("The tournament cannot be fought as it stands: %1.")
                        .arg(Text(error.what())));
        return;
    }
    std::unique_ptr<FTournamentRun> bracket = BracketScreen(context, tournament.Levels());
    bracket->Start(tournament);
    try {
        // Levels count down: Levels() is the first round and level 1 is the final.
        for (int level = tournament.Levels(); level >= 1; --level) {
            bracket->DisplayFighters(level, tournament.Stage(level));
            // Either "Cancel" or a closing program cancels the run before returning; no champion
            // is shown.
            if (!bracket->WaitForUser(QStringLiteral("Begin")) || stage.Quitting()) {
                run->Cancel();
                return;
            }
            bracket->ShowFighting(level);
            // One cursor per level. Its destructor restores the cursor at the end of the iteration
            // and also when an exception unwinds it.
            BusyCursor busy;
            LiveBoutFunction live;
            if (watch) {
                // The lambda captures busy, watch and stage by reference. All three stay alive for
                // the FightLevel call that uses it.
                live = [&](FighterPair& fighters, CBout& bout, std::uint64_t boutSeed) {
                    // The ring screen gets the normal cursor while the bout is watched.
                    busy.Pause();
                    const BoutOutcome outcome = watch(fighters, bout, boutSeed);
                    // Closing the program during a watched bout ends the tournament there.
                    if (stage.Quitting()) throw RunAbandoned{};
                    // No result at all (not even a draw): the ring screen could not fight it,
                    // and fighting it again would only fail again.
                    if (outcome.BoutResult == 0 && outcome.BoutWinner == 0) {
                        // The throw stops FightLevel here instead of letting it fight the same
                        // bout again.
                        throw CompetitionError("the ring screen could not show the bout");
                    }
                    // Resume is reached only after a good outcome. On a throw, the BusyCursor
                    // destructor restores the cursor instead.
                    busy.Resume();
                    return outcome;
                };
            }
            // With no watch, live stays empty and every bout of the level is fought unseen.
            run->FightLevel(level, live, ShowWinners(*bracket, tournament, stage));
        }
    } catch (const RunAbandoned&) {
        // The program is closing, so the run ends without a message.
        return;
    } catch (const std::exception& error) {
        Warn(stage, QStringLiteral("The tournament had to stop: %1").arg(Text(error.what())));
        return;
    }

    // The loops after the final work like this. The outer loop shows the bracket with "Results",
    // and its Cancel is hidden then. The inner loop alternates champion and details. "Prev" on the
    // champion returns to the bracket, "Prev" on the details returns to the champion, and only the
    // details' "Close" ends both loops. A closing program ends them at any step.
    FTournamentWinner winner(context);
    FTournamentResults details(context);
    const QString file = Text(resultsFile);
    bool over = false;
    while (!over && !stage.Quitting()) {
        bracket->WaitForUser(QStringLiteral("Results"));
        while (!stage.Quitting()) {
            if (!winner.DisplayWinner(TournamentName(tournament), run->Champion().Fighter,
                                      tournament.Bout)) {
                break;
            }
            if (details.DisplayResults(file, *run)) {
                over = true;
                break;
            }
        }
    }
    // The run deletes the results file as it goes.
}

void OpenTournament(ProgramServices& services, FSwitchboard& menu) {
    PrefightContext context =
        StandardPrefightContext(services.db, services.env, services.stage, kTournamentMode);
    // The engine options are read once on entry and copied into watch, so each watched bout of
    // this visit uses them.
    const EngineOptions options = menu.EngineOptionsForBouts();
    const LiveBoutFunction watch = [&services, options](FighterPair& fighters, CBout& bout,
                                                        std::uint64_t seed) {
        BoutPresentation presentation;
        presentation.seed = seed;
        return FightDisplayedBout(services, options, fighters, bout, presentation);
    };
    // QPointer goes null if the focused widget is deleted meanwhile, so restoring focus afterwards
    // cannot reach a dead widget.
    QPointer<QWidget> focus = QApplication::focusWidget();
    menu.hide();
    {
        // One tournament for the whole visit, so the next one starts from the last.
        CTournament tournament = FreshTournament(services.db, LoadTournamentDefaults(services.env));
        FTournament1 setup(context);
        // The loop repeats until the setup is closed or the program quits; each pass starts from
        // the tournament as the last run left it.
        while (!services.stage.Quitting() && PrepareTournament(setup, tournament)) {
            RunTournament(context, tournament, watch);
        }
    }
    menu.show();
    // The menu is enabled and raised again after the visit, and focus goes back to the widget that
    // held it.
    menu.setEnabled(true);
    menu.raise();
    if (focus) focus->setFocus();
}

void RegisterTournamentFlows(FSwitchboard& menu, ProgramServices& services) {
    // The flow captures services and menu by reference, so both must outlive the switchboard's use
    // of it.
    menu.SetFlow(FSwitchboard::kTournament, [&services, &menu] { OpenTournament(services, menu); });
}

// --- screenshots -------------------------------------------------------------------------------

namespace {

// A bracket of the roster's best: the strongest active fighters, the best against the weakest
// of them in the first round.
CTournament SampleTournament(Database& db, int levels, const std::string& name) {
    // Only fighters with CareerStatus 0 are taken. stable_sort keeps roster order among equal
    // ratings.
    CTournament tournament = FreshTournament(db);
    tournament.SetLevels(Integer(levels));
    tournament.Name = name;
    const std::vector<CLocation> locations = NLocations(db).All();
    if (!locations.empty()) tournament.Bout.Location = locations.front();
    // If the fixed date cannot be parsed, the date falls back to today.
    tournament.Bout.FightDate = Date::FromIso("2001-04-14").value_or(Date::Today());
    std::vector<CFighter> fighters;
    for (const CFighter& f : NFighters(db).All()) {
        if (f.CareerStatus == 0) fighters.push_back(f);
    }
    std::stable_sort(fighters.begin(), fighters.end(), [](const CFighter& x, const CFighter& y) {
        return x.OverallRating() > y.OverallRating();
    });
    // Take levels 4: count is 16, and bouts 1 to 8 pair fighters[0] with [15], [1] with [14], and
    // so on to [7] with [8]. With fewer fighters than count, the first stage keeps the matchups
    // FreshTournament gave it.
    const int count = 1 << levels;
    if (int(fighters.size()) < count) return tournament;
    CTournamentStage& first = tournament.FirstStage();
    for (int n = 1; n <= count / 2; ++n) {
        first.Matchup(n) = MakeCardMatchup(db, fighters[std::size_t(n - 1)],
                                           fighters[std::size_t(count - n)], first.Rounds);
    }
    return tournament;
}

}  // namespace

bool TournamentScreenshots(ProgramServices& services, const QString& dir) {
    // The runs fight in a scratch store, so taking pictures never touches the user's roster.
    QTemporaryDir scratch;
    // Without a scratch directory no picture is taken, and the function returns false.
    if (!scratch.isValid()) return false;
    Database db(scratch.filePath("Korvell.db").toStdString(),
                services.env.ResourcesPath() + "roster");
    PrefightContext context =
        StandardPrefightContext(db, services.env, services.stage, kTournamentMode);
    // The fixed seed makes the pictures come out the same on every run, together with the fixed
    // run seeds below.
    context.random = std::make_shared<SeededRandom>(2001);
    const std::string resultsFile = scratch.filePath("tournament.results.tmp").toStdString();
    const std::vector<CTitle> titles = NTitles(db).All();
    bool ok = true;
    // ok only ever loses true, so one failed picture makes the result false while the remaining
    // pictures are still taken.
    auto shoot = [&](QWidget* screen, const QString& name) {
        services.stage.Adopt(screen);
        screen->show();
        screen->raise();
        ok &= SaveScreenshot(screen, dir, name);
        screen->hide();
    };
    // Fights the levels before `shownLevel` and shows that level waiting for its "Begin".
    auto midRun = [&](FTournamentRun& bracket, CTournament& tournament, TournamentRun& run,
                      int shownLevel) {
        bracket.Start(tournament);
        for (int level = tournament.Levels(); level > shownLevel; --level) {
            bracket.DisplayFighters(level, tournament.Stage(level));
            // No live callback is passed, so every earlier bout is fought unseen; each result
            // still moves its winner on in the bracket.
            run.FightLevel(level, {}, [&](const TournamentBout& bout) {
                const CMatchup& m = tournament.Stage(bout.Level).Matchup(bout.Number);
                bracket.ShowBoutResult(bout, Text(bout.WinnerName), Text(m.LastName[bout.Winner]));
            });
        }
        // Bout 1 of the shown level is ticked, so the picture shows a ticked box.
        tournament.Stage(shownLevel).SetDisplayFight(1, true);
        bracket.DisplayFighters(shownLevel, tournament.Stage(shownLevel));
    };
    try {
        CTournament big = SampleTournament(db, 4, "Korvell Grand Prix 2001");
        {
            FTournament1 setup(context);
            setup.Load(big);
            shoot(&setup, "FTournament1");
            // A level's rounds changed, not saved: Close asks first.
            setup.ChooseRounds(1, 10);
            services.stage.Adopt(&setup);
            setup.show();
            ok &= SaveQuestionScreenshot(&setup, setup.Navigate(0), dir,
                                         "FTournament1-CloseQuestion");
            setup.hide();
        }
        {
            CTournament small = SampleTournament(db, 2, "Four Corners Cup");
            // All the runs share one results file path inside the scratch directory.
            TournamentRun run(db, small, resultsFile, 2001, context.texts, titles);
            FTournamentRun04 bracket(context);
            midRun(bracket, small, run, 1);
            shoot(&bracket, "FTournamentRun04");
        }
        {
            CTournament middle = SampleTournament(db, 3, "Harbor City Eight");
            TournamentRun run(db, middle, resultsFile, 2001, context.texts, titles);
            FTournamentRun08 bracket(context);
            midRun(bracket, middle, run, 2);
            shoot(&bracket, "FTournamentRun08");
            // A level fought: Cancel asks before the tournament is thrown away.
            services.stage.Adopt(&bracket);
            bracket.show();
            ok &= SaveQuestionScreenshot(&bracket, bracket.Navigate(0), dir,
                                         "FTournamentRun08-CancelQuestion");
            bracket.hide();
        }
        // This run is declared outside the bracket block so that it outlives the bracket. Levels 2
        // and 1 are fought on it later, and it feeds the champion and details pictures.
        TournamentRun run(db, big, resultsFile, 2001, context.texts, titles);
        {
            FTournamentRun16 bracket(context);
            midRun(bracket, big, run, 2);
            shoot(&bracket, "FTournamentRun16");
        }
        // After midRun fought levels 4 and 3, these calls fight the last two levels with no
        // callbacks, so Champion and the details exist.
        run.FightLevel(2);
        run.FightLevel(1);
        {
            FTournamentWinner winner(context);
            winner.Load(TournamentName(big), run.Champion().Fighter, big.Bout);
            shoot(&winner, "FTournamentWinner");
        }
        {
            FTournamentResults details(context);
            details.Load(Text(resultsFile), run);
            shoot(&details, "FTournamentResults");
        }
    } catch (const std::exception& error) {
        // Any exception ends all the pictures and makes the result false.
        qWarning("tournament screenshots: %s", error.what());
        return false;
    }
    return ok;
}

}  // namespace korvell::ui
