// The tournament's screens and its run: the setup's command states, a pairing made through the
// set-up screens, saving and loading, a whole 4-fighter run driven through the bracket, winner
// and details screens, a run cancelled at its second level, and closing the program mid-run.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <set>

#include "competitions/tournament_bouts.h"
#include "competitions/ui/tournament_flow.h"
#include "competitions/ui/tournament_screens.h"
#include "engine/bout_runner.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/files.h"
#include "outside/random_source.h"
#include "shell/form_helpers.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;
using korvell::testing::Click;
using korvell::testing::MessageCatcher;
using korvell::testing::WhenShown;

namespace {

// Runs `action` once the bracket screen waits for the user (it also shows, without waiting,
// while a level is fought).
void WhenWaiting(const QString& name, std::function<void(FTournamentRun*)> action) {
    // The poll timer is owned by the application rather than a local scope, so it keeps firing
    // every 5 ms while RunTournament runs its own waits.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* bracket = qobject_cast<FTournamentRun*>(widget);
            // A bracket is waiting only when its name matches, it is visible and its forward
            // command is enabled. The enabled check tells the waiting screen apart from the same
            // screen shown while a level is fought.
            if (bracket && widget->objectName() == name && widget->isVisible() &&
                bracket->Navigate(1)->isEnabled()) {
                // The timer is stopped and only scheduled for deletion, since this runs inside its
                // own slot. Because that happens before the action, an action that calls
                // WhenWaiting again starts a separate poll.
                timer->stop();
                timer->deleteLater();
                action(bracket);
                return;
            }
        }
    });
    timer->start(5);
}

// Notes the name of every screen shown while it lives.
class ShowSpy : public QObject {
  public:
    // A filter on the application sees events for every object, so screens created anywhere during
    // the run are noted.
    ShowSpy() { qApp->installEventFilter(this); }
    ~ShowSpy() override { qApp->removeEventFilter(this); }
    std::set<QString> shown;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            // Only object names are stored, in a set, so repeated shows of one screen count once.
            shown.insert(watched->objectName());
        }
        // Returning false passes every event on unchanged, so the spy does not alter what the
        // screens do.
        return false;
    }
};

// A watched bout fought as an unwatched one would be: from the same seed, undisplayed.
BoutOutcome FightUnseen(FighterPair& fighters, CBout& bout, std::uint64_t seed) {
    // The fighters, bout and seed are copied into the inputs, and NoDisplay is forced, so the bout
    // is fought undisplayed from the same seed the run gave the live function.
    BoutRunInputs inputs;
    inputs.Fighter1 = fighters[1];
    inputs.Fighter2 = fighters[2];
    inputs.Bout = bout;
    inputs.Bout.NoDisplay = true;
    inputs.Seed = seed;
    const BoutRunResult r = RunUndisplayedBout(inputs);
    // The updated fighters are written back into the caller's pair. The result is then reduced to
    // the outcome's result, winner and final round.
    fighters = r.Fighters;
    return BoutOutcome{r.BoutResult, r.BoutWinner, r.CurrentRound};
}

}  // namespace

class TournamentTest : public QObject {
    Q_OBJECT
  private:
    // A fixture program folder, shared by all the tests through its environment.
    testing::ProgramFolder folder_;
    QTemporaryDir dir_;
    // Built once in initTestCase, in the temporary folder, from the source tree's roster.
    std::unique_ptr<Database> db_;
    std::unique_ptr<FBlackBG> stage_;
    std::vector<CFighter> fighters_;  // active, strongest first

    // Each test gets a fresh context over the shared database, environment and stage, in
    // tournament mode, with a random source seeded with 23.
    PrefightContext Context() {
        PrefightContext context{*db_, *folder_.env, *stage_, {}, kTournamentMode, {}, {}};
        context.random = std::make_shared<SeededRandom>(23);
        return context;
    }

    // A full bracket of `count` fighters, the strongest first.
    CTournament Bracket(int count, const std::string& name = "Test Cup") {
        CTournament t = FreshTournament(*db_);
        // Levels follow from the size: 4 fighters give 2 levels, 8 give 3, and any other count
        // gives 4.
        t.SetLevels(Integer(count == 4 ? 2 : count == 8 ? 3 : 4));
        t.Name = name;
        // Every level is set to four rounds.
        for (int level = 1; level <= t.Levels(); ++level) t.Stage(level).Rounds = 4;
        // The first stage holds count / 2 pairings, and pairing n takes fighters_ 2n-2 and 2n-1.
        // For example, pairing 2 gets fighters_[2] and fighters_[3], and pairing 4 gets
        // fighters_[6] and fighters_[7].
        for (int n = 1; n <= count / 2; ++n) {
            t.FirstStage().Matchup(n) = MakeCardMatchup(*db_, fighters_.at(std::size_t(2 * n - 2)),
                                                        fighters_.at(std::size_t(2 * n - 1)), 4);
        }
        return t;
    }

    // The card results file in the app data folder. Several tests check that it is gone once a run
    // ends.
    std::string ResultsFile() { return CardResultsFile(folder_.env->AppDataPath()); }

    // A fighter's career fight count as stored in the database, used to measure what "Update"
    // wrote.
    Long TotalFights(Long id) { return NFighters(*db_).Find(id)->TotalFights(); }

  private slots:
    void initTestCase() {
        // One database and one windowed stage serve every test. Start is called on the stage only
        // here.
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        stage_ = std::make_unique<FBlackBG>(FBlackBG::Presentation::Windowed);
        stage_->Start();
        // Only fighters with CareerStatus 0 are used, and at least 16 are needed to fill the
        // largest bracket.
        for (const CFighter& f : NFighters(*db_).All()) {
            if (f.CareerStatus == 0) fighters_.push_back(f);
        }
        QVERIFY(fighters_.size() >= 16);
    }

    void setupCommandsFollowTheBracket() {
        PrefightContext context = Context();
        FTournament1 screen(context);
        // The two states checked throughout: the forward command and FileCommand(1). Later checks
        // tie FileCommand(1) to saving.
        auto states = [&] {
            return std::array<bool, 2>{screen.Navigate(1)->isEnabled(),
                                       screen.FileCommand(1)->isEnabled()};
        };
        // A fresh tournament shows a 16-place bracket of open places labelled "Fighter 1" and
        // "Fighter 2", with 15 rounds. Both commands stay off while any place is open.
        screen.Load(FreshTournament(*db_));
        QCOMPARE(screen.SizeList()->currentText(), QString("16"));
        QCOMPARE(screen.NameLabel(1)->text(), QString("Fighter 1"));
        // Name labels run two per pairing, numbered 2n-1 and 2n. Label 16 is therefore pairing 8's
        // second place, and label 6 further down is pairing 3's second place.
        QCOMPARE(screen.NameLabel(16)->text(), QString("Fighter 2"));
        QVERIFY(screen.PairingLabel(8)->isVisibleTo(&screen));
        QCOMPARE(states(), (std::array<bool, 2>{false, false}));
        QCOMPARE(screen.RoundsList(1)->currentText(), QString("15"));

        // A full bracket of four; growing it to eight leaves four places open.
        screen.Load(Bracket(4));
        QCOMPARE(screen.SizeList()->currentText(), QString("4"));
        QVERIFY(!screen.PairingLabel(3)->isVisibleTo(&screen));
        QVERIFY(!screen.RoundsList(3)->isVisibleTo(&screen));
        QCOMPARE(states(), (std::array<bool, 2>{true, true}));
        // The list's second entry grows the bracket to eight. Label 5 shows an open place, the
        // third level's rounds list appears, and both commands turn off.
        screen.SizeList()->setCurrentIndex(1);
        QCOMPARE(screen.NameLabel(5)->text(), QString("Fighter 1"));
        QVERIFY(screen.RoundsList(3)->isVisibleTo(&screen));
        QCOMPARE(states(), (std::array<bool, 2>{false, false}));
        // ChooseSize(4) shrinks the bracket back to the four filled places and turns both commands
        // on again.
        screen.ChooseSize(4);
        QCOMPARE(states(), (std::array<bool, 2>{true, true}));

        // A fighter whose name reads "Fighter ..." counts as an open place.
        CTournament odd = Bracket(4);
        odd.FirstStage().Matchup(2).FirstName[1] = "Fighter";
        screen.Load(odd);
        QCOMPARE(states(), (std::array<bool, 2>{false, false}));

        // A name too long for its place shows the last name, and the whole name as a tooltip.
        CTournament longName = Bracket(16);
        longName.FirstStage().Matchup(3).FirstName[2] = "Maximiliano Bartholomew Augustin";
        screen.Load(longName);
        QCOMPARE(screen.NameLabel(6)->text(),
                 QString::fromStdString(longName.FirstStage().Matchup(3).LastName[2]));
        QCOMPARE(screen.NameLabel(6)->toolTip(),
                 QString::fromStdString(longName.FirstStage().Matchup(3).FighterName(2)));

        // What the screen shows goes into the tournament on leaving.
        screen.Load(Bracket(4));
        // Surrounding spaces in the name are trimmed when the screen stores it.
        screen.NameBox()->setText("  Spring Open ");
        // The first level's rounds are set through the list itself, and the second level's rounds
        // through ChooseRounds.
        screen.RoundsList(1)->setCurrentIndex(screen.RoundsList(1)->findText("8"));
        screen.ChooseRounds(2, 6);
        QCOMPARE(screen.RoundsList(2)->currentText(), QString("6"));
        // Store copies what the screen shows into the working tournament.
        screen.Store();
        const CTournament& t = screen.WorkingTournament();
        QCOMPARE(QString::fromStdString(t.Name), QString("Spring Open"));
        QCOMPARE(t.Levels(), Integer(2));
        QCOMPARE(t.Stage(1).Rounds, Integer(8));
        QCOMPARE(t.Stage(2).Rounds, Integer(6));
        // Pairing 2's second place holds fighters_[3], from Bracket's 2n-1 rule.
        QCOMPARE(t.FirstStage().Matchup(2).FighterId[2], fighters_[3].FighterId);

        // The bracket is refused going forward when a fighter is in it twice.
        CTournament twice = Bracket(4);
        // Copies an entry of pairing 1 into pairing 2, so one fighter stands in the bracket twice.
        twice.FirstStage().Matchup(1).CopyEntryTo(twice.FirstStage().Matchup(2), 1, 1);
        screen.Load(twice);
        MessageCatcher catcher;
        // Proceed returns false. QTRY_VERIFY keeps polling so the message mentioning "twice" can
        // arrive through the event loop.
        QVERIFY(!screen.Proceed());
        QTRY_VERIFY(catcher.text.contains("twice"));
    }

    void aPairingIsSetUpThroughTheScreensAndKeptWhenCancelled() {
        PrefightContext context = Context();
        FTournament1 screen(context);
        CTournament t = FreshTournament(*db_);
        // A fresh tournament cut to two levels: a four-place bracket whose first stage is
        // Stage(2).
        t.SetLevels(2);
        screen.Load(t);
        const CFighter& a = fighters_[0];
        const CFighter& b = fighters_[1];
        bool accept = true;
        Integer kindSeen = -1;
        Integer roundsSeen = -1;
        FighterPair handed;
        // Takes the place of the pairing's set-up dialog. It records what it was handed, fills
        // both corners with fighters a and b plus a trainer, a condition and a cut man, flips the
        // knockdown rule, and returns `accept`.
        screen.SetBoutSetUp([&](FighterPair& fighters, CBout& bout) {
            handed = fighters;
            kindSeen = bout.BoutKind;
            roundsSeen = bout.ScheduledRounds;
            fighters[1] = CCombatant{};
            fighters[1].Fighter = a;
            fighters[1].Trainer.Id = 2;
            fighters[2] = CCombatant{};
            fighters[2].Fighter = b;
            fighters[2].Condition = 4;
            fighters[2].CutMan.Id = 3;
            // The scratch rules are not kept.
            bout.ThreeKnockdownRule = !bout.ThreeKnockdownRule;
            return accept;
        });
        const bool rule = screen.WorkingTournament().Bout.ThreeKnockdownRule;
        screen.PairingLabel(2)->setFocus();
        // Space on the focused label for pairing 2 opens that pairing's set-up, with bout kind 2
        // and the first stage's rounds.
        QTest::keyClick(screen.PairingLabel(2), Qt::Key_Space);
        QCOMPARE(kindSeen, Integer(2));
        QCOMPARE(roundsSeen, t.Stage(2).Rounds);
        const CMatchup& made = screen.WorkingMatchup(2);
        QCOMPARE(made.FighterId[1], a.FighterId);
        QCOMPARE(made.LastName[2], b.LastName);
        QCOMPARE(made.Condition[2], Integer(4));
        QCOMPARE(made.TrainerId[1], Long(2));
        QCOMPARE(made.CutManId[2], Long(3));
        // Label 3 is pairing 2's first place, and its tooltip shows fighter a's display name.
        QCOMPARE(screen.NameLabel(3)->toolTip(), QString::fromStdString(a.DisplayName(0)));
        QCOMPARE(screen.WorkingTournament().Bout.ThreeKnockdownRule, rule);

        // Reopening hands the set-up what the pairing holds; cancelling keeps it.
        accept = false;
        // Reopened with `accept` false: the callback still overwrites the pair it gets, but the
        // cancelled result is not taken into the matchup.
        screen.ChooseBout(2);
        QCOMPARE(handed[1].Fighter.FighterId, a.FighterId);
        QCOMPARE(handed[2].Condition, Integer(4));
        QCOMPARE(screen.WorkingMatchup(2).FighterId[2], b.FighterId);

        // The rules screen opens on the tournament's rules without its rounds.
        bool roundsHidden = false;
        // When the rules screen appears, this records whether txtField_1 is hidden and leaves
        // through cmdNavigate_0.
        WhenShown("FPrefightRules", [&](QWidget* rules) {
            roundsHidden = !rules->findChild<QWidget*>("txtField_1")->isVisible();
            Click(rules, "cmdNavigate_0");
        });
        screen.OpenOptions();
        QVERIFY(roundsHidden);
    }

    void aTournamentIsSavedAndLoadedBackAndADamagedOneRefused() {
        PrefightContext context = Context();
        QString chosen;
        std::vector<int> kinds;
        QString offeredName;
        // Takes the place of the file picker: it records the kind and the offered name, then
        // returns `chosen`.
        context.pickers.file = [&](QWidget*, int kind, const QString& name) {
            kinds.push_back(kind);
            offeredName = name;
            return chosen;
        };
        FTournament1 screen(context);
        screen.Load(Bracket(8, "Autumn Eight"));
        screen.ChooseRounds(3, 6);
        chosen = dir_.filePath("eight.tournament");
        // Saving offers the tournament's name as the file name.
        screen.SaveFile();
        QCOMPARE(offeredName, QString("Autumn Eight"));
        // The file's title does not rename the tournament.
        QCOMPARE(QString::fromStdString(screen.WorkingTournament().Name), QString("Autumn Eight"));

        screen.NewTournament();
        QCOMPARE(screen.NameLabel(1)->text(), QString("Fighter 1"));
        screen.LoadFile();
        // The picker was called twice, once by the save and once by the load, and each call passed
        // its own kind.
        QCOMPARE(kinds, (std::vector<int>{3, 2}));
        QCOMPARE(screen.SizeList()->currentText(), QString("8"));
        QCOMPARE(screen.RoundsList(3)->currentText(), QString("6"));
        QCOMPARE(screen.NameBox()->text(), QString("Autumn Eight"));
        // Pairing 4's second place is fighters_[7] (2 x 4 - 1), as Bracket placed it.
        QCOMPARE(screen.WorkingMatchup(4).FighterId[2], fighters_[7].FighterId);

        // An incomplete JSON document, so loading it must fail with a message naming the file.
        WriteFileAtomically(dir_.filePath("broken.tournament").toStdString(), "{\"format\":");
        chosen = dir_.filePath("broken.tournament");
        MessageCatcher catcher;
        screen.LoadFile();
        QTRY_VERIFY(catcher.text.contains("broken.tournament"));
        // The failed load keeps the eight-place bracket that was already on screen.
        QCOMPARE(screen.SizeList()->currentText(), QString("8"));
        QCOMPARE(screen.WorkingMatchup(4).FighterId[2], fighters_[7].FighterId);

        // An open place: no saving.
        screen.NewTournament();
        QVERIFY(!screen.FileCommand(1)->isEnabled());
    }

    void closingABracketNotSavedAsksFirst() {
        PrefightContext context = Context();
        const QString file = dir_.filePath("asked.tournament");
        // Every save in this test goes to the same file.
        context.pickers.file = [&file](QWidget*, int, const QString&) { return file; };
        FTournament1 screen(context);
        std::size_t next = 0;
        // Each set-up fills both places with the next two fighters in order. Bout 1 gets fighters_
        // 0 and 1, and bout 2 gets fighters_ 2 and 3.
        screen.SetBoutSetUp([this, &next](FighterPair& fighters, CBout&) {
            for (int k = 1; k <= 2; ++k) {
                fighters[k] = CCombatant{};
                fighters[k].Fighter = fighters_.at(next++);
            }
            return true;
        });
        // The screen is adopted into the shared stage for this test and released at the end, so
        // the stage does not keep it.
        stage_->Adopt(&screen);
        screen.Load(FreshTournament(*db_));
        screen.show();
        QTest::keyClick(&screen, Qt::Key_Escape);  // an empty bracket: no question
        QVERIFY(screen.isHidden());
        screen.show();
        screen.ChooseSize(4);
        // Only one of the two pairings is filled. Changes are pending, but one place is still
        // open.
        screen.ChooseBout(1);
        QVERIFY(!screen.PendingChanges().isEmpty());
        // An open place: the bracket cannot be saved yet, only dropped.
        auto* stay = testing::AnswerNextQuestion(&screen, "Cancel");
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY2(stay->text.contains("not saved"), qPrintable(stay->text));
        QStringList commands = stay->commands;
        commands.sort();
        QCOMPARE(commands, (QStringList{"Cancel", "Close Without Saving"}));
        QVERIFY(screen.isVisible());
        // A full bracket is saved from the question, and the screen closes.
        screen.ChooseBout(2);
        testing::AnswerNextQuestion(&screen, "Save...");
        // Leaving through cmdNavigate_0 raises the same question. "Save..." writes the file,
        // clears the pending changes and hides the screen.
        Click(&screen, "cmdNavigate_0");
        QVERIFY(screen.isHidden());
        QVERIFY(QFile::exists(file));
        QVERIFY(screen.PendingChanges().isEmpty());
        // New asks as well, and Cancel keeps the bracket.
        screen.show();
        screen.ChooseRounds(1, 6);
        testing::AnswerNextQuestion(&screen, "Cancel");
        screen.NewTournament();
        // Cancel kept the bracket: pairing 2 still holds fighters_[2] from the second set-up.
        QCOMPARE(screen.WorkingMatchup(2).FighterId[1], fighters_[2].FighterId);
        stage_->Release(&screen);
    }

    void aFourFighterRunGoesThroughTheBracketToTheDetails() {
        PrefightContext context = Context();
        CTournament t = Bracket(4, "Winter Cup");
        const std::string file = ResultsFile();
        std::vector<int> fileKinds;
        const QString page = dir_.filePath("winter.pdf");
        // Every file request in this run returns the PDF path and records its kind. Only the
        // details' Save asks, once.
        context.pickers.file = [&](QWidget*, int kind, const QString&) {
            fileKinds.push_back(kind);
            return page;
        };
        std::vector<Long> totals;
        // Career totals are taken before the run, to compare after "Update".
        for (std::size_t i = 0; i < 4; ++i) totals.push_back(TotalFights(fighters_[i].FighterId));

        std::vector<Long> watched;
        bool shownLive = true;
        // The live-bout function records each watched bout's first fighter and whether it was
        // asked to display. It then fights the bout unseen from the seed it was given.
        const LiveBoutFunction watch = [&](FighterPair& fighters, CBout& bout, std::uint64_t seed) {
            watched.push_back(fighters[1].Fighter.FighterId);
            shownLive = shownLive && !bout.NoDisplay;
            return FightUnseen(fighters, bout, seed);
        };
        QStringList begins;
        QStringList semiWinners;
        QString winnerLine;
        QString winnerHeading;
        QStringList lines;
        QString detailsHeading;
        int detailsShown = 0;
        bool updateSpentOnReturn = false;
        std::function<void()> answerDetails;
        // answerWinner and answerDetails each arm the other, so both are std::function values
        // declared before either runs.
        std::function<void()> answerWinner = [&] {
            WhenShown("FTournamentWinner", [&](QWidget* screen) {
                auto* winner = static_cast<FTournamentWinner*>(screen);
                winnerHeading = winner->Heading()->text();
                winnerLine = winner->WinnerLine()->text();
                Click(screen, "cmdNavigate_1");
                answerDetails();
            });
        };
        answerDetails = [&] {
            WhenShown("FTournamentResults", [&](QWidget* screen) {
                auto* details = static_cast<FTournamentResults*>(screen);
                ++detailsShown;
                if (detailsShown == 1) {
                    detailsHeading = details->Heading()->text();
                    lines = details->ResultsText()->toPlainText().split('\n');
                    // The first visit runs Update and Save, then goes Back to the champion screen,
                    // whose forward command leads here a second time.
                    Click(screen, "cmdUpdateStats");
                    Click(screen, "cmdSave");
                    // Back to the champion, then here again.
                    Click(screen, "cmdNavigate_0");
                    answerWinner();
                    return;
                }
                // On the second visit, Update is disabled, showing it can be used only once per
                // run.
                updateSpentOnReturn = !details->Command("cmdUpdateStats")->isEnabled();
                Click(screen, "cmdNavigate_1");
            });
        };
        std::function<void()> answerBracket = [&] {
            // Each wait re-arms the handler before clicking forward, so the next wait is caught as
            // well. The expected order is Begin for the semi-finals, Begin for the final, then
            // Results.
            WhenWaiting("FTournamentRun04", [&](FTournamentRun* bracket) {
                const QString action = bracket->Navigate(1)->text();
                begins << action;
                if (action == "Results") {
                    QVERIFY(!bracket->Navigate(0)->isVisible());
                    answerWinner();
                } else if (begins.size() == 1) {
                    // The semi-finals: the first bout watched live.
                    QCOMPARE(bracket->FighterLabel(25)->toolTip(),
                             QString::fromStdString(fighters_[0].DisplayName(0)));
                    // At the semi-finals, display box 13 is open and box 15 is not. Clicking 13
                    // makes one bout be watched live.
                    QVERIFY(bracket->DisplayBox(13)->isEnabled());
                    QVERIFY(!bracket->DisplayBox(15)->isEnabled());
                    bracket->DisplayBox(13)->click();
                    answerBracket();
                } else {
                    // The winners have taken their places in the final.
                    semiWinners << bracket->FighterLabel(29)->toolTip()
                                << bracket->FighterLabel(30)->toolTip();
                    QVERIFY(!bracket->DisplayBox(13)->isEnabled());
                    answerBracket();
                }
                // Forward either begins the waiting level or, when it reads "Results", moves on to
                // the winner screen.
                Click(bracket, "cmdNavigate_1");
            });
        };
        answerBracket();
        // Runs with seed 9. By the time it returns, the callbacks above have driven every screen
        // of the run.
        RunTournament(context, t, watch, 9);

        QCOMPARE(begins, (QStringList{"Begin", "Begin", "Results"}));
        // Exactly one bout went through the live function, the one led by fighters_[0].
        QCOMPARE(watched, (std::vector<Long>{fighters_[0].FighterId}));
        QVERIFY(shownLive);
        // Three bouts, none drawn with this seed, numbered from 1.
        QCOMPARE(lines.size(), 3);
        for (int n = 0; n < lines.size(); ++n) {
            QVERIFY2(lines[n].startsWith(QStringLiteral("\t%1\t").arg(n + 1)),
                     qPrintable(lines[n]));
        }
        // Stages are numbered from the final, so Stage(1) holds the final for any bracket size.
        const CMatchup& final = t.Stage(1).Matchup(1);
        QCOMPARE(semiWinners, (QStringList{QString::fromStdString(final.FighterName(1)),
                                           QString::fromStdString(final.FighterName(2))}));
        const QString champion = QString::fromStdString(final.FighterName(final.Winner));
        QCOMPARE(winnerLine, champion + " wins the tournament!");
        QCOMPARE(winnerHeading, QString("Winter Cup -- Winner"));
        QCOMPARE(detailsHeading, QString("Winter Cup -- Details"));
        QCOMPARE(detailsShown, 2);
        QVERIFY(updateSpentOnReturn);
        // Only one file request was made, with kind 8.
        QCOMPARE(fileKinds, std::vector<int>{8});
        QFile saved(page);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The details' "Save..." writes the tournament's report as PDF.
        QCOMPARE(saved.read(5), QByteArray("%PDF-"));
        // The card results file is gone once the run has ended.
        QVERIFY(!FileExists(file));
        // "Update" wrote every bout once: the finalists two, the others one.
        for (std::size_t i = 0; i < 4; ++i) {
            const Long id = fighters_[i].FighterId;
            const bool finalist = id == final.FighterId[1] || id == final.FighterId[2];
            // Three bouts give six appearances: the two finalists fought two bouts each and the
            // other two one each, 2 + 2 + 1 + 1 = 6.
            QCOMPARE(TotalFights(id), totals[i] + (finalist ? 2 : 1));
        }
    }

    void aDrawnBoutIsFoughtAgainAndListedTwice() {
        PrefightContext context = Context();
        CTournament t = Bracket(4);
        // The first watched attempt ends level; the one after it is fought as usual.
        int attempts = 0;
        const LiveBoutFunction watch = [&](FighterPair& fighters, CBout& bout, std::uint64_t seed) {
            // The first attempt returns an outcome with no winner after the full scheduled rounds.
            // The run fights that bout again, and the second attempt is fought unseen.
            if (++attempts == 1) return BoutOutcome{4, 0, Integer(bout.ScheduledRounds)};
            return FightUnseen(fighters, bout, seed);
        };
        // Marks the first stage's bout 1 (Stage(2) in a four-place bracket) to be watched live.
        t.Stage(2).SetDisplayFight(1, true);
        QStringList lines;
        std::function<void()> answerBracket = [&] {
            WhenWaiting("FTournamentRun04", [&](FTournamentRun* bracket) {
                if (bracket->Navigate(1)->text() == "Results") {
                    WhenShown("FTournamentWinner", [&](QWidget* winner) {
                        Click(winner, "cmdNavigate_1");
                        WhenShown("FTournamentResults", [&](QWidget* screen) {
                            lines = static_cast<FTournamentResults*>(screen)
                                        ->ResultsText()
                                        ->toPlainText()
                                        .split('\n');
                            // Closing the details asks about the unwritten results, and this
                            // answer drops them.
                            testing::AnswerNextQuestion(screen, "Close Without Writing");
                            Click(screen, "cmdNavigate_1");
                        });
                    });
                } else {
                    answerBracket();
                }
                Click(bracket, "cmdNavigate_1");
            });
        };
        answerBracket();
        RunTournament(context, t, watch, 9);
        // The drawn bout reached the live function twice.
        QCOMPARE(attempts, 2);
        // Four lines: the three bracket bouts plus the repeated draw, numbered 1 to 4 in order.
        QCOMPARE(lines.size(), 4);
        for (int n = 0; n < lines.size(); ++n) {
            QVERIFY(lines[n].startsWith(QStringLiteral("\t%1\t").arg(n + 1)));
        }
    }

    void theBracketOpensItsForwardCommandAfterTwoSeconds() {
        PrefightContext context = Context();
        CTournament t = Bracket(4);
        QElapsedTimer clock;
        bool closedAtFirst = false;
        qint64 openedAfter = -1;
        WhenShown("FTournamentRun04", [&](QWidget* screen) {
            // The forward command is disabled when the bracket first appears.
            closedAtFirst = !static_cast<FTournamentRun*>(screen)->Navigate(1)->isEnabled();
            clock.start();
            WhenWaiting("FTournamentRun04", [&](FTournamentRun* bracket) {
                openedAfter = clock.elapsed();
                // Nothing fought yet: Cancel leaves without a question.
                Click(bracket, "cmdNavigate_0");
            });
        });
        // No live function and seed 3. The run ends when Cancel is clicked before anything is
        // fought.
        RunTournament(context, t, {}, 3);
        // The measured time starts late, after the screen was seen, so only half of
        // kForwardDelayMs is required.
        QVERIFY(closedAtFirst);
        // Timed from when the test saw the screen, a little after the wait began.
        QVERIFY2(openedAfter >= FTournamentRun::kForwardDelayMs / 2,
                 qPrintable(QString::number(openedAfter)));
    }

    void cancellingAtTheSecondLevelEndsTheRunWithoutAWinner() {
        PrefightContext context = Context();
        CTournament t = Bracket(8);
        const std::string file = ResultsFile();
        ShowSpy spy;
        int begins = 0;
        bool fileDuringRun = false;
        QString placeOfBout3Winner;
        QString question;
        bool stayed = false;
        std::function<void()> answerBracket = [&] {
            WhenWaiting("FTournamentRun08", [&](FTournamentRun* bracket) {
                // The first wait begins the first level of four bouts and re-arms for the next
                // wait. The second wait tests leaving.
                if (++begins == 1) {
                    answerBracket();
                    Click(bracket, "cmdNavigate_1");
                    return;
                }
                // The results file exists while the run is under way, after the first level has
                // been fought.
                fileDuringRun = FileExists(file);
                // Label 27 holds the place the winner of first-level bout 3 takes in the second
                // level.
                placeOfBout3Winner = bracket->FighterLabel(27)->toolTip();
                // Leaving part-way asks first: Cancel keeps the bracket waiting.
                const auto* first = testing::AnswerNextQuestion(bracket, "Cancel");
                Click(bracket, "cmdNavigate_0");
                question = first->text;
                stayed = bracket->isVisible();
                // The second try answers "Leave Tournament", which ends the run.
                testing::AnswerNextQuestion(bracket, "Leave Tournament");
                Click(bracket, "cmdNavigate_0");
            });
        };
        answerBracket();
        RunTournament(context, t, {}, 9);
        QVERIFY2(question.contains("part-way"), qPrintable(question));
        QVERIFY(stayed);
        QCOMPARE(begins, 2);
        QVERIFY(fileDuringRun);
        // Leaving removes the results file, and neither the winner screen nor the details screen
        // is shown.
        QVERIFY(!FileExists(file));
        QVERIFY(!spy.shown.count("FTournamentWinner"));
        QVERIFY(!spy.shown.count("FTournamentResults"));
        // The first level stays fought: the winner of its bout 3 leads second-level bout 2.
        const CMatchup& third = t.Stage(3).Matchup(3);
        QVERIFY(third.Winner == 1 || third.Winner == 2);
        QCOMPARE(t.Stage(2).Matchup(2).FighterId[1], third.FighterId[third.Winner]);
        QCOMPARE(placeOfBout3Winner, QString::fromStdString(third.FighterName(third.Winner)));
        // The final was never fought, so its winner stays 0.
        QCOMPARE(t.Stage(1).Matchup(1).Winner, Integer(0));
    }

    void aBoutTheRingScreenCannotFightEndsTheRunWithAWarning() {
        PrefightContext context = Context();
        CTournament t = Bracket(4);
        t.Stage(2).SetDisplayFight(1, true);
        int watched = 0;
        const LiveBoutFunction watch = [&](FighterPair&, CBout&, std::uint64_t) {
            ++watched;
            // A default outcome is treated as a bout the ring screen could not fight.
            return BoutOutcome{};
        };
        WhenWaiting("FTournamentRun04",
                    [](FTournamentRun* bracket) { Click(bracket, "cmdNavigate_1"); });
        MessageCatcher catcher;
        RunTournament(context, t, watch, 3);
        // The unfought bout is not retried: the live function ran once and the run ended with a
        // warning.
        QCOMPARE(watched, 1);
        QTRY_VERIFY(catcher.text.contains("ring screen"));
        QVERIFY(!FileExists(ResultsFile()));
    }

    // Last: it closes the program's stage.
    void closingTheProgramMidRunEndsEveryLoop() {
        PrefightContext context = Context();
        CTournament t = Bracket(4);
        // Marks the first stage's bout 2 to be watched live.
        t.Stage(2).SetDisplayFight(2, true);
        const std::string file = ResultsFile();
        ShowSpy spy;
        int watched = 0;
        const LiveBoutFunction watch = [&](FighterPair& fighters, CBout& bout, std::uint64_t seed) {
            ++watched;
            // Closing the shared stage from inside the bout puts it into its quitting state. The
            // run must then leave each of its waits without showing more screens.
            stage_->close();
            return FightUnseen(fighters, bout, seed);
        };
        WhenWaiting("FTournamentRun04",
                    [](FTournamentRun* bracket) { Click(bracket, "cmdNavigate_1"); });
        RunTournament(context, t, watch, 3);
        QVERIFY(stage_->Quitting());
        // No further live bout is attempted after the close.
        QCOMPARE(watched, 1);
        QVERIFY(!FileExists(file));
        QCOMPARE(t.Stage(1).Matchup(1).Winner, Integer(0));
        QVERIFY(!spy.shown.count("FTournamentWinner"));
        // The setup gives up at once as well.
        FTournament1 setup(context);
        // With the stage quitting, PrepareTournament gives up at once and returns false.
        QVERIFY(!PrepareTournament(setup, t));
    }
};

QTEST_MAIN(TournamentTest)
#include "tournament_test.moc"
