// The fight card's screens and its run: building a card and its command states, loading and
// saving it, the purse and betting screens, and a whole evening with one bout watched.

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <map>

#include "competitions/betting.h"
#include "competitions/odds.h"
#include "competitions/ui/fight_card_flow.h"
#include "competitions/ui/fight_card_screens.h"
#include "engine/history_file.h"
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

// A Qt Test fixture. initTestCase builds one database from the roster data in a temporary folder
// and starts one windowed stage, and every slot after it shares them. Each slot makes its own
// PrefightContext and cards from FullCard, so changes a slot makes to a card stay within that
// slot. The database itself is shared, though, so bankroll and roster writes are seen by later
// slots.
class FightCardTest : public QObject {
    Q_OBJECT
  private:
    // Its env provides the program's data path, where the card results file is written.
    testing::ProgramFolder folder_;
    // Holds the database and the card, PDF and broken files the slots write.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<FBlackBG> stage_;
    // Pairs of one division, strongest first, for the card's four slots.
    std::vector<std::pair<CFighter, CFighter>> pairs_;

    // A fresh context for each call, with a SeededRandom on 11 so that odds and runs repeat from
    // test to test.
    PrefightContext Context() {
        PrefightContext context{*db_, *folder_.env, *stage_, {}, kFightCardMode, {}, {}};
        context.random = std::make_shared<SeededRandom>(11);
        return context;
    }

    // The card has a site and all four bouts, with odds for each one, which the screens need
    // before they enable going forward and saving. Pairs are taken in pairs_ order, so two calls
    // give the same fighters in each slot.
    CFightCard FullCard() {
        CFightCard card;
        card.Location = NLocations(*db_).All().front();
        for (int slot = 1; slot <= 4; ++slot) {
            const auto& [a, b] = pairs_.at(std::size_t(slot - 1));
            card.SetMatchup(slot, MakeCardMatchup(*db_, a, b, 6));
            SetOdds(card.Matchup(slot), SimulateOdds(BuildCardBout(*db_, card, slot), 40));
        }
        return card;
    }

    std::vector<CFighter> StoredFighters() { return NFighters(*db_).All(); }

  private slots:
    void initTestCase() {
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        stage_ = std::make_unique<FBlackBG>(FBlackBG::Presentation::Windowed);
        stage_->Start();
        // Groups the stored fighters by division and keeps the first two of each division that has
        // at least two. FullCard needs four such pairs.
        std::map<int, std::vector<CFighter>> divisions;
        for (const CFighter& f : NFighters(*db_).All()) divisions[f.Division].push_back(f);
        for (auto& [division, fighters] : divisions) {
            if (fighters.size() >= 2) pairs_.emplace_back(fighters[0], fighters[1]);
        }
        QVERIFY(pairs_.size() >= 4);
    }

    // states() reads, in order, the forward command and the two file commands. The comments below
    // treat the second file command as "New".
    void commandStatesFollowTheCard() {
        PrefightContext context = Context();
        FFightCardFighters screen(context);
        auto states = [&] {
            return std::array<bool, 3>{screen.Navigate(1)->isEnabled(),
                                       screen.FileCommand(1)->isEnabled(),
                                       screen.FileCommand(2)->isEnabled()};
        };
        screen.Load(CFightCard{});
        QCOMPARE(screen.SlotLabel(4)->text(), QString("Fighter 1 vs Fighter 2"));
        QCOMPARE(screen.LocationLabel()->text(), QString("Location"));
        // An empty card enables nothing, and slot 4 shows the generic "Fighter 1 vs Fighter 2".
        QCOMPARE(states(), (std::array<bool, 3>{false, false, false}));
        QCOMPARE(screen.Hint()->text(),
                 QString("Make the 4 open bouts and choose a location to save the card or "
                         "continue."));

        // Only the date changed: "New" but not forward.
        CFightCard dated;
        dated.FightDate = Date::FromIso("1999-03-01").value();
        screen.Load(dated);
        // A date alone enables only "New"; saving still needs the four bouts and the site.
        QCOMPARE(states(), (std::array<bool, 3>{false, false, true}));
        QCOMPARE(screen.DateLabel()->property("Tag").toString(), QString("1999-03-01"));

        // Four bouts but no site: still no way forward.
        CFightCard card = FullCard();
        CFightCard unsited = card;
        unsited.Location = CLocation{};
        screen.Load(unsited);
        QCOMPARE(states(), (std::array<bool, 3>{false, false, true}));
        QCOMPARE(screen.Hint()->text(), QString("Choose a location to save the card or continue."));
        screen.Load(card);
        QCOMPARE(states(), (std::array<bool, 3>{true, true, true}));
        QCOMPARE(screen.Hint()->text(), QString());
        // Slots 1 and 2 show the compact form.
        QCOMPARE(screen.SlotLabel(1)->text(),
                 QString::fromStdString(card.Matchup(1).Description(true)));
        // Nothing has changed since Load, so NewCard empties the card without asking and all three
        // commands turn off again.
        screen.NewCard();
        QCOMPARE(states(), (std::array<bool, 3>{false, false, false}));
    }

    // ChooseBout hands the slot's fighters and bout to the set-up callback. The slot keeps what
    // the callback wrote only when the callback returns true.
    void aSlotIsMadeByItsSetUpAndKeptWhenCancelled() {
        PrefightContext context = Context();
        FFightCardFighters screen(context);
        screen.Load(CFightCard{});
        const CFighter& a = pairs_.front().first;
        const CFighter& b = pairs_.front().second;
        int calls = 0;
        bool accept = true;
        Integer kindSeen = -1;
        screen.SetBoutSetUp([&](FighterPair& fighters, CBout& bout) {
            ++calls;
            kindSeen = bout.BoutKind;
            fighters[1] = CCombatant{};
            fighters[1].Fighter = a;
            fighters[2].Fighter = b;
            fighters[2].Condition = 4;
            bout.ScheduledRounds = 10;
            return accept;
        });
        screen.ChooseBout(3);
        // The bout handed to the set-up for slot 3 carries kind 3.
        QCOMPARE(kindSeen, Integer(3));
        const CMatchup& made = screen.WorkingCard().Matchup(3);
        QCOMPARE(made.FighterId[1], a.FighterId);
        QCOMPARE(made.Condition[2], Integer(4));
        QCOMPARE(made.Bout.ScheduledRounds, Integer(10));
        // The odds line is filled in once the set-up is accepted, without the callback setting it.
        QVERIFY(!made.OddsLine.empty());
        QCOMPARE(screen.SlotLabel(3)->text(), QString::fromStdString(made.Description()));

        // Reopening the slot hands the set-up what the slot holds; cancelling keeps it.
        accept = false;
        FighterPair handed;
        CBout handedBout;
        screen.SetBoutSetUp([&](FighterPair& fighters, CBout& bout) {
            ++calls;
            handed = fighters;
            handedBout = bout;
            fighters[1].Fighter = b;
            return accept;
        });
        screen.ChooseBout(3);
        QCOMPARE(calls, 2);
        QCOMPARE(handed[1].Fighter.FighterId, a.FighterId);
        QCOMPARE(handed[2].Condition, Integer(4));
        QCOMPARE(handedBout.ScheduledRounds, Integer(10));
        QCOMPARE(screen.WorkingCard().Matchup(3).FighterId[1], a.FighterId);
    }

    // CopyEntryTo puts slot 1's first fighter into slot 2's first place, so the same fighter
    // stands in two bouts. Proceed refuses, and the message names him.
    void aFighterBookedTwiceIsRefused() {
        PrefightContext context = Context();
        FFightCardFighters screen(context);
        CFightCard card = FullCard();
        card.Matchup(1).CopyEntryTo(card.Matchup(2), 1, 1);
        screen.Load(card);
        MessageCatcher catcher;
        QVERIFY(!screen.Proceed());
        QTRY_VERIFY(catcher.text.contains("booked twice"));
        QVERIFY(catcher.text.contains(QString::fromStdString(card.Matchup(1).FighterName(1))));
    }

    // The pickers return a fixed file path and whatever date the test has put in picked, so
    // ChooseDate and saving need no dialogs.
    void leavingAChangedCardAsksFirst() {
        PrefightContext context = Context();
        const QString path = dir_.filePath("Friday Night.fightcard");
        context.pickers.file = [&](QWidget*, int, const QString&) { return path; };
        Date picked = Date::FromIso("2002-02-02").value();
        context.pickers.date = [&](QWidget*, Date& date) {
            date = picked;
            return true;
        };
        FFightCardFighters screen(context);
        stage_->Adopt(&screen);
        // Shows the screen, arms an answer for the next question and presses Close, which is
        // Navigate(0). It returns the question's text, empty when none was asked, and whether the
        // screen is still shown.
        const auto close = [&](const QString& answer) {
            screen.show();
            auto* asked = testing::AnswerNextQuestion(&screen, answer);
            screen.Navigate(0)->click();
            const QString text = asked->text;
            delete asked;  // unused, it must not answer a later question
            return std::pair<QString, bool>{text, screen.isVisible()};
        };
        // Nothing changed: Close closes at once.
        screen.Load(CFightCard{});
        QCOMPARE(close("Cancel"), (std::pair<QString, bool>{QString(), false}));

        // A card missing bouts cannot be saved: only dropped, or kept on the screen.
        screen.ChooseDate();
        QVERIFY(!screen.PendingChanges().isEmpty());
        auto [question, open] = close("Cancel");
        QVERIFY2(question.contains("only once all four bouts"), qPrintable(question));
        QVERIFY(open);
        QCOMPARE(close("Close Without Saving").second, false);

        // A full card is saved from the question, and then closes without another.
        screen.Load(FullCard());
        // A date other than the one already set, so that ChooseDate leaves a change to save.
        picked = Date::FromIso("2002-03-03").value();
        screen.ChooseDate();
        // "Save..." writes to the picker's path and closes. The change list is then empty, so the
        // next close asks nothing.
        std::tie(question, open) = close("Save...");
        QVERIFY2(question.contains("Save them before closing"), qPrintable(question));
        QVERIFY(!open);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(screen.PendingChanges().isEmpty());
        QCOMPARE(close("Cancel"), (std::pair<QString, bool>{QString(), false}));

        // "New" over unsaved changes asks too; Cancel keeps the card.
        screen.ChooseDate();
        testing::AnswerNextQuestion(&screen, "Cancel");
        screen.NewCard();
        QCOMPARE(screen.WorkingCard().Matchup(4).FighterId[1], FullCard().Matchup(4).FighterId[1]);
        // Hides the screen and gives it back to the stage, so that later slots start from a free
        // stage.
        screen.hide();
        stage_->Release(&screen);
    }

    // Space ticks box 2 and Return presses Begin without ticking it again. If Begin did not fire,
    // clicking Navigate(1) ends WaitForUser, so the test fails instead of hanging.
    void enterOnAWatchLiveBoxBeginsWithoutTickingIt() {
        PrefightContext context = Context();
        CFightCard card = FullCard();
        FFightCardFight running(context);
        running.DisplayFightCard(card);
        bool ticked = true;
        bool begun = false;
        WhenShown("FFightCardFight", [&running, &ticked, &begun](QWidget*) {
            QCheckBox* box = running.DisplayBox(2);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Space);   // Space ticks it
            QTest::keyClick(box, Qt::Key_Return);  // Enter presses Begin
            ticked = box->isChecked();
            begun = running.isHidden();
            if (!begun) running.Navigate(1)->click();
        });
        QVERIFY(running.WaitForUser(QStringLiteral("Begin")));
        QVERIFY(begun);
        QVERIFY(ticked);
        // The tick lands in the card passed to DisplayFightCard.
        QVERIFY(card.DisplayFight(2));
    }

    void theResultsHeadingStaysBlackOnTheYellowBar() {
        PrefightContext context = Context();
        CFightCard card = FullCard();
        const std::string file = CardResultsFile(folder_.env->AppDataPath());
        CardResults results;
        // Runs the whole card without display and writes its results file, which the results
        // screen then shows.
        RunCardUndisplayed(*db_, card, 6, file, {}, {}, &results);
        // As the card's flow shows it: filled (and dressed), then shown on the stage.
        FFightCardResults screen(context);
        int darkest = 255;
        // Reads the lowest lightness among the caption's pixels, then closes without writing
        // records, so that DisplayResults returns.
        WhenShown("FFightCardResults", [&darkest](QWidget* shown) {
            // The heading's letters, drawn over the yellow bar, are its darkest pixels.
            const QImage drawn = shown->findChild<QLabel*>("lblCaption")->grab().toImage();
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    darkest = std::min(darkest, drawn.pixelColor(x, y).lightness());
                }
            }
            testing::AnswerNextQuestion(shown, "Close Without Writing");
            Click(shown, "cmdNavigate_1");
        });
        screen.DisplayResults(QString::fromStdString(file), card, results);
        QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
    }

    // The first close, answered Cancel, must leave the screen open. Sorting the commands makes the
    // comparison independent of button order.
    void closingTheResultsWithTheRecordsUnwrittenAsks() {
        PrefightContext context = Context();
        CFightCard card = FullCard();
        const std::string file = CardResultsFile(folder_.env->AppDataPath());
        // As the running screen does: the careers each bout started from are kept with the
        // results, so Update adds only what the bouts changed.
        CardResults results;
        RunCardUndisplayed(*db_, card, 6, file, {}, {}, &results);
        const Long id = card.Matchup(4).FighterId[1];
        const auto before = NFighters(*db_).Find(id);
        FFightCardResults screen(context);
        stage_->Adopt(&screen);
        screen.Load(QString::fromStdString(file), card, results);
        screen.show();
        auto* asked = testing::AnswerNextQuestion(&screen, "Cancel");
        Click(&screen, "cmdNavigate_1");
        QVERIFY2(asked->text.contains("not written to the roster"), qPrintable(asked->text));
        QStringList commands = asked->commands;
        commands.sort();
        QCOMPARE(commands, (QStringList{"Cancel", "Close Without Writing", "Write Records"}));
        QVERIFY(screen.isVisible());
        // "Write Records" writes them and closes.
        testing::AnswerNextQuestion(&screen, "Write Records");
        Click(&screen, "cmdNavigate_1");
        QVERIFY(!screen.isVisible());
        const auto after = NFighters(*db_).Find(id);
        // "Write Records" adds exactly one bout to the fighter's wins, losses and draws together.
        QCOMPARE(after->Wins + after->Losses + after->Draws,
                 before->Wins + before->Losses + before->Draws + 1);
        stage_->Release(&screen);
        DeleteFiles({file});
    }

    // Each card is refused before any bout runs. The first stakes 500 against a bankroll of 300,
    // and the second has a wager on a bout at 9-1, which the checks call off the board.
    void wagersOfALoadedCardAreCheckedBeforeItRuns() {
        PrefightContext context = Context();
        CBettor(*db_).SetBankroll(300);
        CFightCard card = FullCard();
        // No bout is watched, so the only screen to answer is the running screen's Begin.
        for (int i = 1; i <= 4; ++i) card.SetDisplayFight(i, false);
        // As a card file could bring them: more than the bankroll, and on a bout off the board.
        card.Matchup(4).Wager[1] = 500;
        card.HasWagers = true;
        CFightCard offBoard = FullCard();
        offBoard.Matchup(2).OddsLine = "9-1";
        offBoard.Matchup(2).Wager[2] = 50;
        offBoard.HasWagers = true;
        for (auto* run : {&card, &offBoard}) {
            WhenShown("FFightCardFight", [](QWidget* screen) { Click(screen, "cmdNavigate_1"); });
            MessageCatcher catcher;
            // WhenShown is armed again for each run, and the message is awaited before the checks.
            RunFightCard(context, *run, {}, 5);
            QTRY_VERIFY(catcher.Asked());
            QVERIFY2(catcher.text.contains(run == &card ? "more than the bankroll of $300.00"
                                                        : "off the board at 9-1"),
                     qPrintable(catcher.text));
            // Nothing was fought or settled.
            QCOMPARE(run->Matchup(4).Winner, Integer(0));
            QCOMPARE(CBettor(*db_).Bankroll(), std::int64_t(300));
        }
    }

    // SaveFile names the card after the base name of the chosen file. LoadFile after NewCard reads
    // the same file back, with its date.
    void aCardIsSavedAndLoadedBackAndADamagedOneRefused() {
        PrefightContext context = Context();
        QString chosen;
        context.pickers.file = [&](QWidget*, int, const QString&) { return chosen; };
        FFightCardFighters screen(context);
        CFightCard card = FullCard();
        card.FightDate = Date::FromIso("2001-09-08").value();
        screen.Load(card);
        chosen = dir_.filePath("Saturday Night.fightcard");
        screen.SaveFile();
        QCOMPARE(QString::fromStdString(screen.WorkingCard().Name), QString("Saturday Night"));

        screen.NewCard();
        screen.LoadFile();
        QCOMPARE(screen.WorkingCard().Matchup(4).FighterId[2], card.Matchup(4).FighterId[2]);
        QCOMPARE(screen.DateLabel()->property("Tag").toString(), QString("2001-09-08"));

        // A truncated JSON file: LoadFile reports it by name and keeps the card already on the
        // screen.
        WriteFileAtomically(dir_.filePath("broken.fightcard").toStdString(), "{\"format\":");
        chosen = dir_.filePath("broken.fightcard");
        MessageCatcher catcher;
        screen.LoadFile();
        QTRY_VERIFY(catcher.text.contains("broken.fightcard"));
        QCOMPARE(screen.WorkingCard().Matchup(4).FighterId[2], card.Matchup(4).FighterId[2]);
    }

    // Each purse label must match Purse for that slot and fighter, with the fighter's IsFemale
    // read from the database.
    void pursesFollowTheCoverage() {
        PrefightContext context = Context();
        FFightCardPurse screen(context);
        const CFightCard card = FullCard();
        screen.Load(card, 50);
        QCOMPARE(screen.CoverageText()->text(), QString("This fight will air on Pay-Per-View."));
        for (int slot = 1; slot <= 4; ++slot) {
            for (int k = 1; k <= 2; ++k) {
                const auto f = NFighters(*db_).Find(card.Matchup(slot).FighterId[k]);
                QCOMPARE(screen.PurseLabel(slot, k)->text(),
                         MoneyText(Purse(card, slot, k, f->IsFemale != 0, 50)));
            }
        }
        // A card dated before television never airs.
        CFightCard old = card;
        old.FightDate = Date::FromIso("1930-05-01").value();
        // With the date moved back to 1930, coverage drops to 0, the value that stands for no
        // broadcast.
        screen.Load(old);
        QCOMPARE(screen.Coverage(), 0);
    }

    // At 7-1, bout 2 shows its off-board label and no wager box. Bouts 4 and 3 keep their boxes,
    // and the loan command stays hidden while the bankroll is 1000.
    void theBettingSlipClampsLendsAndLandsInTheCard() {
        PrefightContext context = Context();
        CBettor(*db_).SetBankroll(1000);
        CFightCard card = FullCard();
        card.Matchup(2).OddsLine = "7-1";
        FFightCardBetting screen(context);
        screen.Load(card);
        QVERIFY(screen.OffBoard(2)->isVisibleTo(&screen));
        QVERIFY(!screen.WagerBox(2, 0)->isVisibleTo(&screen));
        QVERIFY(!screen.OffBoard(4)->isVisibleTo(&screen));
        QVERIFY(!screen.LoanCommand()->isVisibleTo(&screen));
        QCOMPARE(screen.WagerBox(4, 0)->text(), QString("$0.00"));
        // Each fighter has his own price: the underdog's is the favourite's turned round.
        card.Matchup(3).OddsLine = "9-5";
        screen.Load(card);
        QCOMPARE(screen.Price(3, 0)->text(), QString("9-5"));
        QCOMPARE(screen.Price(3, 1)->text(), QString("5-9"));
        QVERIFY(screen.Price(3, 1)->toolTip().endsWith("bet $5 to win $9"));

        // The keys step by a hundred; the bankroll shows what is left.
        QTest::keyClick(screen.WagerBox(4, 0), Qt::Key_Up);
        QTest::keyClick(screen.WagerBox(4, 0), Qt::Key_Right);
        QCOMPARE(screen.WagerBox(4, 0)->text(), QString("$200.00"));
        QCOMPARE(screen.Bankroll()->text(), QString("$800.00"));
        QTest::keyClick(screen.WagerBox(4, 0), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(screen.Slip().Wager(4, 0), std::int64_t(100));

        // Betting all of it freezes every slider at its value until one is lowered.
        screen.MoveSlider(3, 1, 5000);
        QCOMPARE(screen.WagerBox(3, 1)->text(), QString("$900.00"));
        QCOMPARE(screen.Bankroll()->text(), QString("$0.00"));
        QCOMPARE(screen.SliderMaximum(3, 1), std::int64_t(900));
        QCOMPARE(screen.SliderMaximum(1, 0), std::int64_t(0));
        screen.MoveSlider(3, 1, 600);
        QCOMPARE(screen.SliderMaximum(1, 0), BettingSlip::kSliderMaximum);

        // Store writes the slip into the card. Column 0 is the favourite and column 1 the
        // underdog, as the two checks below show.
        screen.Store(card);
        const CMatchup& main = card.Matchup(4);
        QCOMPARE(main.Wager[main.Favorite], Long(100));
        QCOMPARE(card.Matchup(3).Wager[card.Matchup(3).Underdog], Long(600));
        QVERIFY(card.HasWagers);
        // Wagers come off the account when the card is settled, not before.
        QCOMPARE(CBettor(*db_).Bankroll(), std::int64_t(1000));

        // Broke: the loan is offered, and taken once.
        CBettor(*db_).SetBankroll(0);
        screen.Load(card);
        QVERIFY(screen.LoanCommand()->isVisibleTo(&screen));
        screen.LoanCommand()->click();
        QCOMPARE(screen.Bankroll()->text(), QString("$100,000.00"));
        QVERIFY(!screen.LoanCommand()->isVisibleTo(&screen));
        screen.Store(card);
        QCOMPARE(CBettor(*db_).Bankroll(), std::int64_t(100000));
        QVERIFY(!card.HasWagers);
    }

    // Runs a whole card through RunFightCard with only bout 4 watched. The test visits the results
    // twice, with "Prev" between the visits, and then closes without updating the roster.
    void anEveningRunsWithOneBoutWatched() {
        PrefightContext context = Context();
        CBettor(*db_).SetBankroll(5000);
        CFightCard card = FullCard();
        card.SetDisplayFight(4, true);
        const CMatchup& main = card.Matchup(4);
        card.Matchup(4).Wager[main.Favorite] = 100;
        card.HasWagers = true;
        const std::vector<CFighter> before = StoredFighters();
        const std::string resultsFile = CardResultsFile(folder_.env->AppDataPath());

        std::vector<Long> watched;
        bool shown = false;
        // Stands in for watching bout 4. It records who fought and whether the bout was shown,
        // then fights it undisplayed from the seed it is handed, so the outcome matches an
        // unwatched run.
        const WatchCardBout watch = [&](FighterPair& fighters, CBout& bout, std::uint64_t seed) {
            watched.push_back(fighters[1].Fighter.FighterId);
            shown = !bout.NoDisplay;
            // The watched bout ends as the unwatched one would: fought from the same seed.
            BoutRunInputs inputs;
            inputs.Fighter1 = fighters[1];
            inputs.Fighter2 = fighters[2];
            inputs.Bout = bout;
            inputs.Seed = seed;
            const BoutRunResult r = RunUndisplayedBout(inputs);
            fighters = r.Fighters;
            return BoutOutcome{r.BoutResult, r.BoutWinner, r.CurrentRound};
        };
        int resultsShown = 0;
        QStringList lines;
        // Arms a handler for the next showing of the running screen. At Begin it checks that box 4
        // is ticked, presses it and arms again. Once the bouts are over, Close is hidden and every
        // slot has a winner, and it moves on to the results. The first results visit goes back
        // with "Prev" and arms everything again; the second one closes.
        std::function<void()> answerRun = [&] {
            WhenShown("FFightCardFight", [&](QWidget* screen) {
                auto* fight = static_cast<FFightCardFight*>(screen);
                if (fight->Navigate(1)->text() == "Begin") {
                    QVERIFY(fight->DisplayBox(4)->isChecked());
                    Click(screen, "cmdNavigate_1");
                    answerRun();
                    return;
                }
                QVERIFY(!fight->Navigate(0)->isVisible());
                for (int slot = 1; slot <= 4; ++slot)
                    QVERIFY(!fight->WinnerLabel(slot)->text().isEmpty());
                Click(screen, "cmdNavigate_1");
                WhenShown("FFightCardResults", [&](QWidget* results) {
                    auto* summary = static_cast<FFightCardResults*>(results);
                    ++resultsShown;
                    lines = summary->ResultsText()->toPlainText().split('\n');
                    QVERIFY(summary->Command("cmdBets")->isEnabled());
                    // "Prev" once, then "Close".
                    if (resultsShown == 1) {
                        Click(results, "cmdNavigate_0");
                        answerRun();
                    } else {
                        // Closing without "Update" asks; the answer leaves the roster alone.
                        testing::AnswerNextQuestion(results, "Close Without Writing");
                        Click(results, "cmdNavigate_1");
                    }
                });
            });
        };
        answerRun();
        RunFightCard(context, card, watch, 77);

        // Only bout 4 was watched, and it was shown.
        QCOMPARE(watched, (std::vector<Long>{card.Matchup(4).FighterId[1]}));
        QVERIFY(shown);
        QCOMPARE(resultsShown, 2);
        // One results line for each of the four slots, in slot order.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.front().startsWith("\t1\t"));
        QVERIFY(lines.back().startsWith("\t4\t"));
        // Closing without "Update" removes the results file.
        QVERIFY(!FileExists(resultsFile));
        // Settled once, and the run spent the wagers.
        const CMatchup& settled = card.Matchup(4);
        // Stake plus winnings when the favourite won. For example, at OddsRatio 2 the 100 returns
        // 150, and the bankroll ends at 5000 - 100 + 150 = 5050.
        const double won =
            settled.Winner == settled.Favorite ? 100.0 + 100.0 / double(settled.OddsRatio) : 0.0;
        QCOMPARE(CBettor(*db_).Bankroll(), std::int64_t(5000 - 100 + std::llround(won)));
        QVERIFY(!card.HasWagers);
        QCOMPARE(card.Matchup(4).Wager[settled.Favorite], Long(0));
        // No "Update": the roster is as it was.
        const std::vector<CFighter> after = StoredFighters();
        QCOMPARE(after.size(), before.size());
        for (std::size_t n = 0; n < after.size(); ++n) {
            QCOMPARE(after[n].Wins, before[n].Wins);
            QCOMPARE(after[n].Losses, before[n].Losses);
        }
    }

    // Without wagers, cmdBets is off. One "Update" adds one bout to the fighter's record and
    // disables itself. Loading the same results again keeps it disabled.
    void updateWritesEveryFighterOnce() {
        PrefightContext context = Context();
        CFightCard card = FullCard();
        const std::string file = CardResultsFile(folder_.env->AppDataPath());
        CardResults results;
        RunCardUndisplayed(*db_, card, 5, file, {}, {}, &results);
        const Long id = card.Matchup(4).FighterId[1];
        const auto before = NFighters(*db_).Find(id);
        FFightCardResults screen(context);
        screen.Load(QString::fromStdString(file), card, results);
        QCOMPARE(screen.ResultsText()->toPlainText().split('\n').size(), 4);
        QVERIFY(!screen.Command("cmdBets")->isEnabled());
        Click(&screen, "cmdUpdateStats");
        QVERIFY(!screen.Command("cmdUpdateStats")->isEnabled());
        const auto after = NFighters(*db_).Find(id);
        QCOMPARE(after->Wins + after->Losses + after->Draws,
                 before->Wins + before->Losses + before->Draws + 1);
        // Coming back to the same run keeps "Update" spent.
        screen.Load(QString::fromStdString(file), card, results);
        QVERIFY(!screen.Command("cmdUpdateStats")->isEnabled());
        // "Save..." writes the results report as PDF where the file manager says.
        const QString pdf = dir_.filePath("card results.pdf");
        // The picker returns the PDF path only for the kind the Save command asks with, and an
        // empty path otherwise.
        context.pickers.file = [&](QWidget*, int kind, const QString&) {
            return kind == 8 ? pdf : QString();
        };
        Click(&screen, "cmdSave");
        QFile saved(pdf);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-".
        QCOMPARE(saved.read(5), QByteArray("%PDF-"));
        DeleteFiles({file});
    }

    // At 12-5 (ratio 2.4), 100 on the winning favourite pays 100 + 100 / 2.4 = 141.67, shown as
    // $142.00. The 100 on the underdog pays $0.00, and its wager is drawn in red. Wagers total
    // $200 and winnings $142.
    void bettingResultsShowLossesInRedAndTheHistory() {
        PrefightContext context = Context();
        CFightCard card = FullCard();
        CMatchup& m = card.Matchup(4);
        m.OddsRatio = 2.4f;
        m.OddsLine = "12-5";
        m.Wager[m.Favorite] = 100;
        m.Wager[m.Underdog] = 100;
        m.Winner = m.Favorite;
        card.HasWagers = true;
        // Settle must run before Load, since the history page lists settled wagers.
        CBettor(*db_).Settle(card);
        FFightCardBettingResults screen(context);
        screen.Load(card);
        QCOMPARE(screen.Payout(4, 0)->text(), QString("$142.00"));
        QVERIFY(!screen.Payout(4, 0)->styleSheet().contains("#ff5a5a"));
        QCOMPARE(screen.Payout(4, 1)->text(), QString("$0.00"));
        QVERIFY(screen.WagerLabel(4, 1)->styleSheet().contains("#ff5a5a"));
        QCOMPARE(screen.WagersTotal()->text(), QString("$200.00"));
        QCOMPARE(screen.WinningsTotal()->text(), QString("$142.00"));
        QCOMPARE(screen.Page(), 0);
        screen.SelectPage(1);
        QCOMPARE(screen.Page(), 1);
        QTableWidget* grid = screen.History();
        QVERIFY(grid->rowCount() >= 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Date"));
        QCOMPARE(grid->item(grid->rowCount() - 1, 4)->text(), QString("$100.00"));
        // In whole dollars, as on the Winnings page: $141.67 won shows as $142.00.
        QStringList amounts;
        // The last two history rows are this card's two wagers.
        for (int row = grid->rowCount() - 2; row < grid->rowCount(); ++row) {
            amounts << grid->item(row, 6)->text();
            QVERIFY(grid->item(row, 7)->text().endsWith(".00"));
        }
        QVERIFY2(amounts.contains("$142.00"), qPrintable(amounts.join(", ")));
        // Each wager at the price the betting screen showed for its fighter.
        QStringList prices;
        for (int row = grid->rowCount() - 2; row < grid->rowCount(); ++row) {
            prices << grid->item(row, 3)->text();
        }
        prices.sort();
        // The favourite's wager is listed at 12-5 and the underdog's at the reversed 5-12.
        QCOMPARE(prices, (QStringList{"12-5", "5-12"}));
    }
};

// Makes a main that creates the application object the widgets need and runs the private slots as
// tests, in the order they are declared.
QTEST_MAIN(FightCardTest)
#include "fight_card_test.moc"
