// The pre-fight screens, the training camp and the settings screen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

#include "competitions/ui/training_screens.h"
#include "outside/collections.h"
#include "outside/database.h"
#include "outside/lookup_tables.h"
#include "screens/prefight/prefight_screens.h"
#include "shell/form_helpers.h"
#include "shell/settings_screen.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;
using korvell::testing::Click;
using korvell::testing::WhenShown;

namespace {

// Looks a widget up by object name among all descendants of the screen, since findChild searches
// recursively by default. It returns nullptr when no widget has that name. The default type of
// QWidget lets callers that only need visibility, position or focus leave out the template
// argument.
template <class W = QWidget>
W* Child(QWidget* screen, const QString& name) {
    return screen->findChild<W*>(name);
}

// Builds a fighter with only the id, both names and the style set, and every other field at its
// CFighter default. Tests that need a trainer, cut man or title set those fields on the returned
// copy.
CFighter Fighter(Long id, const char* first, const char* last, int style = 0) {
    CFighter fighter;
    fighter.FighterId = id;
    fighter.FirstName = first;
    fighter.LastName = last;
    fighter.Style = Integer(style);
    return fighter;
}

}  // namespace

// Runs its private slots in order after initTestCase. All of them share one database file, one
// program folder and one stage, so cornermen added and settings stored by one slot are still there
// for the slots after it.
class PrefightTest : public QObject {
    Q_OBJECT
  private:
    testing::ProgramFolder folder_;
    // Holds the database file and any fight files the slots save. Both are removed together with
    // the directory when the test object is destroyed.
    QTemporaryDir dir_;
    // Created in initTestCase rather than in the constructor, because it needs the path inside
    // dir_.
    std::unique_ptr<Database> db_;
    std::unique_ptr<FBlackBG> stage_;

    // Fills the aggregate in declaration order: database, environment, stage, an empty member, the
    // mode and two more empty members. Pickers and texts are set afterwards by the slots that need
    // them. The generator is seeded with 7, so every screen built from a context makes the same
    // draws on every run. The context holds references into the fixture and must not outlive it.
    PrefightContext Context(int mode = kSingleBoutMode) {
        PrefightContext context{*db_, *folder_.env, *stage_, {}, mode, {}, {}};
        context.random = std::make_shared<SeededRandom>(7);
        return context;
    }

  private slots:
    void initTestCase() {
        // The database file lives in the temporary directory and starts from the roster data under
        // the source tree. Slots that take titles, fighters or cornermen from it depend on that
        // roster having them.
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        // One windowed stage is started once for the whole run. Screens that must be on screen are
        // adopted into it, and released again before their slot ends.
        stage_ = std::make_unique<FBlackBG>(FBlackBG::Presentation::Windowed);
        stage_->Start();
    }

    void goingBackAlwaysReturnsToTheFighters() {
        // Each case lists one answer per screen visit, where true means go on and false means go
        // back. It also gives the path of screens the chain must take and the chain's result.
        struct Case {
            std::vector<bool> answers;  // in the order the screens are met
            QString path;
            bool result;
        };
        // Tracing the first case: F yes, A yes, C no returns to F rather than A, and F no leaves,
        // giving path FACF and false. In the second case, A no returns to F, and then F, A and C
        // all go on, giving FAFAC and true.
        const std::vector<Case> cases = {
            {{true, true, false, false}, "FACF", false},
            {{true, false, true, true, true}, "FAFAC", true},
            {{false}, "F", false},
        };
        for (const Case& c : cases) {
            QString path;
            std::size_t next = 0;
            // Records which screen ran and consumes the next answer. at() throws when the chain
            // visits more screens than the case lists, so an extra visit fails the case instead of
            // reading past the end.
            auto step = [&](QChar screen) {
                path += screen;
                return c.answers.at(next++);
            };
            const bool result = RunPrefightChain(
                {[&] { return step('F'); }, [&] { return step('A'); }, [&] { return step('C'); }});
            QCOMPARE(path, c.path);
            QCOMPARE(result, c.result);
        }
    }

    void proceedWaitsForBothFighters() {
        PrefightContext context = Context();
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, CBout{});
        // Proceed is reached through Navigate(1), and every other command through Command by its
        // object name.
        auto enabled = [&](const QString& name) {
            return name == "proceed" ? screen.Navigate(1)->isEnabled()
                                     : screen.Command(name)->isEnabled();
        };
        // With an empty pair, each corner shows its placeholder label and nothing can go forward
        // or be cleared.
        QCOMPARE(Child<QLabel>(&screen, "lblSelFighter_1")->text(), QString("Fighter 1"));
        QVERIFY(!enabled("proceed") && !enabled("cmdTitleFight") && !enabled("cmdLoadSaveClear_1"));
        QVERIFY(!enabled("cmdLoadSaveClear_2"));  // nothing to clear yet

        // A pick in one corner alone enables only that corner's clear command. Proceed and the
        // title fight stay off until both corners are filled.
        screen.ApplyPickedFighter(2, Fighter(11, "Ray", "Dunmore"));
        QVERIFY(!enabled("proceed") && !enabled("cmdTitleFight"));
        QVERIFY(enabled("cmdLoadSaveClear_2"));
        screen.ApplyPickedFighter(1, Fighter(12, "Al", "Baxter"));
        QVERIFY(enabled("proceed") && enabled("cmdTitleFight") && enabled("cmdLoadSaveClear_1"));

        // Clear empties both corners, so every control enabled by the two picks turns off again.
        screen.Clear();
        QVERIFY(!enabled("proceed") && !enabled("cmdTitleFight") && !enabled("cmdLoadSaveClear_2"));
    }

    void theKeyboardStartsOnTheNextStep() {
        PrefightContext context = Context();
        FPrefightFighters screen(context);
        // Installs a hook that records which widget has focus at the moment the screen appears,
        // then presses back so that GetFighters returns. A copy of the pair is passed, so the
        // caller's pair is not changed by the call.
        const auto startsOn = [&](const FighterPair& fighters) {
            QString focused;
            WhenShown("FPrefightFighters", [&focused](QWidget* shown) {
                const QWidget* widget = QApplication::focusWidget();
                focused = widget ? widget->objectName() : QString("nothing");
                Click(shown, "cmdNavigate_0");
            });
            FighterPair copy = fighters;
            CBout bout;
            screen.GetFighters(copy, bout);
            return focused;
        };
        FighterPair fighters;
        // With no picks, focus starts on the first corner's pick label.
        QCOMPARE(startsOn(fighters), QString("lblSelFighter_1"));
        // From there Tab goes on through both corners to the commands, as on any screen.
        QStringList reached;
        WhenShown("FPrefightFighters", [&reached](QWidget* shown) {
            // The loop is capped at 40 Tab presses so that a focus cycle cannot loop forever. It
            // also stops early if nothing in the screen holds focus.
            for (int i = 0; i < 40 && shown->focusWidget(); ++i) {
                reached << shown->focusWidget()->objectName();
                QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
            }
            Click(shown, "cmdNavigate_0");
        });
        FighterPair none;
        CBout rules;
        screen.GetFighters(none, rules);
        // (Title fight and Proceed wait for two fighters.)
        for (const char* name : {"lblSelFighter_2", "lblCutMan_2", "cmdOptions", "cmdNavigate_0"}) {
            // On failure, the message names the missing widget followed by every widget that was
            // reached, in order.
            QVERIFY2(reached.contains(name), qPrintable(name + (": " + reached.join(','))));
        }
        // With one corner filled, focus starts on the second corner. With both filled, it starts
        // on Proceed (cmdNavigate_1).
        fighters[1].Fighter = Fighter(31, "Al", "Baxter");
        QCOMPARE(startsOn(fighters), QString("lblSelFighter_2"));
        fighters[2].Fighter = Fighter(32, "Ray", "Dunmore");
        QCOMPARE(startsOn(fighters), QString("cmdNavigate_1"));
    }

    void oneFighterInBothCornersIsRefusedAtProceed() {
        PrefightContext context = Context();
        FPrefightFighters screen(context);
        // The screen is adopted into the stage before it is shown, and released at the end so the
        // next slot finds the stage without it.
        stage_->Adopt(&screen);
        screen.Load(FighterPair{}, CBout{});
        screen.show();
        screen.ApplyPickedFighter(1, Fighter(12, "Al", "Baxter"));
        // Both corners now hold the same fighter, with the same id and names.
        screen.ApplyPickedFighter(2, Fighter(12, "Al", "Baxter"));
        testing::MessageCatcher catcher;
        // The refusal is a message that names the fighter, and the screen stays visible. After the
        // second corner is changed to another fighter, the same click passes and the screen hides.
        screen.Navigate(1)->click();
        QVERIFY2(catcher.text.contains("same fighter (Al Baxter)"), qPrintable(catcher.text));
        QVERIFY(screen.isVisible());
        screen.ApplyPickedFighter(2, Fighter(11, "Ray", "Dunmore"));
        screen.Navigate(1)->click();
        QVERIFY(!screen.isVisible());
        stage_->Release(&screen);
    }

    void goingBackAsksBeforeThePicksAreLost() {
        PrefightContext context = Context();
        QString saved;
        // Returns whatever path saved holds when the question is asked. It is empty until both
        // corners are filled and a file name is set.
        context.pickers.file = [&saved](QWidget*, int, const QString&) { return saved; };
        FPrefightFighters screen(context);
        stage_->Adopt(&screen);
        screen.Load(FighterPair{}, CBout{});
        screen.show();
        // With no picks there is nothing to lose, so Escape leaves at once without a question.
        QTest::keyClick(&screen, Qt::Key_Escape);  // nothing picked: no question
        QVERIFY(screen.isHidden());
        screen.show();
        screen.ApplyPickedFighter(1, Fighter(12, "Al", "Baxter"));
        // One corner filled cannot be saved: the user may only drop the pick or stay.
        auto* stay = testing::AnswerNextQuestion(&screen, "Cancel");
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY2(stay->text.contains("back to the menu"), qPrintable(stay->text));
        QStringList commands = stay->commands;
        // The commands are sorted before comparing, so the order of the buttons in the question
        // does not matter.
        commands.sort();
        QCOMPARE(commands, (QStringList{"Cancel", "Discard Picks"}));
        QVERIFY(screen.isVisible());
        // Both corners filled: Save... writes the fight, then the screen goes back.
        screen.ApplyPickedFighter(2, Fighter(11, "Ray", "Dunmore"));
        saved = dir_.filePath("picked.fight");
        // With both corners filled the question offers Save.... Answering it uses the file
        // picker's path, writes the file there and lets the screen go back.
        auto* save = testing::AnswerNextQuestion(&screen, "Save...");
        screen.Navigate(0)->click();
        QVERIFY(save->commands.contains("Save..."));
        QVERIFY(QFile::exists(saved));
        QVERIFY(screen.isHidden());
        stage_->Release(&screen);

        // Back from the next screen of the set-up, the picks are still the user's own.
        FPrefightFighters chain(context);
        FighterPair fighters;
        CBout bout;
        // The first run fills both corners and proceeds, so GetFighters returns true.
        WhenShown("FPrefightFighters", [](QWidget* shown) {
            auto* fightersScreen = static_cast<FPrefightFighters*>(shown);
            fightersScreen->ApplyPickedFighter(1, Fighter(12, "Al", "Baxter"));
            fightersScreen->ApplyPickedFighter(2, Fighter(11, "Ray", "Dunmore"));
            Click(shown, "cmdNavigate_1");
        });
        QVERIFY(chain.GetFighters(fighters, bout));
        testing::MessageCatcher* again = nullptr;
        // The second run on the same screen still holds those picks, so Escape asks before
        // dropping them. Answering Discard Picks makes GetFighters return false, and Asked
        // confirms that the question appeared.
        WhenShown("FPrefightFighters", [&again](QWidget* shown) {
            again = testing::AnswerNextQuestion(shown, "Discard Picks");
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        QVERIFY(!chain.GetFighters(fighters, bout));
        QVERIFY(again && again->Asked());
    }

    void theFightersScreenShowsTheRoundsAndTheTitle() {
        PrefightContext context = Context();
        FPrefightFighters screen(context);
        CBout bout;
        // The terms line is built as the rounds count, a bullet (U+2022) and the title part. With
        // 12 rounds and no title it reads "12 Rounds • Non-title bout".
        bout.ScheduledRounds = 12;
        screen.Load(FighterPair{}, bout);
        auto* terms = Child<QLabel>(&screen, "lblTerms");
        QCOMPARE(terms->text(), QString("12 Rounds  \u2022  Non-title bout"));
        const std::vector<CTitle> titles = NTitles(*db_).All();
        QVERIFY(!titles.empty());
        // Setting the first title from the roster turns the title part into "For the " followed by
        // that title's name.
        bout.TitleId = titles.front().Id;
        screen.Load(FighterPair{}, bout);
        QCOMPARE(terms->text(), QStringLiteral("12 Rounds  \u2022  For the %1")
                                    .arg(QString::fromStdString(titles.front().Name)));
    }

    void oneFighterCarriesTheBias() {
        PrefightContext context = Context();
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, CBout{});
        // Only one corner can carry a bias at a time. Setting corner 2 to 2 resets corner 1, which
        // had 1, to 0, and setting corner 1 to 2 then resets corner 2.
        screen.Spinner(1)->SetValue(1);
        screen.Spinner(2)->SetValue(2);
        QCOMPARE(screen.Spinner(1)->Value(), 0);
        screen.Spinner(1)->SetValue(2);
        QCOMPARE(screen.Spinner(2)->Value(), 0);
        QCOMPARE(screen.Spinner(1)->Text()->text(), QString::fromStdString(BiasName(2)));

        FighterPair fighters;
        CBout bout;
        // With corner 1 showing 2, Store writes BiasTwoFighter 1, BiasOneFighter 0 and
        // BiasedFighter 1.
        screen.Store(fighters, bout);
        QCOMPARE(bout.BiasTwoFighter, Integer(1));
        QCOMPARE(bout.BiasOneFighter, Integer(0));
        QCOMPARE(bout.BiasedFighter, Integer(1));
        // The accepted bias is what the screen shows next time.
        FPrefightFighters again(context);
        // Loading those stored values into a new screen puts 2 back on corner 1 and 0 on corner 2.
        again.Load(fighters, bout);
        QCOMPARE(again.Spinner(1)->Value(), 2);
        QCOMPARE(again.Spinner(2)->Value(), 0);
    }

    void aFighterBringsHisCornerOrTheUsualOne() {
        PrefightContext context = Context();
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, CBout{});
        NCornermen cornermen(*db_);
        CFighter plain = Fighter(21, "No", "Corner");
        // Zero ids for both cornermen make the screen fall back to trainer 1 and cut man 3. The
        // labels then show those cornermen's names from the database.
        plain.TrainerId = 0;
        plain.CutManId = 0;
        screen.ApplyPickedFighter(1, plain);
        QCOMPARE(screen.WorkingTrainer(1).Id, Long(1));
        QCOMPARE(screen.WorkingCutMan(1).Id, Long(3));
        QCOMPARE(Child<QLabel>(&screen, "lblTrainer_1")->text(),
                 QString::fromStdString(cornermen.Item(1).Name));
        QCOMPARE(Child<QLabel>(&screen, "lblCutMan_1")->text(),
                 QString::fromStdString(cornermen.Item(3).Name));

        // Nonzero ids are kept as given, so the second corner works with trainer 2 and cut man 4.
        CFighter cornered = Fighter(22, "Has", "Corner");
        cornered.TrainerId = 2;
        cornered.CutManId = 4;
        screen.ApplyPickedFighter(2, cornered);
        QCOMPARE(screen.WorkingTrainer(2).Id, Long(2));
        QCOMPARE(screen.WorkingCutMan(2).Id, Long(4));

        // Written back with the career stage and condition shown.
        screen.Spinner(4)->SetValue(3);
        screen.Spinner(6)->SetValue(9);
        FighterPair fighters;
        CBout bout;
        screen.Store(fighters, bout);
        QCOMPARE(fighters[1].Trainer.Id, Long(1));
        QCOMPARE(fighters[2].CutMan.Id, Long(4));
        QCOMPARE(fighters[2].CareerStage, Integer(3));
        QCOMPARE(fighters[2].Condition, Integer(9));
        QCOMPARE(fighters[2].Fighter.LastName, std::string("Corner"));
    }

    void aGenericCornerShowsTheStandInTheBoutWillName() {
        PrefightContext context = Context();
        // Answers the three ids listed with fixed texts and every other id with an empty string.
        // This lets the slot tell which text each corner label was filled from.
        context.texts = [](std::int32_t id) -> std::string {
            const std::map<std::int32_t, std::string> standIns = {
                {9001, "Augie Standin"}, {9002, "Second Standin"}, {9501, "Cy Cutter"}};
            const auto found = standIns.find(id);
            return found != standIns.end() ? found->second : std::string();
        };
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, CBout{});
        // Both take the generic trainer (1); corner 1 the generic cut man (3), corner 2 one of
        // his own (4), who shows by his name.
        CFighter first = Fighter(21, "No", "Corner");
        first.TrainerId = 1;
        first.CutManId = 3;
        CFighter second = Fighter(22, "Half", "Corner");
        second.TrainerId = 1;
        second.CutManId = 4;
        // The same trainer id 1 shows the text for 9001 in corner 1 and the text for 9002 in
        // corner 2. Cut man 3 in corner 1 shows the text for 9501.
        screen.ApplyPickedFighter(1, first);
        screen.ApplyPickedFighter(2, second);
        const auto shown = [&screen](const char* name) {
            return Child<QLabel>(&screen, name)->text();
        };
        QCOMPARE(shown("lblTrainer_1"), QString("Augie Standin"));
        QCOMPARE(shown("lblCutMan_1"), QString("Cy Cutter"));
        QCOMPARE(shown("lblTrainer_2"), QString("Second Standin"));
        // Cut man 4 is not generic, so his label shows his own name from the database.
        QCOMPARE(shown("lblCutMan_2"), QString::fromStdString(NCornermen(*db_).Item(4).Name));
        QVERIFY(Child<QLabel>(&screen, "lblTrainer_1")->toolTip().contains("generic trainer"));
        // The stored corner is what the bout is given: it names the stand-in itself.
        QCOMPARE(screen.WorkingTrainer(1).Name, std::string("generic trainer"));
    }

    void aSavedFightComesBack() {
        PrefightContext context = Context();
        // At least two fighters must be in the roster, because at(1) throws otherwise.
        const std::vector<CFighter> all = NFighters(*db_).All();
        QString saved = dir_.filePath("fight.kvf");
        // Gives the fight file's path only when the picker is asked for kind 7 or kind 6. Any
        // other kind gets an empty path.
        context.pickers.file = [&](QWidget*, int kind, const QString&) {
            return kind == 7 || kind == 6 ? saved : QString();
        };
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, CBout{});
        screen.ApplyPickedFighter(1, all.at(0));
        screen.ApplyPickedFighter(2, all.at(1));
        screen.Spinner(2)->SetValue(1);
        screen.Spinner(5)->SetValue(4);
        // The screen's current bout is taken as the base for the rules, changed to 4 rounds and
        // scoring system 2, and loaded again. Load drops the picks and spinner values, so they are
        // applied a second time before saving.
        CBout rules = screen.WorkingBout();
        rules.ScheduledRounds = 4;
        rules.ScoringSystem = 2;
        screen.Load(FighterPair{}, rules);
        screen.ApplyPickedFighter(1, all.at(0));
        screen.ApplyPickedFighter(2, all.at(1));
        screen.Spinner(2)->SetValue(1);
        screen.Spinner(5)->SetValue(4);
        screen.SaveFile();

        FPrefightFighters other(context);
        other.Load(FighterPair{}, CBout{});
        // A fresh screen loading the file gets back the rules, the second fighter, spinner 5 at 4
        // and spinner 2 at 1. OptionsChanged reports true, and Proceed is enabled because both
        // corners are filled.
        other.LoadFile();
        QVERIFY(other.OptionsChanged());
        QCOMPARE(other.WorkingFighter(2).Fighter.FighterId, all.at(1).FighterId);
        QCOMPARE(other.Spinner(5)->Value(), 4);
        QCOMPARE(other.Spinner(2)->Value(), 1);
        QVERIFY(other.Navigate(1)->isEnabled());

        // Visiting the rules and cancelling keeps what the file brought in.
        WhenShown("FPrefightRules", [](QWidget* rules) { Click(rules, "cmdNavigate_0"); });
        other.OpenRules();
        QVERIFY(other.OptionsChanged());
        FighterPair fighters;
        CBout bout;
        other.Store(fighters, bout);
        QCOMPARE(bout.ScheduledRounds, Integer(4));
        QCOMPARE(bout.ScoringSystem, Integer(2));

        // A trainer removed from the records after the file was saved is said by his job,
        // corner and number, and the usual trainer takes his place.
        NCornermen cornermen(*db_);
        CCornerman gone;
        gone.FirstName = "Temporary";
        gone.LastName = "Second";
        // The new cornerman is saved with the second fighter in the same file and then removed.
        // Loading the file again therefore meets a trainer id that the database no longer has.
        const Long goneId = cornermen.Add(gone, true);
        CFighter second = all.at(1);
        second.TrainerId = goneId;
        screen.ApplyPickedFighter(2, second);
        screen.SaveFile();
        cornermen.Remove(goneId, true);
        testing::MessageCatcher catcher;
        FPrefightFighters again(context);
        again.Load(FighterPair{}, CBout{});
        again.LoadFile();
        // The message names the job, the corner and the missing id. The usual trainer, item 1, is
        // put in the gone trainer's place with a name that is not empty.
        QVERIFY2(catcher.text.contains(
                     QStringLiteral("the trainer in corner 2 (cornerman %1), replaced by the usual "
                                    "trainer")
                         .arg(goneId)),
                 qPrintable(catcher.text));
        QCOMPARE(again.WorkingFighter(2).Trainer.Id, cornermen.Item(1).Id);
        QVERIFY(!again.WorkingFighter(2).Trainer.Name.empty());
    }

    void theKeyboardReachesEveryControlOfTheFighters() {
        UseFullKeyboardFocus();
        PrefightContext context = Context();
        const std::vector<CFighter> all = NFighters(*db_).All();
        FPrefightFighters screen(context);
        screen.Load(FighterPair{}, CBout{});
        // Both corners are filled so that Proceed, the title fight and the clear commands are
        // enabled and can take focus.
        screen.ApplyPickedFighter(1, all.at(0));
        screen.ApplyPickedFighter(2, all.at(1));
        stage_->Adopt(&screen);
        screen.show();
        screen.activateWindow();
        // Keyboard focus goes only to the active window, so the slot waits until the stage is
        // active before pressing Tab.
        QVERIFY(QTest::qWaitForWindowActive(stage_.get()));
        Child(&screen, "lblSelFighter_1")->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // Forty presses are enough to go round the screen's controls at least once. Every widget
        // that held focus is recorded so the list below can be checked against it.
        for (int i = 0; i < 40; ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            reached << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        for (const char* name : {"lblSelFighter_1", "lblSelFighter_2", "lblTrainer_1",
                                 "lblCutMan_2", "txtField_5", "cmdOptions", "cmdTitleFight",
                                 "cmdLoadSaveClear_0", "cmdNavigate_0", "cmdNavigate_1"}) {
            QVERIFY2(reached.contains(name), name);
        }

        // Enter on a focused command presses it; Escape goes back.
        bool rulesShown = false;
        // The hook proves that Enter on the focused Options command opened the rules. Escaping
        // from the rules must leave OptionsChanged false.
        WhenShown("FPrefightRules", [&](QWidget* rules) {
            rulesShown = true;
            QTest::keyClick(rules, Qt::Key_Escape);
        });
        auto* options = Child(&screen, "cmdOptions");
        options->setFocus(Qt::TabFocusReason);
        QTest::keyClick(options, Qt::Key_Return);
        QVERIFY(rulesShown);
        QVERIFY(!screen.OptionsChanged());
        // (Going back drops the two fighters picked here, which the screen asks about first.)
        testing::AnswerNextQuestion(&screen, "Discard Picks");
        QTest::keyClick(Child(&screen, "txtField_1"), Qt::Key_Escape);
        QVERIFY(screen.isHidden());
        QVERIFY(!screen.Result());
        screen.show();
        // Return in a field presses the default command, Proceed. That hides the screen with a
        // true result.
        QTest::keyClick(Child(&screen, "txtField_1"), Qt::Key_Return);  // the default: Proceed
        QVERIFY(screen.isHidden());
        QVERIFY(screen.Result());
        stage_->Release(&screen);
    }

    void aLongCornermanNameStaysReadable() {
        QWidget screen;
        screen.setStyleSheet(ScreenStyleSheet());
        auto* field = new ClickLabel(&screen);
        // The label is 165 pixels wide. The short name fits at the normal size, so it keeps its
        // text and gets no tooltip.
        field->setGeometry(0, 0, 165, 30);
        SetChoiceFitted(field, "Sal Marchetti");
        QCOMPARE(field->text(), QString("Sal Marchetti"));
        QVERIFY(field->toolTip().isEmpty());
        const QString longName = "Salvatore Marchetelli-Buonaventura";
        // The long name first gets a smaller font-size in the label's style sheet. It is then cut
        // with an ellipsis (U+2026), and the whole name goes into the tooltip.
        SetChoiceFitted(field, longName);
        // Smaller first, then cut, and always readable whole in the tooltip.
        QVERIFY(field->styleSheet().contains("font-size"));
        QCOMPARE(field->toolTip(), longName);
        QVERIFY(field->text().endsWith(QChar(0x2026)));
    }

    void theRoundsStoredAreTheRoundsShown() {
        PrefightContext context = Context();
        FPrefightRules rules(context);
        // Each rounds count is loaded and stored again. The stored count must equal the number the
        // rounds spinner shows, including counts that the spinner may not list.
        for (int rounds : {15, 12, 11, 4, 3, 2}) {
            CBout bout;
            bout.ScheduledRounds = Integer(rounds);
            rules.Load(bout);
            rules.Store(bout);
            QCOMPARE(int(bout.ScheduledRounds), rules.Spinner(1)->Text()->text().toInt());
        }
        CBout bout;
        rules.Load(bout);
        // Each of the spinner's positions 0 to 6 must store the exact count its text shows.
        for (int position = 0; position <= 6; ++position) {
            rules.Spinner(1)->SetValue(position);
            rules.Store(bout);
            QCOMPARE(QString::number(bout.ScheduledRounds), rules.Spinner(1)->Text()->text());
        }
        // The rules and the judges' bias go back as shown.
        rules.Rule(1)->setChecked(true);
        rules.TwoMinuteRounds()->setChecked(true);
        rules.Spinner(0)->SetValue(2);
        rules.Spinner(2)->SetValue(1);
        rules.Store(bout);
        QVERIFY(bout.SavedByTheBell && bout.TwoMinuteRounds);
        QCOMPARE(bout.ScoringSystem, Integer(2));
        QCOMPARE(bout.JudgesBias, Integer(1));
    }

    void theRulesScreenFollowsTheCompetition() {
        CBout bout;
        {
            // In fight card mode the date and location are hidden, and the announcer takes the
            // date's position with the label "Announcer". The rounds field (txtField_1) stays
            // visible.
            PrefightContext context = Context(kFightCardMode);
            FPrefightRules rules(context);
            rules.Load(bout);
            QVERIFY(Child(&rules, "lblFightDate")->isHidden());
            QVERIFY(Child(&rules, "lblLocation")->isHidden());
            QCOMPARE(Child(&rules, "lblAnnouncer")->pos(), Child(&rules, "lblFightDate")->pos());
            QCOMPARE(Child<QLabel>(&rules, "lblFX_3")->text(), QString("Announcer"));
            QVERIFY(!Child(&rules, "txtField_1")->isHidden());
        }
        {
            // In tournament mode the rounds field and lblFX_6 are hidden, and the fight date
            // shows. Each block destroys its screen before the next one is built.
            PrefightContext context = Context(kTournamentMode);
            FPrefightRules rules(context);
            rules.Load(bout);
            QVERIFY(Child(&rules, "txtField_1")->isHidden());
            QVERIFY(Child(&rules, "lblFX_6")->isHidden());
            QVERIFY(!Child(&rules, "lblFightDate")->isHidden());
        }
    }

    void theTitleLineNamesTheDefender() {
        PrefightContext context = Context();
        const std::vector<CTitle> titles = NTitles(*db_).All();
        // Two titles are needed, one to defend and one to switch to.
        QVERIFY(titles.size() >= 2);
        const CTitle& title = titles[0];
        const QString name = QString::fromStdString(title.Name);
        FighterPair fighters;
        fighters[1].Fighter = Fighter(1, "Al", "Baxter");
        fighters[2].Fighter = Fighter(2, "Ray", "Dunmore");
        // TitleIds lists held titles between bars, so "|id|" makes the first fighter hold this
        // title.
        fighters[1].Fighter.TitleIds = "|" + std::to_string(title.Id) + "|";
        CBout bout;
        bout.TitleId = title.Id;

        FPrefightTitleFight screen(context);
        screen.Load(fighters, bout);
        QCOMPARE(screen.CheckedTitle(), title.Id);
        // The holder of the checked title defends it against the other fighter.
        QCOMPARE(screen.CommentaryLine(),
                 "Al Baxter will defend the " + name + " title against Ray Dunmore.");

        // One title at most: checking another unchecks the first.
        screen.CheckTitle(titles[1].Id);
        int checked = 0;
        for (int i = 0; i < screen.Titles()->count(); ++i) {
            checked += screen.Titles()->item(i)->checkState() == Qt::Checked;
        }
        QCOMPARE(checked, 1);
        QCOMPARE(screen.CommentaryLine(), "Al Baxter and Ray Dunmore will compete for the " +
                                              QString::fromStdString(titles[1].Name) + " title.");
        // Title id 0 unchecks every title and gives the line for a bout with no title.
        screen.CheckTitle(0);
        QCOMPARE(screen.CommentaryLine(), QString("This is not a title bout."));

        // When both hold it, the second fighter defends.
        fighters[2].Fighter.TitleIds = fighters[1].Fighter.TitleIds;
        screen.Load(fighters, bout);
        QCOMPARE(screen.CommentaryLine(),
                 "Ray Dunmore will defend the " + name + " title against Al Baxter.");

        // Accepting writes the checked title; cancelling leaves the bout alone.
        WhenShown("FPrefightTitleFight", [&](QWidget* shown) {
            static_cast<FPrefightTitleFight*>(shown)->CheckTitle(titles[1].Id);
            Click(shown, "cmdNavigate_1");
        });
        QVERIFY(screen.GetTitleFight(fighters, bout));
        QCOMPARE(bout.TitleId, titles[1].Id);
        // Cancelling with no title checked returns false and leaves the bout's title as the last
        // accepted one.
        WhenShown("FPrefightTitleFight", [&](QWidget* shown) {
            static_cast<FPrefightTitleFight*>(shown)->CheckTitle(0);
            Click(shown, "cmdNavigate_0");
        });
        QVERIFY(!screen.GetTitleFight(fighters, bout));
        QCOMPARE(bout.TitleId, titles[1].Id);
    }

    void styleSpinnersOnTheAnalysis() {
        PrefightContext context = Context();
        FighterPair fighters;
        // Style 2 for the first fighter shows spinner value 0 with its bar enabled and an "either"
        // line. Style 1 for the second shows "Slugger" at value 1 with its bar disabled and no
        // "either" line.
        fighters[1].Fighter = Fighter(1, "Al", "Baxter", 2);
        fighters[2].Fighter = Fighter(2, "Ray", "Dunmore", 1);
        fighters[2].Condition = 5;
        FPrefightAnalysis screen(context);
        screen.Load(fighters, CBout{});
        QCOMPARE(screen.Spinner(1)->Value(), 0);
        QVERIFY(screen.Spinner(1)->Bar()->isEnabled());
        QVERIFY(screen.EitherStyle(1)->text().startsWith("Baxter may fight as either"));
        QVERIFY(screen.ControlFactors(1)->text().startsWith("Baxter has a Control Factor of 8"));
        QCOMPARE(screen.Spinner(2)->Value(), 1);
        QCOMPARE(screen.Spinner(2)->Text()->text(), QString("Slugger"));
        QVERIFY(!screen.Spinner(2)->Bar()->isEnabled());
        QVERIFY(screen.ControlFactors(2)->text().startsWith("Dunmore, a Slugger, has a Control"));
        QVERIFY(screen.EitherStyle(2)->text().isEmpty());
        // The Left key on the disabled spinner leaves its value at 1.
        QTest::keyClick(screen.Spinner(2)->Text(), Qt::Key_Left);
        QCOMPARE(screen.Spinner(2)->Value(), 1);
        // Training is for fighters without a set condition.
        QVERIFY(screen.TrainingCommand(1)->isEnabled());
        QVERIFY(!screen.TrainingCommand(2)->isEnabled());

        // Right moves the first fighter's spinner from 0 to 1, so Store writes style 1 for both
        // fighters.
        QTest::keyClick(screen.Spinner(1)->Text(), Qt::Key_Right);
        screen.Store(fighters);
        QCOMPARE(fighters[1].Fighter.Style, Integer(1));
        QCOMPARE(fighters[2].Fighter.Style, Integer(1));
    }

    void trainingOneFighterLeavesTheOther() {
        PrefightContext context = Context();
        FighterPair fighters;
        fighters[1].Fighter = Fighter(1, "Al", "Baxter");
        fighters[2].Fighter = Fighter(2, "Ray", "Dunmore");
        FPrefightAnalysis screen(context);
        screen.Load(fighters, CBout{});
        WhenShown("FTraining", [](QWidget* shown) {
            auto* choice = static_cast<FTraining*>(shown);
            // Proceed on the training screen stays off until an area is chosen. Choosing area 3
            // also shows the warning.
            QVERIFY(!choice->Navigate(1)->isEnabled());
            QVERIFY(choice->Warning()->isHidden());
            choice->ChooseArea(3);
            QVERIFY(!choice->Warning()->isHidden());
            Click(shown, "cmdNavigate_1");
            // The results hook is installed from inside the training hook, so it waits for the
            // results screen that follows the training screen's Proceed.
            WhenShown("FTrainingResults",
                      [](QWidget* results) { Click(results, "cmdNavigate_1"); });
        });
        // After one fighter trains, only that fighter's command turns off, and the chosen area 3
        // is kept as his focus.
        screen.Train(1);
        QVERIFY(!screen.TrainingCommand(1)->isEnabled());
        QVERIFY(screen.TrainingCommand(2)->isEnabled());
        QCOMPARE(screen.WorkingFighter(1).TrainingFocus, Integer(3));

        // Backing out trains nobody but remembers the area looked at.
        WhenShown("FTraining", [](QWidget* shown) {
            static_cast<FTraining*>(shown)->ChooseArea(5);
            Click(shown, "cmdNavigate_0");
        });
        screen.Train(2);
        QVERIFY(screen.TrainingCommand(2)->isEnabled());
        QCOMPARE(screen.WorkingFighter(2).TrainingFocus, Integer(5));
    }

    void trainingOutcomesReadFromTheirThird() {
        // Twelve texts for power training: 1-4 success, 5-8 middling, 9-12 poor.
        PrefightContext context = Context();
        // Answers 2800 with the count "12" and 2801 to 2812 with "T1" to "T12". The expected text
        // therefore shows which of the twelve was picked.
        context.texts = [](Long id) -> std::string {
            if (id == 2800) return "12";
            if (id > 2800 && id <= 2812) return "T" + std::to_string(id - 2800);
            return {};
        };
        std::array<int, 3> seen{};
        // Sixty seeds are used so that all three outcome groups occur. The check after the loop
        // fails if any group never appears.
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            FighterPair fighters;
            fighters[1].Fighter = Fighter(1, "Al", "Baxter");
            fighters[2].Fighter = Fighter(2, "Ray", "Dunmore");
            fighters[1].TrainingFocus = 1;
            // The same draws replayed: the text, then the camp's outcome.
            FighterPair replay = fighters;
            // Draws in the same order as the results screen: first the text number v from 1 to 4,
            // then the camp's outcome. Outcome 1 maps to group 0, outcome 4 to group 2 and
            // anything else to group 1. For example, outcome 4 with v 3 expects "T11".
            SeededRandom random(seed);
            const int v = random.RandomInteger(4, 1);
            const int outcome = replay[1].ApplyTraining(random);
            const int group = outcome == 1 ? 0 : outcome == 4 ? 2 : 1;
            ++seen[std::size_t(group)];

            // The results screen gets a new generator with the same seed, so its draws match the
            // replay above.
            context.random = std::make_shared<SeededRandom>(seed);
            FTrainingResults results(context);
            CBout bout;
            results.Load(1, fighters, bout);
            QCOMPARE(results.Results()->text(), QStringLiteral("T%1").arg(4 * group + v));
            QCOMPARE(results.Succeeded(), outcome == 1);
            // The press release and the link show only on success, and the newspaper shows
            // otherwise.
            QCOMPARE(results.PressRelease()->isHidden(), outcome != 1);
            QCOMPARE(results.Link()->isHidden(), outcome != 1);
            QCOMPARE(results.Newspaper()->isHidden(), outcome == 1);
        }
        QVERIFY(seen[0] > 0 && seen[1] > 0 && seen[2] > 0);
    }

    void conditioningPreparesBothFighters() {
        PrefightContext context = Context();
        FighterPair fighters;
        fighters[1].Fighter = Fighter(1, "Al", "Baxter");
        fighters[2].Fighter = Fighter(2, "Ray", "Dunmore");
        fighters[1].Condition = 10;
        CBout bout;
        FPrefightConditioning screen(context);
        // Load takes the pair by reference and fills each fighter's ConditionLevel. The labels
        // show the fighters' full names.
        screen.Load(fighters, bout);
        QVERIFY(fighters[1].ConditionLevel >= 0);
        QCOMPARE(Child<QLabel>(&screen, "lblSelFighter_2")->text(), QString("Ray Dunmore"));
        PrefightContext card = Context(kFightCardMode);
        FPrefightConditioning cardScreen(card);
        cardScreen.Load(fighters, bout);
        // In fight card mode, the forward command reads "Continue".
        QCOMPARE(cardScreen.Navigate(1)->text(), QString("Continue"));
    }

    void theSchedulerMarkSurvivesGoingBack() {
        PrefightContext context = Context();
        Integer initial = 0;
        {
            FSettings settings(context);
            // Setting the value away and then back to where it began still marks the scheduler
            // page changed. The fight page is not marked.
            initial = settings.DefaultBout(FSettings::kSchedulerPage).RepeatBout;
            settings.RepeatBout()->SetValue(initial + 5);
            settings.RepeatBout()->SetValue(initial);
            QVERIFY(settings.Changed(FSettings::kSchedulerPage));
            QVERIFY(!settings.Changed(FSettings::kFightPage));
            // The block's end destroys the settings. A new settings screen then reads back 7 above
            // the initial value, which shows the value was stored.
            settings.RepeatBout()->SetValue(initial + 7);
        }
        // Released: the scheduler's defaults were stored.
        FSettings again(context);
        QCOMPARE(again.RepeatBout()->Value(), initial + 7);
        // The scheduler's default bout is kind 1 and the tournament's is kind 2.
        QCOMPARE(again.DefaultBout(FSettings::kSchedulerPage).BoutKind, Integer(1));
        QCOMPARE(again.DefaultBout(FSettings::kTournamentPage).BoutKind, Integer(2));
    }

    void theTournamentDefaultsAreKept() {
        PrefightContext context = Context();
        {
            FSettings settings(context);
            // Level 1 is the final, shown on the right.
            QVERIFY(settings.LevelRounds(1)->x() > settings.LevelRounds(4)->x());
            QCOMPARE(settings.LevelRounds(1)->currentText(), QString("15"));
            settings.Brackets()->setCurrentText("8");
            settings.LevelRounds(1)->setCurrentText("12");
            settings.LevelRounds(3)->setCurrentText("6");
        }
        // Eight brackets are stored as 3 levels. Rounds index 0 stays 0, levels 1 and 3 keep the
        // 12 and 6 chosen, and levels 2 and 4 keep their values of 12 and 10.
        const TournamentDefaults stored = LoadTournamentDefaults(*folder_.env);
        QCOMPARE(stored.Levels, Integer(3));
        QCOMPARE(stored.Rounds, (std::array<Integer, 5>{0, 12, 12, 6, 10}));
        FSettings again(context);
        QCOMPARE(again.Brackets()->currentText(), QString("8"));
        QCOMPARE(again.LevelRounds(3)->currentText(), QString("6"));
        CTournament made;
        // Applying the stored defaults gives a tournament of 8 fighters whose stage 1 has 12
        // rounds.
        ApplyTournamentDefaults(made, stored);
        QCOMPARE(made.FighterCount(), Integer(8));
        QCOMPARE(made.Stage(1).Rounds, Integer(12));
    }

    void escapeLeavesTheSettingsAskingWhenSomethingChanged() {
        struct Case {
            bool change;
            QString answer;  // empty: no question expected
            bool left;
            bool kept;
        };
        // No change closes without a question. Cancel leaves the screen open, and when the block
        // destroys it the change is still kept. Discard drops the change, and Keep stores it.
        const std::vector<Case> cases = {
            {false, "", true, false},
            {true, "Cancel", false, true},  // still open: Done or Escape decides later
            {true, "Discard", true, false},
            {true, "Keep", true, true},
        };
        PrefightContext context = Context();
        for (const Case& c : cases) {
            Integer before = 0;
            {
                FSettings settings(context);
                before = settings.RepeatBout()->Value();
                settings.show();
                settings.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&settings));
                // Enter on a focused tab opens its page.
                auto* tab = Child<QPushButton>(&settings, "optTab_2");
                tab->setFocus(Qt::TabFocusReason);
                QTest::keyClick(tab, Qt::Key_Return);
                QCOMPARE(settings.CurrentTab(), int(FSettings::kSchedulerPage));
                if (c.change) settings.RepeatBout()->SetValue(before + 3);
                testing::MessageCatcher* question =
                    c.answer.isEmpty() ? nullptr : testing::AnswerNextQuestion(&settings, c.answer);
                // Escape is pressed in the spinner's text field, which has focus at that point.
                // The question, when one is expected, must ask whether to keep the changes.
                QTest::keyClick(settings.RepeatBout()->Text(), Qt::Key_Escape);
                QCOMPARE(settings.isHidden(), c.left);
                if (question) QVERIFY(question->text.contains("Keep the changes"));
            }
            FSettings again(context);
            // A fresh settings screen shows what was stored: 3 above the earlier value when the
            // change was kept, or the earlier value otherwise.
            QCOMPARE(again.RepeatBout()->Value(), c.kept ? before + 3 : before);
        }
    }

    void theSettingsPagesAreDarkAndReadable() {
        PrefightContext context = Context();
        FSettings settings(context);
        settings.show();
        for (int page = 0; page < 3; ++page) {
            settings.SelectTab(page);
            // Each page is grabbed as an image and sampled at one point as its background. That
            // point must be dark, with lightness under 80.
            QWidget* sheet = Child(&settings, QStringLiteral("picSettingsTab_%1").arg(page));
            const QImage shown = sheet->grab().toImage();
            const QColor back = shown.pixelColor(700, 120);
            QVERIFY2(back.lightness() < 80, qPrintable(back.name()));
            for (QLabel* label : sheet->findChildren<QLabel*>()) {
                // Every label's text colour must reach a contrast ratio of at least 4.5 against
                // that sampled background.
                QVERIFY2(testing::ContrastRatio(label->palette().color(QPalette::WindowText),
                                                back) >= 4.5,
                         qPrintable(label->text()));
            }
        }
    }

    void onlyAnAcceptedRulesScreenMarksItsBout() {
        PrefightContext context = Context();
        FSettings settings(context);
        // Backing out of the rules screen must leave the fight page unmarked.
        WhenShown("FPrefightRules", [](QWidget* rules) { Click(rules, "cmdNavigate_0"); });
        settings.OpenRules(FSettings::kFightPage);
        QVERIFY(!settings.Changed(FSettings::kFightPage));

        bool roundsHidden = false;
        // The rules screen opened for the tournament page hides the rounds field. Accepting it
        // marks that page changed, while the context keeps its single-bout mode.
        WhenShown("FPrefightRules", [&](QWidget* rules) {
            roundsHidden = Child(rules, "txtField_1")->isHidden();
            Click(rules, "cmdNavigate_1");
        });
        settings.OpenRules(FSettings::kTournamentPage);
        QVERIFY(roundsHidden);
        QVERIFY(settings.Changed(FSettings::kTournamentPage));
        QCOMPARE(context.fightMode, int(kSingleBoutMode));
    }
};

// Creates the application and runs every private slot in order. The generated moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PrefightTest)
#include "prefight_test.moc"
