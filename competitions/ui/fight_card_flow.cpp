/*
 * Drives the fight card from the main menu to the end of each run. OpenFightCard hides the menu
 * and loops PrepareFightCard (build and purse screens) and RunFightCard on one CFightCard until
 * the build screen is closed. RunFightCard builds every bout, checks the card's wagers against the
 * bankroll, and fights the slots in order, each with its own seed: ticked bouts go through the
 * WatchCardBout callback and the others run unseen. Each bout is recorded into a results file,
 * then the wagers are settled and the results are shown. CardScreenshots replays the same screens
 * on a scratch database with a fixed seed to save pictures.
 */
#include "competitions/ui/fight_card_flow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <memory>

#include "competitions/betting.h"
#include "competitions/odds.h"
#include "competitions/ui/fight_card_screens.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/environment.h"
#include "outside/files.h"
#include "outside/random_source.h"
#include "outside/string_table.h"
#include "screens/prefight/prefight_flow.h"
#include "screens/ring/single_fight.h"
#include "shell/form_helpers.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {

namespace {

QString WinnerText(const FighterPair& fighters, Integer winner) {
    // Any winner index other than 1 or 2, such as 0, becomes the exact string "Draw".
    // FFightCardFight::ShowWinner tests for that string to leave off the "Winner:" prefix.
    if (winner != 1 && winner != 2) return QStringLiteral("Draw");
    return Text(fighters[winner].Fighter.DisplayName(1)).trimmed();
}

// The box is modal and parented to the stage, so the flow waits here until OK is pressed.
void Warn(FBlackBG& stage, const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Korvell 2001", text, QMessageBox::Ok, &stage);
    box.exec();
}

// The betting screen never takes a wager it cannot cover or on a bout off the board; a card
// file brings its wagers without that screen, so they are checked before the card runs. What is
// wrong, or empty when the wagers stand.
QString RefusedWagers(const CFightCard& card, std::int64_t bankroll) {
    // Each pair of wagers is widened to 64 bits before adding. The first failing check wins: a
    // negative wager in slot 1 is reported before an off-the-board slot 3. Example: wagers of
    // 1500, 400 and 250 total 2150, which a bankroll of 2000 refuses.
    std::int64_t total = 0;
    for (int slot = 1; slot <= CFightCard::kSlots; ++slot) {
        const CMatchup& m = card.Matchup(slot);
        if (m.Wager[1] < 0 || m.Wager[2] < 0) {
            return QStringLiteral("a wager on %1 is below $0.").arg(Text(m.Description()));
        }
        const std::int64_t wagered = std::int64_t{m.Wager[1]} + m.Wager[2];
        // Only a bout with money on it is checked against its line, so an off-the-board bout with
        // $0 wagered passes.
        if (wagered > 0 && IsOffTheBoard(m.OddsLine)) {
            return QStringLiteral("%1 is off the board at %2, and no wagers are taken on it.")
                .arg(Text(m.Description()), Text(m.OddsLine));
        }
        total += wagered;
    }
    // A total equal to the bankroll is accepted.
    if (total > bankroll) {
        return QStringLiteral("the wagers come to %1, more than the bankroll of %2.")
            .arg(MoneyText(double(total)), MoneyText(double(bankroll)));
    }
    return QString();
}

}  // namespace

bool PrepareFightCard(PrefightContext& context, FFightCardFighters& build, CFightCard& card) {
    // GetFightCard returns false for "Close", which ends the loop with false. A fresh purse screen
    // is made for each pass. Going back from it shows the build screen again with the card as the
    // purse screen copied it back.
    while (build.GetFightCard(card)) {
        FFightCardPurse purse(context);
        if (purse.DisplayPurseTotals(card)) return true;
        // Closing the program while on the purse screen ends the loop instead of reopening the
        // build screen.
        if (context.stage.Quitting()) return false;
    }
    return false;
}

void RunFightCard(PrefightContext& context, CFightCard& card, const WatchCardBout& watch,
                  std::uint64_t seed) {
    // The results file lives under the app data path. It is cleared before the bouts run and
    // deleted when the run ends, except on the early returns below.
    const std::string resultsFile = CardResultsFile(context.env.AppDataPath());
    FFightCardFight running(context);
    running.DisplayFightCard(card);
    // On the heap: a value-initialised array of bouts this size is more than clang 14's
    // constant evaluator copes with (it corrupts its own memory now and then).
    auto results = std::make_unique<CardResults>();
    bool ran = false;
    // "Back" skips the run entirely: ran stays false, so the card keeps its wagers and only the
    // file deletion at the end happens.
    if (running.WaitForUser(QStringLiteral("Begin"))) {
        // Every bout is built before the first is fought, so a card that lost a fighter from
        // the roster fails before anything is written.
        auto bouts = std::make_unique<std::array<CardBout, CFightCard::kSlots + 1>>();
        try {
            for (int i = 1; i <= CFightCard::kSlots; ++i) {
                (*bouts)[i] = BuildCardBout(context.db, card, i);
                // Each slot's starting state is kept in results as its bout is built.
                KeepCardStart(*results, i, (*bouts)[i]);
            }
        } catch (const CardError& error) {
            Warn(context.stage, QStringLiteral("The card cannot be fought as it stands: %1.")
                                    .arg(Text(error.what())));
            // Returns before any file is touched and before the wagers are checked. The card keeps
            // its wagers, and the outer loop goes back to the build screen.
            return;
        }
        // The bankroll is read fresh from the database here, after every bout has been built.
        if (const QString refused = RefusedWagers(card, CBettor(context.db).Bankroll());
            !refused.isEmpty()) {
            Warn(context.stage,
                 QStringLiteral("The card's wagers cannot be taken: %1\n\nPlace the wagers "
                                "again on the betting screen.")
                     .arg(refused));
            return;
        }
        // Each slot gets its own seed, derived from the card seed and the slot number.
        if (seed == 0) seed = SeededRandom::FreshSeed();
        DeleteFiles({resultsFile});
        // Titles are loaded once and shared by every unseen bout.
        std::vector<CTitle> titles = NTitles(context.db).All();
        ran = true;
        // Slots run from 1 up to 4, so the main event at the top of the screens is fought last.
        for (int i = 1; i <= CFightCard::kSlots && ran; ++i) {
            const std::uint64_t boutSeed = CardBoutSeed(seed, i);
            CardBout& bout = (*bouts)[i];
            BoutOutcome outcome;
            // A bout is fought live only when its slot is ticked and the callback is non-empty.
            // Otherwise it runs unseen.
            if (card.DisplayFight(i) && watch) {
                PrepareCardBout(bout, boutSeed);
                (*results)[i] = FighterPair{};
                (*results)[i][1] = bout.Fighter1;
                (*results)[i][2] = bout.Fighter2;
                // The callback receives the slot's entry in results, filled with the bout's
                // fighters, and changes it in place.
                bout.Bout.NoDisplay = false;
                outcome = watch((*results)[i], bout.Bout, boutSeed);
                // Closing the program during a watched bout ends the card there.
                if (context.stage.Quitting()) ran = false;
            } else {
                // An unseen bout hands back its fighters together with the result, winner and
                // round that make up the outcome.
                const BoutRunResult r = FightCardBout(bout, boutSeed, context.texts, titles);
                (*results)[i] = r.Fighters;
                outcome = {r.BoutResult, r.BoutWinner, r.CurrentRound};
            }
            // A bout interrupted by quitting is neither recorded nor shown. No settlement or
            // results screen follows, and the file is deleted below.
            if (!ran) break;
            // Each bout is recorded as soon as it ends, before the next starts, and its winner is
            // posted on the running screen at once.
            RecordCardBout(card, i, (*results)[i], bout.Bout, outcome, resultsFile);
            running.ShowWinner(i, WinnerText((*results)[i], outcome.BoutWinner));
        }
        if (ran) {
            try {
                // Settlement happens only after all four bouts. A failure is reported, but the
                // results are still shown.
                CBettor(context.db).Settle(card);
            } catch (const std::exception& error) {
                Warn(context.stage,
                     QStringLiteral("The wagers could not be settled; the account is as it "
                                    "was.\n\n%1")
                         .arg(Text(error.what())));
            }
        }
    }
    if (ran) {
        FFightCardResults summary(context);
        const QString file = Text(resultsFile);
        // The running screen comes back with "Results" and no way back. The results screen's
        // "Prev" returns false, so the loop shows the running screen again; "Close" returns true
        // and ends the loop.
        while (!context.stage.Quitting()) {
            running.WaitForUser(QStringLiteral("Results"));
            if (context.stage.Quitting() || summary.DisplayResults(file, card, *results)) break;
        }
        // The run has spent the wagers: running the card again asks for new ones.
        for (int i = 1; i <= CFightCard::kSlots; ++i) card.Matchup(i).Wager = {0, 0, 0};
        card.HasWagers = false;
    }
    // Reached after a finished run, a quit or "Back", so the results file never outlives the run.
    DeleteFiles({resultsFile});
}

void OpenFightCard(ProgramServices& services, FSwitchboard& menu) {
    PrefightContext context =
        StandardPrefightContext(services.db, services.env, services.stage, kFightCardMode);
    const EngineOptions options = menu.EngineOptionsForBouts();
    // The engine options are copied once when the card opens, while services is captured by
    // reference for each watched bout.
    const WatchCardBout watch = [&services, options](FighterPair& fighters, CBout& bout,
                                                     std::uint64_t seed) {
        BoutPresentation presentation;
        presentation.seed = seed;
        return FightDisplayedBout(services, options, fighters, bout, presentation);
    };
    // QPointer becomes null if the focused widget is destroyed while the card is open, so focus is
    // restored only to a widget that still exists.
    QPointer<QWidget> focus = QApplication::focusWidget();
    menu.hide();
    {
        // One card lives across every build-and-run round, and both it and the build screen are
        // destroyed before the menu reappears.
        CFightCard card;
        FFightCardFighters build(context);
        while (PrepareFightCard(context, build, card)) RunFightCard(context, card, watch);
    }
    menu.show();
    menu.setEnabled(true);
    menu.raise();
    if (focus) focus->setFocus();
}

void RegisterCardFlows(FSwitchboard& menu, ProgramServices& services) {
    // The flow captures services and menu by reference, so both must outlive the switchboard's use
    // of it.
    menu.SetFlow(FSwitchboard::kFightCard, [&services, &menu] { OpenFightCard(services, menu); });
}

// --- screenshots -------------------------------------------------------------------------------

namespace {

// A full card from the roster: the best pairs of four divisions, and in the opening bout a
// pairing so uneven that it is off the board.
CFightCard SampleCard(Database& db) {
    CFightCard card;
    const std::vector<CLocation> locations = NLocations(db).All();
    // With no locations in the roster, the card keeps its default location.
    if (!locations.empty()) card.Location = locations.front();
    card.FightDate = Date::FromIso("2001-06-16").value_or(Date::Today());
    std::map<int, std::vector<CFighter>> divisions;
    for (const CFighter& f : NFighters(db).All()) {
        // Fighters are grouped by division, and only those whose CareerStatus is 0 are kept.
        if (f.CareerStatus == 0) divisions[f.Division].push_back(f);
    }
    std::vector<std::vector<CFighter>*> pools;
    for (auto& [division, fighters] : divisions) {
        // Each kept pool is sorted best first by OverallRating. The pointers into the map stay
        // valid because no division is added or removed afterwards.
        if (fighters.size() < 4) continue;
        std::sort(fighters.begin(), fighters.end(), [](const CFighter& x, const CFighter& y) {
            return x.OverallRating() > y.OverallRating();
        });
        pools.push_back(&fighters);
    }
    // The array is indexed by slot, so slot 1 gets 6 rounds and slot 4 gets 12; index 0 is unused.
    const std::array<Integer, 5> rounds = {0, 6, 8, 10, 12};
    for (int slot = 4; slot >= 1 && !pools.empty(); --slot) {
        // The pools are taken in turn from slot 4 down, and later turns move two fighters further
        // down a pool. With two pools: slot 4 uses pool 0 from 0, slot 3 uses pool 1 from 0, slot
        // 2 uses pool 0 from 2, and slot 1 uses pool 1 from 2.
        const std::vector<CFighter>& pool = *pools[std::size_t(4 - slot) % pools.size()];
        const std::size_t offset = std::size_t(4 - slot) / pools.size() * 2;
        // The opening bout pairs the division's best with its weakest.
        const CFighter& a = pool[offset];
        // Slot 2 pairs pool[offset] with the last, lowest-rated fighter of its pool; every other
        // slot pairs neighbours.
        const CFighter& b = slot == 2 ? pool.back() : pool[offset + 1];
        card.SetMatchup(slot, MakeCardMatchup(db, a, b, rounds[std::size_t(slot)]));
        try {
            // The odds come from 100 simulated bouts. A slot whose bout cannot be built keeps
            // whatever odds it had.
            SetOdds(card.Matchup(slot), SimulateOdds(BuildCardBout(db, card, slot), 100));
        } catch (const CardError&) {
        }
    }
    card.Name = "Summer Showdown";
    return card;
}

}  // namespace

bool CardScreenshots(ProgramServices& services, const QString& dir) {
    // The card runs and settles its wagers in a scratch store, so taking pictures never
    // touches the user's roster or account.
    QTemporaryDir scratch;
    // No scratch directory means no pictures and a false result.
    if (!scratch.isValid()) return false;
    Database db(scratch.filePath("Korvell.db").toStdString(),
                services.env.ResourcesPath() + "roster");
    PrefightContext context =
        StandardPrefightContext(db, services.env, services.stage, kFightCardMode);
    // A fixed seed makes every draw on the screens the same from one set of pictures to the next.
    context.random = std::make_shared<SeededRandom>(2001);
    bool ok = true;
    auto shoot = [&](QWidget* screen, const QString& name) {
        services.stage.Adopt(screen);
        screen->show();
        screen->raise();
        // One failed save makes the result false, but the remaining pictures are still taken.
        ok &= SaveScreenshot(screen, dir, name);
        screen->hide();
    };
    CFightCard card = SampleCard(db);
    {
        FFightCardFighters build(context);
        build.Load(card);
        shoot(&build, "FFightCardFighters");
        // A new date, not saved: Close asks first.
        context.pickers.date = [](QWidget*, Date& date) {
            date = Date::FromIso("2001-06-23").value_or(date);
            return true;
        };
        build.ChooseDate();
        services.stage.Adopt(&build);
        build.show();
        ok &= SaveQuestionScreenshot(&build, build.Navigate(0), dir,
                                     "FFightCardFighters-CloseQuestion");
        build.hide();
        // An unfinished card: what Save and Continue wait for, said under the sponsor.
        build.Load(CFightCard{});
        shoot(&build, "FFightCardFighters-Empty");
    }
    {
        FFightCardPurse purse(context);
        // The TV coverage is fixed at 10 instead of drawn, so the purse picture does not depend on
        // the random draw.
        purse.Load(card, 10);
        shoot(&purse, "FFightCardPurse");
    }
    {
        FFightCardBetting betting(context);
        betting.Load(card);
        // Rows are 0 for the favourite and 1 for the underdog. Store then takes these wagers into
        // the card and the scratch account.
        betting.MoveSlider(4, 0, 1500);
        betting.MoveSlider(3, 1, 400);
        betting.MoveSlider(1, 0, 250);
        shoot(&betting, "FFightCardBetting");
        betting.Store(card);
    }
    const std::string resultsFile = CardResultsFile(scratch.path().toStdString());
    // The whole card is run unseen with a fixed seed, writing its results into the scratch
    // directory.
    const auto run = RunCardUndisplayed(db, card, 2001, resultsFile, {}, NTitles(db).All());
    auto results = std::make_unique<CardResults>();
    for (int i = 1; i <= CFightCard::kSlots; ++i) (*results)[i] = run[i].Fighters;
    {
        FFightCardFight running(context);
        // This stages a mid-run picture: slot 4 is ticked and shown in the ring, and slots 1 to 3
        // show their winners.
        card.SetDisplayFight(4, true);
        running.DisplayFightCard(card);
        for (int i = 1; i <= 3; ++i) {
            // Here a winner of 0 is the draw, read from the card after the undisplayed run.
            const Integer winner = card.Matchup(i).Winner;
            running.ShowWinner(i, winner == 0 ? QStringLiteral("Draw")
                                              : Text(card.Matchup(i).FighterName(winner)));
        }
        running.ShowRunning(4);
        // The caption is set directly, because WaitForUser would block on the modal screen.
        running.Navigate(1)->setText("Begin");
        shoot(&running, "FFightCardFight");
    }
    // Settling after the running picture gives the results and betting screens a settled account
    // to show.
    CBettor(db).Settle(card);
    {
        FFightCardResults summary(context);
        summary.Load(Text(resultsFile), card, *results);
        shoot(&summary, "FFightCardResults");
        services.stage.Adopt(&summary);
        summary.show();
        ok &= SaveQuestionScreenshot(&summary, summary.Navigate(1), dir,
                                     "FFightCardResults-CloseQuestion");
        summary.hide();
    }
    {
        FFightCardBettingResults betting(context);
        betting.Load(card);
        shoot(&betting, "FFightCardBettingResults");
        betting.SelectPage(1);
        // The page fades in; the picture is taken once it is all there.
        QElapsedTimer fading;
        fading.start();
        while (fading.elapsed() < 400) QApplication::processEvents();
        shoot(&betting, "FFightCardBettingResults-History");
    }
    // QTemporaryDir removes the scratch directory, database included, when it goes out of scope.
    DeleteFiles({resultsFile});
    return ok;
}

}  // namespace korvell::ui
