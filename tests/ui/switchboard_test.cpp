/*
 * Tests the main menu screen. It checks which commands open once a flow is attached, how commands
 * light up under the pointer and move focus with the keyboard, and the hidden version panel and
 * engine options. It also checks the settings written on load and close, the missing-file report,
 * the commentary dump, and that Exit closes the stage. Each menu is built against a temporary
 * program folder from the fixture, either as a stage's child or standalone. Load must succeed
 * before the child controls looked up here are checked.
 */
#include "shell/switchboard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "outside/settings_store.h"
#include "outside/start_up.h"
#include "shell/pictures.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;
using korvell::testing::MessageCatcher;
using korvell::testing::ProgramFolder;

class SwitchboardTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qputenv("KORVELL_RESOURCES", KORVELL_SOURCE_DIR "/data/"); }

    void onlyCommandsWithAFlowAreEnabled() {
        ProgramFolder folder;
        FBlackBG stage;
        // Built with the stage as its parent, so after Load it sits in the screen area at 800x600
        // with picture 1001 as its background.
        FSwitchboard menu(&stage, *folder.env);
        QVERIFY(menu.Load());
        QCOMPARE(menu.parentWidget(), stage.ScreenArea());
        QCOMPARE(menu.size(), QSize(800, 600));
        QCOMPARE(AppliedPicture(&menu), 1001);
        // Captions are listed by command index. The empty caption belongs to the unused slot,
        // which stays hidden.
        const QStringList captions = {"Fight", "Fight Card", "Tournament", "Scheduler",
                                      "",      "Records",    "Settings",   "Exit"};
        for (int i = 0; i < FSwitchboard::kCommandCount; ++i) {
            auto* command = menu.findChild<MenuCommand*>(QStringLiteral("cmdMenu_%1").arg(i));
            QVERIFY(command);
            QCOMPARE(command->text(), captions[i]);
            // Before any flow is set, only Exit is enabled.
            QCOMPARE(command->isEnabled(), i == FSwitchboard::kExit);
            QCOMPARE(command->isHidden(), i == FSwitchboard::kUnused);
        }
        // An extra button that starts both hidden and disabled.
        auto* dump = menu.findChild<QPushButton*>("Command1");
        QVERIFY(dump && dump->isHidden() && !dump->isEnabled());
        QCOMPARE(dump->text(), QString("Create Commentary File"));

        // A flow enables its command; the menu is disabled while the flow runs.
        bool menuEnabledDuringFlow = true;
        // The flow records whether the menu was enabled while it ran. The value is checked right
        // after click(), which shows the flow runs synchronously inside the click.
        menu.SetFlow(FSwitchboard::kRecords, [&] { menuEnabledDuringFlow = menu.isEnabled(); });
        QVERIFY(menu.CommandButton(FSwitchboard::kRecords)->isEnabled());
        menu.CommandButton(FSwitchboard::kRecords)->click();
        QVERIFY(!menuEnabledDuringFlow);
        QVERIFY(menu.isEnabled());
        // Setting one command's flow does not enable the others.
        QVERIFY(!menu.CommandButton(FSwitchboard::kFight)->isEnabled());
        // A flow given to the unused slot still leaves that command disabled.
        menu.SetFlow(FSwitchboard::kUnused, [] {});
        QVERIFY(!menu.CommandButton(FSwitchboard::kUnused)->isEnabled());
    }

    void commandsFollowThePointer() {
        ProgramFolder folder;
        // Standalone with no stage, because only the button's colours are checked.
        FSwitchboard menu(nullptr, *folder.env);
        auto* exit = menu.CommandButton(FSwitchboard::kExit);
        // Three colours are checked in turn: the normal colour, the hover colour after an enter
        // event, and the normal colour again after a leave event.
        QCOMPARE(exit->TextColour(), QColor(0x00, 0xC0, 0xC0));
        // Sends an enter event straight to the button, so no real pointer movement is needed.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(exit, &enter);
        QCOMPARE(exit->TextColour(), QColor(0xFF, 0xE4, 0x2B));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(exit, &leave);
        QCOMPARE(exit->TextColour(), QColor(0x00, 0xC0, 0xC0));
    }

    void versionPanelTogglesOnDoubleClick() {
        ProgramFolder folder;
        FSwitchboard menu(nullptr, *folder.env);
        QVERIFY(menu.Load());
        auto* version = menu.findChild<QLabel*>("lblVersion");
        auto* toggle = menu.findChild<QLabel*>("lblToggleVersionInfo");
        QVERIFY(version && toggle);
        QVERIFY(version->isHidden());
        // VersionPanelText builds the text with CRLF line breaks, while the label holds plain LF
        // breaks, so the expected text is converted the same way.
        const QString expected =
            QString::fromStdString(VersionPanelText(*folder.env)).replace("\r\n", "\n");
        QCOMPARE(version->text(), expected);
        QVERIFY(expected.startsWith("EXE Version: "));
        QVERIFY(
            expected.endsWith("AppDataPath: " + QString::fromStdString(folder.env->AppDataPath())));
        // Each double-click on the toggle label flips the panel's visibility: the first shows it,
        // the second hides it again.
        QTest::mouseDClick(toggle, Qt::LeftButton);
        QVERIFY(!version->isHidden());
        QTest::mouseDClick(toggle, Qt::LeftButton);
        QVERIFY(version->isHidden());
    }

    void loadingStoresDataPathAndUnloadingStampsMaintenance() {
        ProgramFolder folder;
        {
            FSwitchboard menu(nullptr, *folder.env);
            QVERIFY(menu.Load());
            QCOMPARE(GetAppSetting(*folder.env, "DataPath"), folder.env->AppDataPath());
            // Loading stores DataPath but leaves MaintenanceDate unset.
            QVERIFY(GetAppSetting(*folder.env, "MaintenanceDate").empty());
            menu.close();
        }
        // After the close, MaintenanceDate holds a 19-character value.
        QCOMPARE(GetAppSetting(*folder.env, "MaintenanceDate").size(), std::size_t(19));
    }

    void hiddenOptionsStartAtTheirValues() {
        ProgramFolder folder;
        FSwitchboard menu(nullptr, *folder.env);
        QVERIFY(menu.Load());
        auto* frame = menu.findChild<QGroupBox*>("fraOptions");
        QVERIFY(frame && frame->isHidden());
        QCOMPARE(frame->title(), QString("Aggressiveness Options"));
        // Starting states: of the three aggressor rules only the second is chosen, and of the
        // three options the first two are checked.
        const bool rules[] = {false, true, false};
        for (int i = 0; i < 3; ++i) {
            auto* rule = menu.findChild<QRadioButton*>(QStringLiteral("optAggressor_%1").arg(i));
            QCOMPARE(rule->isChecked(), rules[i]);
        }
        const bool checks[] = {true, true, false};
        for (int i = 0; i < 3; ++i) {
            auto* check = menu.findChild<QCheckBox*>(QStringLiteral("chkOption_%1").arg(i));
            QCOMPARE(check->isChecked(), checks[i]);
        }
        // EngineOptionsForBouts reports those same starting values.
        const EngineOptions options = menu.EngineOptionsForBouts();
        QVERIFY(!options.AggressorRuleA && options.AggressorRuleB && !options.AggressorRuleC);
        QVERIFY(options.AggressivenessInCarryOver && options.AggressorScoringBonus);
        QVERIFY(!options.AggressionJudging);
        // The frame's controls still drive the options (for those who maintain the program).
        menu.findChild<QRadioButton*>("optAggressor_2")->setChecked(true);
        menu.findChild<QCheckBox*>("chkOption_2")->setChecked(true);
        // Radio buttons sharing a parent are mutually exclusive in Qt, so choosing the third
        // clears the second. Options() follows the controls at once.
        QVERIFY(menu.Options().AggressorRuleC && !menu.Options().AggressorRuleB);
        QVERIFY(menu.Options().AggressionJudging);
    }

    void aMissingRequiredFileIsReported() {
        // Resources with every commentary file but results.txt.
        QTemporaryDir resources;
        QDir(resources.path()).mkpath("commentary");
        // Seven empty commentary files are created. results.txt is left out, so it is the file
        // Load reports.
        for (const char* name :
             {"fixed", "action", "cuts", "fouls", "round-flow", "knockdowns", "training"}) {
            QFile file(resources.path() + "/commentary/" + name + ".txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The program folder is pointed at these resources, with a trailing slash on the path.
        ProgramFolder folder(resources.path() + "/");
        FSwitchboard menu(nullptr, *folder.env);
        // Captures the title, text and buttons of the message box raised during Load, so they can
        // be compared below.
        MessageCatcher catcher;
        // Load returns false, the message names the missing file's full path and offers only OK,
        // and the menu stays hidden.
        QVERIFY(!menu.Load());
        QCOMPARE(catcher.title, QString("Korvell 2001 - Missing File"));
        const QString missing = resources.path() + "/commentary/results.txt";
        QCOMPARE(catcher.text, "The following required program file is missing: " + missing +
                                   "\n\nPlease reinstall Korvell 2001 to correct this problem.");
        QCOMPARE(catcher.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(menu.isHidden());
    }

    void commentaryFileIsWrittenOrRefused() {
        ProgramFolder folder;
        FSwitchboard menu(nullptr, *folder.env);
        const QString path = folder.home.filePath("commentary.txt");
        // Writing succeeds, and the file's first line ends with a double quote followed by CRLF.
        QVERIFY(menu.CreateCommentaryFile(path));
        QFile dump(path);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QVERIFY(dump.readLine().endsWith("\"\r\n"));
        const QString bad = folder.home.filePath("no/such/folder/commentary.txt");
        MessageCatcher catcher;
        // A path inside folders that do not exist makes CreateCommentaryFile return false and
        // report "Unable to create" with that path.
        QVERIFY(!menu.CreateCommentaryFile(bad));
        QCOMPARE(catcher.text, "Unable to create " + bad + "\n\nAborting...");
    }

    void theKeyboardRunsTheMenu() {
        ProgramFolder folder;
        FBlackBG stage;
        stage.Start();
        auto* menu = new FSwitchboard(&stage, *folder.env);
        QVERIFY(menu->Load());
        int runs = 0;
        // Fight counts its runs. Settings gets an empty flow only so that it is enabled for the
        // focus moves below.
        menu->SetFlow(FSwitchboard::kFight, [&runs] { ++runs; });
        menu->SetFlow(FSwitchboard::kSettings, [] {});
        menu->FocusFirstCommand();
        auto* fight = menu->CommandButton(FSwitchboard::kFight);
        QVERIFY(fight->hasFocus());
        // Return and Enter both run the focused command's flow.
        QTest::keyClick(fight, Qt::Key_Return);
        QCOMPARE(runs, 1);
        QVERIFY(fight->hasFocus());  // back from the flow on the command that started it
        QTest::keyClick(fight, Qt::Key_Enter);
        QCOMPARE(runs, 2);
        // Down skips the commands that are not open; Up from the first goes round to Exit.
        QTest::keyClick(fight, Qt::Key_Down);
        // Only Fight, Settings and Exit are enabled here. Down from Fight therefore passes over
        // Fight Card, Tournament, Scheduler, the unused slot and Records.
        QVERIFY(menu->CommandButton(FSwitchboard::kSettings)->hasFocus());
        // Up from Settings goes back to Fight, and one more Up wraps round to Exit.
        QTest::keyClick(menu->CommandButton(FSwitchboard::kSettings), Qt::Key_Up);
        QTest::keyClick(fight, Qt::Key_Up);
        QVERIFY(menu->CommandButton(FSwitchboard::kExit)->hasFocus());
    }

    void aDisabledCommandDoesNotLightUp() {
        ProgramFolder folder;
        FBlackBG stage;
        stage.Start();
        auto* menu = new FSwitchboard(&stage, *folder.env);
        QVERIFY(menu->Load());
        MenuCommand* closed = menu->CommandButton(FSwitchboard::kScheduler);
        QVERIFY(!closed->isEnabled());
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(closed, &enter);
        // A disabled command ignores the enter event and keeps kNormalColour.
        QCOMPARE(closed->TextColour(), QColor(MenuCommand::kNormalColour));
    }

    void exitClosesTheStage() {
        ProgramFolder folder;
        FBlackBG stage;
        stage.Start();
        auto* menu = new FSwitchboard(&stage, *folder.env);
        QVERIFY(menu->Load());
        // Clicking Exit closes the stage. It also leaves MaintenanceDate set, the stamp checked in
        // the earlier test after the menu closes.
        menu->CommandButton(FSwitchboard::kExit)->click();
        QVERIFY(!stage.isVisible());
        // The display mode is back to the one the stage saved in Start.
        QCOMPARE(stage.GetDisplayMode(), stage.SavedDisplayMode());
        QVERIFY(!GetAppSetting(*folder.env, "MaintenanceDate").empty());
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order.
QTEST_MAIN(SwitchboardTest)
#include "switchboard_test.moc"
