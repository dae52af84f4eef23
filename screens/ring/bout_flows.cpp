#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "engine/bout_context.h"
#include "engine/bout_driver.h"
#include "outside/collections.h"
#include "outside/environment.h"
#include "outside/random_source.h"
#include "outside/string_table.h"
#include "screens/postfight/post_fight.h"
#include "screens/postfight/punch_stats.h"
#include "screens/ring/ring_screen.h"
#include "screens/ring/score_cards.h"
#include "screens/ring/single_fight.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/screenshots.h"
#include "shell/stage.h"
#include "shell/switchboard.h"

namespace korvell::ui {
namespace {

// The ring as the screenshots need it: it photographs the strategy choice and a moment in the
// middle of a round, then stops the bout.
class ScreenshotRing : public FRing {
  public:
    ScreenshotRing(ProgramServices& services, QString dir, int round)
        : FRing(services), dir_(std::move(dir)), round_(round) {}

    bool ok = true;
    bool shot = false;

    std::array<Integer, 3> ChooseStrategies(BoutState& state) override {
        // A round earlier, both corners' Stats tabs between rounds: the round just fought.
        if (state.CurrentRound == round_ - 1) ShootStats("FRing-StatsBetweenRounds", {1, 2});
        if (state.CurrentRound == round_) {
            QTimer::singleShot(Autopilot() / 2, this,
                               [this] { ok &= SaveScreenshot(this, dir_, "FRing-Strategy"); });
        }
        return FRing::ChooseStrategies(state);
    }

    void ShowClock(Single secondsLeft) override {
        FRing::ShowClock(secondsLeft);
        if (shot || !watched_ || watched_->State.CurrentRound != round_ || secondsLeft > 95) return;
        shot = true;
        ok &= SaveScreenshot(this, dir_, "FRing");
        Shoot();
        // Stop asks first; the picture's Cancel keeps the bout going, which the next press of
        // Stop, not asked, then ends.
        auto* stop = findChild<QAbstractButton*>("cmdNavigate_0");
        ok &= SaveQuestionScreenshot(this, stop, dir_, "FRing-StopQuestion");
        PressStop();
    }

    void Watch(const BoutContext* context) {
        watched_ = context;
        Attach(context);
    }

  private:
    // The corners' Stats tabs photographed once their fade is over, then the Corner tabs again.
    void ShootStats(const QString& name, std::initializer_list<int> corners) {
        for (int k : corners)
            findChild<QAbstractButton*>(QStringLiteral("optStatsTab1_%1").arg(k))->click();
        QEventLoop settle;
        QTimer::singleShot(400, &settle, &QEventLoop::quit);
        settle.exec();
        ok &= SaveScreenshot(this, dir_, name);
        for (int k : corners)
            findChild<QAbstractButton*>(QStringLiteral("optCornerTab1_%1").arg(k))->click();
    }

    void Shoot() {
        // The second corner on its punch statistics, and the tips of the first.
        ShowTips(1, true);
        ShootStats("FRing-StatsAndTips", {2});
        ShowTips(1, false);
        FRingScoreCard* card = ScoreCard();
        card->Fill(watched_->Fighters(), watched_->Bout(), watched_->State);
        Services().stage.Adopt(card);
        card->show();
        card->raise();
        ok &= SaveScreenshot(Services().stage.ScreenArea(), dir_, "FRingScoreCard");
        card->hide();
    }

    QString dir_;
    int round_;
    const BoutContext* watched_ = nullptr;
};

// A pairing and bout ready to fight, from the store.
bool SamplePairing(ProgramServices& services, FighterPair& fighters, CBout& bout,
                   RandomSource& random) {
    const auto groups = NGroups(services.db).All();
    const Long group = groups.empty() ? 0 : groups.front().Id;
    const auto heavyweights = NFighters(services.db).Fighters(group, 0);
    if (heavyweights.size() < 2) return false;
    fighters[1] = CornerFighter(services.db, heavyweights[0]);
    fighters[2] = CornerFighter(services.db, heavyweights[1]);
    SingleBoutRules(services.db, bout);
    PrepareFighters(fighters, bout, random);
    return true;
}

bool RingScreenshots(ProgramServices& services, const QString& dir, const StringTable& texts) {
    // The photographs wait for a round some way into the bout, so they take the first seed whose
    // bout gets there: no change of roster or rules can leave the ring unphotographed.
    constexpr int kRound = 4;
    constexpr std::uint64_t kFirstSeed = 20010;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + 200; ++seed) {
        SeededRandom random(seed);
        FighterPair fighters;
        CBout bout;
        if (!SamplePairing(services, fighters, bout, random)) {
            std::fprintf(stderr, "korvell: the ring screens need two heavyweights in the roster\n");
            return false;
        }
        ScreenshotRing ring(services, dir, kRound);
        ring.SetKeepPacing(false);
        ring.SetScrollSpeed(0);
        if (!ring.AutoScroll()) ring.ToggleAutoScroll();
        ring.SetAutopilot(120);
        BoutContext context(fighters, bout, random, ring, {}, {});
        context.UseStringTable(texts);
        context.Titles = NTitles(services.db).All();
        ring.Watch(&context);
        RunFight(context);
        if (ring.shot) return ring.ok;
    }
    std::fprintf(stderr, "korvell: no sample bout reached round %d; FRing not rendered\n", kRound);
    return false;
}

bool PostFightScreenshots(ProgramServices& services, const QString& dir, const StringTable& texts) {
    // The first seed that ends in a decision with a winner shows every part of the screens.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SeededRandom random(seed);
        FighterPair fighters;
        CBout bout;
        if (!SamplePairing(services, fighters, bout, random)) return false;
        bout.NoDisplay = true;
        NullDisplay quiet;
        BoutContext context(fighters, bout, random, quiet, {}, {});
        context.UseStringTable(texts);
        context.Titles = NTitles(services.db).All();
        RunFight(context);
        if (context.State.BoutResult < 1 || context.State.BoutResult > 3) continue;

        bool ok = true;
        PostFightScreens screens(services);
        FAnnounceResults* announcer = screens.Announcer();
        announcer->SetStartingPause(0);
        announcer->SetAutoClose(900);
        QTimer::singleShot(800, announcer,
                           [&] { ok &= SaveScreenshot(announcer, dir, "FAnnounceResults"); });
        announcer->Run(context.State.Announcement, context);

        const auto show = [&](QWidget* screen, const QString& name) {
            services.stage.Adopt(screen);
            screen->show();
            screen->raise();
            ok &= SaveScreenshot(screen, dir, name);
            screen->hide();
        };
        FPostFightResults* results = screens.ResultsScreen();
        results->Fill(context);
        show(results, "FPostFightResults");
        results->SelectTab(0);
        show(results, "FPostFightResults-Summary");
        FPostFightScoreCard* cards = screens.ScoreCardScreen();
        cards->Fill(context);
        show(cards, "FPostFightScoreCard");
        FPostFightPunchStats* punches = screens.PunchStatsScreen();
        punches->Fill(context);
        show(punches, "FPostFightPunchStats");
        FPostFightStats* stats = screens.StatsScreen();
        stats->Fill(context);
        show(stats, "FPostFightStats");
        // Finish with the records not written asks first.
        stats->show();
        ok &= SaveQuestionScreenshot(stats, stats->findChild<QAbstractButton*>("cmdNavigate_1"),
                                     dir, "FPostFightStats-FinishQuestion");
        stats->hide();
        return ok;
    }
    std::fprintf(stderr,
                 "korvell: no sample bout ended in a decision; post-fight screens not rendered\n");
    return false;
}

}  // namespace

void RegisterBoutFlows(FSwitchboard& menu, ProgramServices& services) {
    menu.SetFlow(FSwitchboard::kFight, [&menu, &services] { RunSingleFight(services, menu); });
}

bool BoutScreenshots(ProgramServices& services, const QString& dir) {
    const StringTable texts = StringTable::LoadFolder(services.env.CommentaryFolder());
    bool ok = RingScreenshots(services, dir, texts);
    ok &= PostFightScreenshots(services, dir, texts);
    return ok;
}

}  // namespace korvell::ui
