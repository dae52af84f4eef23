// The records menu and the fighter records editor: the punch shares and their cap, the ratio
// labels, the edit modes, Add, Update, Cancel, Remove, Clear, cut/copy/paste across divisions,
// remembered list positions, and the store left whole when a batch fails.

#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <map>

#include "outside/collections.h"
#include "outside/database.h"
#include "records/ui/fighter_editor.h"
#include "records/ui/record_switchboard.h"
#include "reports/printing_screen.h"
#include "screens/kit/bout_style.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/stage.h"
#include "shell/switchboard.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;
using Mode = FRecords1::EditMode;

// Qt Test fixture: each private slot is one test case, and most call OpenEditor first so they
// start from a newly built store and editor. Questions, warnings and pickers are answered by the
// stubs OpenEditor installs rather than by real dialogs.
class RecordsTest : public QObject {
    Q_OBJECT
  private:
    // Supplies the env handed to the editor, the menus and the stage.
    testing::ProgramFolder folder_;
    // Holds the store file and the picture saved by the add test; initTestCase checks it before
    // any test runs.
    QTemporaryDir dir_;
    // Declared before editor_, so the editor, which is built on *db_, is destroyed first when the
    // fixture ends.
    std::unique_ptr<Database> db_;
    std::unique_ptr<FRecords1> editor_;
    // Every question the editor passes to confirm, in order, so a test can read
    // questions_.value(0) for the first one it raised.
    QStringList questions_;
    QStringList warnings_;
    // What the confirm stub returns; tests set it before a click that asks, such as Remove.
    bool answer_ = true;
    // Returned by the pickCornerman stub; an empty Name makes the stub report that nothing was
    // picked.
    CCornerman pickedCornerman_;
    QString pickedPicture_;

    // A fresh store and a fresh editor on the first group, with every question answered here.
    void OpenEditor() {
        // The editor goes before the store because it was built on a reference to it.
        editor_.reset();
        db_.reset();
        // Removing the file means no store file left by an earlier test is reopened.
        QFile::remove(dir_.filePath("Korvell.db"));
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        editor_ = std::make_unique<FRecords1>(*db_, *folder_.env);
        editor_->SetTransitionTime(0);
        // The logs are cleared so indexes and sizes checked later count only this test's dialogs.
        questions_.clear();
        warnings_.clear();
        FRecords1::Dialogs dialogs;
        dialogs.confirm = [this](const QString& question) {
            questions_ << question;
            return answer_;
        };
        dialogs.warn = [this](const QString& text) { warnings_ << text; };
        // Copies the chosen record into the caller's record and reports success only when it has a
        // name.
        dialogs.pickCornerman = [this](QWidget*, CCornerman& record) {
            record = pickedCornerman_;
            return !record.Name.empty();
        };
        dialogs.pickPicture = [this] { return pickedPicture_; };
        // The stubs are installed before Open, so anything Open asks goes to them too.
        editor_->SetDialogs(dialogs);
        editor_->show();
        editor_->Open();
    }

    // Looks up by object name; the result is null when "txtField_i" is not a QLineEdit, as with
    // field 51, which the add test reads as a QLabel.
    QLineEdit* Box(int i) {
        return editor_->findChild<QLineEdit*>(QStringLiteral("txtField_%1").arg(i));
    }
    QString Label(int i) {
        // Dereferenced unchecked, so i must name an existing label.
        return editor_->findChild<QLabel*>(QStringLiteral("lblField_%1").arg(i))->text();
    }
    QPushButton* Command(const QString& name) { return editor_->findChild<QPushButton*>(name); }
    Long GroupId() { return editor_->CurrentGroupId(); }
    Long RowId(int row) {
        // Each list item carries its record id under Qt::UserRole.
        return Long(editor_->List()->item(row)->data(Qt::UserRole).toLongLong());
    }
    // Needs a current row; with none, item(-1) is null and the lookup fails.
    Long FocusedId() { return RowId(editor_->List()->currentRow()); }

    // Replaces a text box's text as typing does.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }

    // The first division of the current group with at least `count` fighters, from `from` on.
    int DivisionWith(int count, int from = 0) {
        NFighters fighters(*db_);
        for (int d = from; d < kDivisionCount; ++d) {
            if (int(fighters.FillList(GroupId(), d).size()) >= count) return d;
        }
        return -1;
    }

    void SelectRows(std::initializer_list<int> rows) {
        QListWidget* list = editor_->List();
        list->clearSelection();
        // Each row is added to the selection and made current in turn, so the last row given ends
        // as the focused one that FocusedId and Print read.
        for (int row : rows) list->setCurrentRow(row, QItemSelectionModel::Select);
    }

    // Enabled state of seven commands and of the list, keyed by object name, with the list under
    // "list".
    std::map<std::string, bool> States() {
        std::map<std::string, bool> states;
        for (const char* name :
             {"cmdAddRecord", "cmdUpdateRecord", "cmdCancelAction", "cmdRemoveRecord",
              "cmdCutCopyPaste_0", "cmdCutCopyPaste_2", "cmdNavigate"}) {
            states[name] = Command(name)->isEnabled();
        }
        states["list"] = editor_->List()->isEnabled();
        return states;
    }

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Only the Fighters and Close commands are expected to be enabled; the captions are checked in
    // command order.
    void theMenuOpensTheFighterEditorAndClosesWithItsColours() {
        FRecordSwitchboard menu;
        int opened = 0;
        menu.SetFlow(FRecordSwitchboard::kFighters, [&opened] { ++opened; });
        for (int i = 0; i < FRecordSwitchboard::kCommandCount; ++i) {
            const bool open = i == FRecordSwitchboard::kFighters || i == FRecordSwitchboard::kClose;
            QCOMPARE(menu.CommandButton(i)->isEnabled(), open);
        }
        const QStringList captions = {"Fighters", "Groups",     "Corner Men", "Referees",
                                      "Judges",   "Announcers", "Locations",  "Titles",
                                      "Close",    "Rankings"};
        for (int i = 0; i < 10; ++i) QCOMPARE(menu.CommandButton(i)->text(), captions[i]);
        MenuCommand* fighters = menu.CommandButton(FRecordSwitchboard::kFighters);
        QCOMPARE(fighters->TextColour(), QColor(FRecordSwitchboard::kNormalColour));
        // An enter event with local, scene and global points at (5, 5) is sent straight to the
        // button, so no real mouse is needed for the hover colour.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(fighters, &enter);
        QCOMPARE(fighters->TextColour(), QColor(0xFF, 0xFF, 0x00));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(fighters, &leave);
        QCOMPARE(fighters->TextColour(), QColor(0xC0, 0xFF, 0xC0));
        // The click runs the registered flow without the menu being shown; Close is checked after
        // show so hiding is observable.
        fighters->click();
        QCOMPARE(opened, 1);
        menu.show();
        menu.CommandButton(FRecordSwitchboard::kClose)->click();
        QVERIFY(menu.isHidden());
    }

    void recordsOpensFromTheMainMenuAndReturnsToIt() {
        OpenEditor();
        // OpenEditor is only used to build the store; dropping its editor leaves the FRecords1
        // opened by the flow as the only one.
        editor_.reset();
        FBlackBG stage;
        stage.Start();
        FSwitchboard menu(&stage, *folder_.env);
        QVERIFY(menu.Load());
        ProgramServices services{*folder_.env, *db_, stage};
        RegisterRecordFlows(menu, services);
        menu.Activate();
        QVERIFY(menu.CommandButton(FSwitchboard::kRecords)->isEnabled());
        QStringList seen;
        // The callbacks nest: the records menu registers the editor's callback before clicking
        // Fighters, and the editor's callback leaves at once, so "1" is expected before "back" and
        // the expected list fixes that order.
        testing::WhenShown("FRecordSwitchboard", [&seen](QWidget* records) {
            // The keyboard starts on the first command.
            const QWidget* focused = QApplication::focusWidget();
            seen << "menu" << (focused ? focused->objectName() : QString("nothing"));
            testing::WhenShown("FRecords1", [&seen](QWidget* editor) {
                auto* list = editor->findChild<QListWidget*>("lstData");
                seen << QString::number(list->count() > 0);
                testing::Click(editor, "cmdNavigate");
            });
            records->findChild<QAbstractButton*>("cmdMenu_0")->click();
            seen << "back";
            records->findChild<QAbstractButton*>("cmdMenu_8")->click();
        });
        menu.CommandButton(FSwitchboard::kRecords)->click();
        QCOMPARE(seen, QStringList({"menu", "cmdMenu_0", "1", "back"}));
        // After Close the main menu must be usable again.
        QVERIFY(menu.isEnabled());
    }

    void tabsAndPanesFillFromTheStore() {
        OpenEditor();
        QCOMPARE(editor_->CurrentDivision(), 0);
        QVERIFY(editor_->List()->count() > 0);
        QCOMPARE(editor_->Mode(), Mode::Browse);
        // The focused row after Open is the first record, read from the store to compare the
        // fields against.
        const CFighter f = NFighters(*db_).Item(FocusedId());
        QCOMPARE(Box(48)->text(), QString::fromStdString(f.FirstName));
        QCOMPARE(Box(49)->text(), QString::fromStdString(f.LastName));
        QCOMPARE(editor_->Spinner(11)->Value(), int(f.Defense));
        QVERIFY(editor_->Spinner(11)->Reversed());
        QCOMPARE(Box(42)->text(), QString::fromStdString(AttributeText(0, f.Handedness)));
        QCOMPARE(Label(0), QString::number(f.OverallRating()));
        QCOMPARE(Box(48)->maxLength(), 25);
        QCOMPARE(Box(50)->maxLength(), 30);
        // Field 20 steps by 2 between 4 and 10.
        ValueSpinner* proficiency = editor_->Spinner(20);
        // From 4 one step up gives 6; the mode stays Browse only when the stored proficiency was
        // already 6, since then the value matches the record.
        proficiency->SetValue(4);
        proficiency->Step(+1);
        QCOMPARE(proficiency->Value(), 6);
        QCOMPARE(editor_->Mode(), f.Proficiency == 6 ? Mode::Browse : Mode::Changed);
        // Panes: Clear only on the Stats pane; the history heading enlarges the grid.
        QVERIFY(Command("cmdClearRecord")->isHidden());
        editor_->SelectPane(1);
        QCOMPARE(editor_->CurrentPane(), 1);
        QVERIFY(!Command("cmdClearRecord")->isHidden());
        auto* grid = editor_->findChild<QTableWidget*>("grdHistory");
        // Toggling the history heading is expected to more than triple the grid's height and a
        // second toggle to restore it exactly.
        const int small = grid->height();
        editor_->ToggleHistory();
        QVERIFY(grid->height() > small * 3);
        editor_->ToggleHistory();
        QCOMPARE(grid->height(), small);
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("Round of"));
    }

    void punchSharesCapAtOneHundredAndRelease() {
        OpenEditor();
        editor_->SelectPane(1);
        ValueSpinner* jabs = editor_->Spinner(FRecords1::kPunchFirst);
        ValueSpinner* hooks = editor_->Spinner(FRecords1::kPunchFirst + 2);
        // Make room, then fill the shares back up to exactly 100.
        jabs->SetValue(jabs->Value() - 40);
        QCOMPARE(jabs->Max(), FRecords1::kPunchBarMax);
        QVERIFY(Box(53)->text() != "100");
        // A share's text is its raw value over 40, e.g. 2000 shows as 50.
        QCOMPARE(Box(FRecords1::kPunchFirst)->text(), QString::number(jabs->Value() / 40.0));
        // Putting the same 40 units on hooks brings the total back to exactly 100.
        hooks->SetValue(hooks->Value() + 40);
        QCOMPARE(Box(53)->text(), QString("100"));
        for (int i = FRecords1::kPunchFirst; i <= FRecords1::kPunchLast; ++i) {
            // At 100 every bar's maximum is pinned to its own value, so no share can grow and the
            // +1 step below is refused.
            QCOMPARE(editor_->Spinner(i)->Max(), editor_->Spinner(i)->Value());
        }
        const int held = hooks->Value();
        hooks->Step(+1);
        QCOMPARE(hooks->Value(), held);
        // Lowering any share lifts the cap; every bar may again reach 4000 (100.0).
        jabs->Step(-1);
        QCOMPARE(Box(53)->text(), QString("99.75"));
        for (int i = FRecords1::kPunchFirst; i <= FRecords1::kPunchLast; ++i) {
            QCOMPARE(editor_->Spinner(i)->Max(), FRecords1::kPunchBarMax);
        }
        // With the cap lifted one bar alone can be set to the bar maximum and shows 100.
        hooks->SetValue(FRecords1::kPunchBarMax);
        QCOMPARE(Box(FRecords1::kPunchFirst + 2)->text(), QString("100"));
    }

    void ratioLabelsFollowTheRecord() {
        OpenEditor();
        // Spinners 35 to 39 take the five counts in the order given in counts.
        struct Case {
            std::array<int, 5> counts;  // won, lost, draw, knockouts, TKOs
            QString win, knockout, total;
        };
        // Worked: 3-1-0 with 1 KO gives 3/4 = .75, 1/4 = .25 and 4 bouts; 3-0-0 with 2 KOs and 1
        // TKO gives 3/3 and (2+1)/3, both 1.00; all zeros gives "0" everywhere rather than a
        // division by zero; 1-2-0 gives .333 and .00.
        const std::vector<Case> cases = {
            {{3, 1, 0, 1, 0}, ".75", ".25", "4"},
            {{0, 0, 0, 0, 0}, "0", "0", "0"},
            {{3, 0, 0, 2, 1}, "1.00", "1.00", "3"},
            {{1, 2, 0, 0, 0}, ".333", ".00", "3"},
        };
        for (const Case& c : cases) {
            for (int k = 0; k < 5; ++k)
                editor_->Spinner(35 + k)->SetValue(c.counts[std::size_t(k)]);
            QCOMPARE(Label(1), c.win);
            QCOMPARE(Label(2), c.knockout);
            QCOMPARE(Label(3), c.total);
        }
    }

    void addingNeedsBothNamesAndStoresTheNewFighter() {
        OpenEditor();
        // A real image file is written so the picture chooser returns a path to an existing file.
        QImage picture(12, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        pickedPicture_ = dir_.filePath("fighter.png");
        QVERIFY(picture.save(pickedPicture_));
        pickedCornerman_ = NCornermen(*db_).All().front();

        const int division = 5;
        editor_->SelectDivision(division);
        const int before = editor_->List()->count();
        Command("cmdAddRecord")->click();
        // A new record stays Incomplete, with Update and Navigate disabled, until both first and
        // last names are typed.
        QCOMPARE(editor_->Mode(), Mode::Incomplete);
        QVERIFY(!Command("cmdUpdateRecord")->isEnabled());
        QVERIFY(!Command("cmdNavigate")->isEnabled());
        Type(Box(48), "Teodor");
        QCOMPARE(editor_->Mode(), Mode::Incomplete);
        Type(Box(49), "Varga");
        QCOMPARE(editor_->Mode(), Mode::Changed);
        QVERIFY(Command("cmdUpdateRecord")->isEnabled());
        editor_->ChooseCornerman(51);
        // The chosen cornerman is shown in field 51, which is a label, not a text box.
        QCOMPARE(editor_->findChild<QLabel*>("txtField_51")->text(),
                 QString::fromStdString(pickedCornerman_.Name));
        editor_->ChoosePicture();
        editor_->Spinner(2)->SetValue(11);
        Command("cmdUpdateRecord")->click();
        QCOMPARE(editor_->Mode(), Mode::Browse);
        QCOMPARE(editor_->List()->count(), before + 1);
        // After Update the focus is on the new fighter, so its stored record can be read back
        // through FocusedId.
        const CFighter added = NFighters(*db_).Item(FocusedId());
        QCOMPARE(added.LastName, std::string("Varga"));
        QCOMPARE(added.Division, Integer(division));
        QCOMPARE(added.GroupId, GroupId());
        QCOMPARE(added.TrainerId, pickedCornerman_.Id);
        QCOMPARE(added.HittingPower, Integer(11));
        QCOMPARE(QString::fromStdString(added.PicturePath), pickedPicture_);
        QCOMPARE(Box(49)->text(), QString("Varga"));
    }

    void anEmptiedLastNameLeavesOnlyCancel() {
        OpenEditor();
        const QString stored = Box(49)->text();
        // An emptied last name makes the record Incomplete, and every command except Cancel is
        // expected to be disabled, the list included.
        Type(Box(49), "");
        QCOMPARE(editor_->Mode(), Mode::Incomplete);
        const auto states = States();
        for (const auto& [name, enabled] : states) {
            QCOMPARE(enabled, name == "cmdCancelAction");
        }
        Command("cmdCancelAction")->click();
        QCOMPARE(Box(49)->text(), stored);
        QCOMPARE(editor_->Mode(), Mode::Browse);
        // A rename is written and the list follows it.
        Type(Box(49), "Zzyzx");
        QCOMPARE(editor_->Mode(), Mode::Changed);
        Command("cmdUpdateRecord")->click();
        QCOMPARE(NFighters(*db_).Item(FocusedId()).LastName, std::string("Zzyzx"));
        // The list text starts with the last name, so the renamed entry starts with "Zzyzx".
        QVERIFY(editor_->List()->currentItem()->text().startsWith("Zzyzx"));
    }

    void aLongNameInTheListGivesWayBeforeItIsCut() {
        // The roster's longest name in the room the list leaves beside a record.
        const QString longest = QStringLiteral("Overstreet-Lyle, Quentin");
        QFont font = StyleFont(13);
        const auto width = [&font](const QString& text) {
            // Rounded up so the room given is never a fraction of a pixel short of the text.
            return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
        };
        const int whole = width(longest);
        struct Case {
            int room;
            QString shown;
            bool smaller;
        };
        const int initial = width("Overstreet-Lyle, Q.");
        // For the same name: with room for the whole name it is shown unchanged; with room only
        // for the initial form the first name shrinks to an initial; 8 pixels less keeps that form
        // but lowers the pixel size below 13.
        const std::vector<Case> cases = {
            {whole, longest, false},                     // fits: whole, full size
            {initial, "Overstreet-Lyle, Q.", false},     // the first name gives way
            {initial - 8, "Overstreet-Lyle, Q.", true},  // then the size steps down
        };
        for (const Case& c : cases) {
            QFont fitted = StyleFont(13);
            QCOMPARE(FitListName(longest, fitted, c.room, 10), c.shown);
            QCOMPARE(fitted.pixelSize() < 13, c.smaller);
        }
        // Too long even at the smallest size: cut short, never past its room.
        QFont tiny = StyleFont(13);
        // At 40 pixels even the 10-pixel floor is too wide, so the text is cut to end in a
        // horizontal ellipsis that fits, with the size left at the floor.
        const QString cut = FitListName(longest, tiny, 40, 10);
        QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(cut));
        QVERIFY(QFontMetricsF(tiny).horizontalAdvance(cut) <= 40);
        QCOMPARE(tiny.pixelSize(), 10);
    }

    void enterUpdatesAndEscapeAsksBeforeDroppingAnEdit() {
        OpenEditor();
        editor_->List()->setFocus();
        QTest::keyClick(editor_->List(), Qt::Key_Return);
        // With no edit, Enter on the list updates nothing and leaves the editor open.
        QVERIFY(editor_->isVisible());  // nothing to update: Enter does not close
        Type(Box(50), "Jr.");
        QCOMPARE(editor_->Mode(), Mode::Changed);
        // Escape asks before an edit is dropped: Cancel stays in it, Discard drops it.
        auto* stay = testing::AnswerNextQuestion(this, "Cancel");
        QTest::keyClick(Box(50), Qt::Key_Escape);
        QStringList commands = stay->commands;
        commands.sort();
        QCOMPARE(commands, (QStringList{"Cancel", "Discard Changes", "Update"}));
        QCOMPARE(editor_->Mode(), Mode::Changed);
        QCOMPARE(Box(50)->text(), QString("Jr."));
        testing::AnswerNextQuestion(this, "Discard Changes");
        QTest::keyClick(Box(50), Qt::Key_Escape);
        QCOMPARE(editor_->Mode(), Mode::Browse);
        QVERIFY(Box(50)->text() != "Jr.");
        Type(Box(50), "Jr.");
        // Enter in a box with a complete edit writes it and returns to Browse.
        QTest::keyClick(Box(50), Qt::Key_Return);
        QCOMPARE(editor_->Mode(), Mode::Browse);
        QCOMPARE(NFighters(*db_).Item(FocusedId()).ThirdName, std::string("Jr."));
        // Answered with Update, the question writes the edit.
        Type(Box(50), "Sr.");
        testing::AnswerNextQuestion(this, "Update");
        QTest::keyClick(Box(50), Qt::Key_Escape);
        QCOMPARE(editor_->Mode(), Mode::Browse);
        QCOMPARE(NFighters(*db_).Item(FocusedId()).ThirdName, std::string("Sr."));
        // An incomplete record offers only to drop it.
        Type(Box(49), "");
        // An Incomplete record offers only Cancel and Discard Changes, since it cannot be written.
        auto* incomplete = testing::AnswerNextQuestion(this, "Discard Changes");
        QTest::keyClick(Box(49), Qt::Key_Escape);
        commands = incomplete->commands;
        commands.sort();
        QCOMPARE(commands, (QStringList{"Cancel", "Discard Changes"}));
        QCOMPARE(editor_->Mode(), Mode::Browse);
        // Escape on the list with no pending edit closes the editor.
        QTest::keyClick(editor_->List(), Qt::Key_Escape);
        QVERIFY(editor_->isHidden());
    }

    void aPerformanceRatingTheRecordCannotHoldIsNotStored() {
        OpenEditor();
        QLineEdit* points = Box(40);
        // 20000 is refused as a value the record cannot hold, so the record becomes Incomplete and
        // Update is disabled.
        Type(points, "20000");
        QCOMPARE(editor_->Mode(), Mode::Incomplete);
        QVERIFY(!Command("cmdUpdateRecord")->isEnabled());
        // Typed key by key, "3" after "12." is rejected, leaving "12.".
        Type(points, "12.3");  // the validator keeps halves only
        QCOMPARE(points->text(), QString("12."));
        Type(points, "1200.5");
        QCOMPARE(editor_->Mode(), Mode::Changed);
        Command("cmdUpdateRecord")->click();
        // 1200.5 is exactly representable as a Single, so an exact compare is sound.
        QCOMPARE(NFighters(*db_).Item(FocusedId()).PerformanceRating, Single(1200.5));
    }

    void theKeyboardReachesTheDivisionAndPaneTabs() {
        OpenEditor();
        auto* heavy = editor_->findChild<QPushButton*>("optFilter1_0");
        QVERIFY(heavy->focusPolicy() & Qt::TabFocus);
        heavy->setFocus();
        // Down on the first division tab moves to division 1 from the keyboard alone.
        QTest::keyClick(heavy, Qt::Key_Down);
        QCOMPARE(editor_->CurrentDivision(), 1);
        auto* stats = editor_->findChild<QPushButton*>("optTab_1");
        QVERIFY(stats->focusPolicy() & Qt::TabFocus);
        stats->setFocus();
        QTest::keyClick(stats, Qt::Key_Space);
        QCOMPARE(editor_->CurrentPane(), 1);
    }

    void removalAsksInTheSingularOrPlural() {
        OpenEditor();
        // Four fighters make row 2 exist, and the list is still non-empty after two are removed.
        const int division = DivisionWith(4);
        QVERIFY(division >= 0);
        editor_->SelectDivision(division);
        const int before = editor_->List()->count();
        // A refused question must leave the list as it was; with no explicit selection the
        // question counts one fighter.
        answer_ = false;
        Command("cmdRemoveRecord")->click();
        QCOMPARE(questions_.value(0),
                 QString("You are about to delete 1 fighter record. Do you wish to continue?"));
        QCOMPARE(editor_->List()->count(), before);
        SelectRows({0, 2});
        // The id is read before removal because the rows shift afterwards.
        const Long first = RowId(0);
        answer_ = true;
        Command("cmdRemoveRecord")->click();
        QCOMPARE(questions_.value(1),
                 QString("You are about to delete 2 fighter records. Do you wish to continue?"));
        QCOMPARE(editor_->List()->count(), before - 2);
        QVERIFY(!NFighters(*db_).Find(first));
        QCOMPARE(editor_->Mode(), Mode::Browse);
    }

    void printTakesTheFighterInFocus() {
        OpenEditor();
        // The editor is adopted by a windowed stage so the printing screen the Print command shows
        // has a stage to appear on.
        FBlackBG stage(FBlackBG::Presentation::Windowed);
        stage.Start();
        stage.Adopt(editor_.get());
        editor_->show();
        editor_->SelectDivision(DivisionWith(3));
        // Rows 0 and 2 are selected; only row 2, the focused one, should be printed.
        SelectRows({0, 2});  // the focus ends on the last one selected
        const CFighter focused = NFighters(*db_).Item(FocusedId());
        const CFighter first = NFighters(*db_).Item(RowId(0));
        QString printed;
        testing::WhenShown("FPrinting", [&](QWidget* screen) {
            printed = static_cast<FPrinting*>(screen)->ShownText();
            testing::Click(screen, "cmdNavigate");
        });
        Command("cmdPrintRecord")->click();
        // The editor is handed back before the checks, so a failing check does not leave it
        // adopted.
        stage.Release(editor_.get());
        QVERIFY2(printed.contains(QString::fromStdString(focused.LastName)), qPrintable(printed));
        QVERIFY(!printed.contains(QString::fromStdString(first.LastName)));
    }

    // Removing the number one contender moves everyone behind him up in the stored ranks the
    // pre-fight screens show.
    void theStoredRanksFollowARemoval() {
        OpenEditor();
        NFighters fighters(*db_);
        const Long group = GroupId();
        int division = -1;
        Long first = 0;
        // The loop condition stops at the first division whose ranking has a fighter at position
        // 1.
        for (int d = 0; d < kDivisionCount && first == 0; ++d) {
            for (const NFighters::RankingPlace& p : fighters.Ranking(group, d, 0)) {
                if (p.Position == 1) {
                    division = d;
                    first = p.Fighter.FighterId;
                }
            }
        }
        QVERIFY(first != 0);
        editor_->SelectDivision(division);
        int row = -1;
        for (int r = 0; r < editor_->List()->count(); ++r) {
            if (RowId(r) == first) row = r;
        }
        QVERIFY(row >= 0);
        SelectRows({row});
        answer_ = true;
        Command("cmdRemoveRecord")->click();
        QVERIFY(!fighters.Find(first));
        // After the removal the ranking is read afresh: one fighter must hold position 1, and
        // every stored Rank in that group and division must equal its position, or 0 for a fighter
        // not ranked.
        std::map<Long, Long> expected;
        for (const NFighters::RankingPlace& p : fighters.Ranking(group, division, 0)) {
            expected[p.Fighter.FighterId] = p.Position;
        }
        QVERIFY(std::count_if(expected.begin(), expected.end(),
                              [](const auto& e) { return e.second == 1; }) == 1);
        for (const CFighter& f : fighters.All()) {
            if (f.GroupId != group || f.Division != division) continue;
            const auto found = expected.find(f.FighterId);
            QCOMPARE(f.Rank, found == expected.end() ? Long(0) : found->second);
        }
    }

    void pastingCopiesIntoAnotherDivisionOnly() {
        OpenEditor();
        const int from = DivisionWith(2);
        QVERIFY(from >= 0);
        // The next division, wrapping to 0 after the last one.
        const int to = (from + 1) % kDivisionCount;
        editor_->SelectDivision(from);
        SelectRows({0, 1});
        const std::vector<Long> ids = {RowId(0), RowId(1)};
        // Copy; pasting back into the same division is expected to be disabled.
        Command("cmdCutCopyPaste_1")->click();
        QVERIFY(!Command("cmdCutCopyPaste_2")->isEnabled());
        editor_->SelectDivision(to);
        const int before = editor_->List()->count();
        QVERIFY(Command("cmdCutCopyPaste_2")->isEnabled());
        Command("cmdCutCopyPaste_2")->click();
        QCOMPARE(editor_->List()->count(), before + 2);
        // One paste leaves Paste disabled again, and the originals keep their division.
        QVERIFY(!Command("cmdCutCopyPaste_2")->isEnabled());
        NFighters fighters(*db_);
        for (Long id : ids) QCOMPARE(fighters.Item(id).Division, Integer(from));
        QCOMPARE(int(fighters.FillList(GroupId(), to).size()), before + 2);

        // Cutting moves them; a batch whose fighter vanished meanwhile changes nothing.
        SelectRows({0, 1});
        const Long moved = FocusedId();
        Command("cmdCutCopyPaste_0")->click();
        fighters.Remove(moved, true);
        editor_->SelectDivision(from);
        const int fromBefore = editor_->List()->count();
        Command("cmdCutCopyPaste_2")->click();
        // The failed paste warns once, adds nothing to the source division, and the target has
        // lost only the fighter removed directly, before + 1, so no part of the batch moved.
        QCOMPARE(warnings_.size(), 1);
        QCOMPARE(editor_->List()->count(), fromBefore);
        QCOMPARE(int(fighters.FillList(GroupId(), to).size()), before + 1);
    }

    void theLongestCornermanAndEveryHistoryLineShowWhole() {
        OpenEditor();
        const std::vector<CCornerman> all = NCornermen(*db_).All();
        // Longest by byte count of the name, not by drawn width.
        pickedCornerman_ = *std::max_element(
            all.begin(), all.end(),
            [](const CCornerman& a, const CCornerman& b) { return a.Name.size() < b.Name.size(); });
        editor_->ChooseCornerman(52);
        auto* cutMan = editor_->findChild<QLabel*>("txtField_52");
        QCOMPARE(cutMan->text(), QString::fromStdString(pickedCornerman_.Name));
        QVERIFY(cutMan->wordWrap());
        // The cut man's label wraps and is tall enough for its whole text.
        QVERIFY(cutMan->sizeHint().height() <= cutMan->height());
        // Cancel drops the pick so the history part starts from the stored record.
        Command("cmdCancelAction")->click();

        NFighters fighters(*db_);
        const Long id = FocusedId();
        CHistoryEntry line;
        line.FighterId = id;
        line.Opponent = "M. Oberholtzer-Vance   (12)";
        line.WonLostDraw = "L";
        line.Decision = "Stoppage (Swollen Eyes)";
        line.Notes = "Scheduler Bout: 1000 of 1000";
        fighters.AddHistory(line);
        // Selecting the current division again reloads the list and record, so the history line
        // added through the store appears.
        editor_->SelectDivision(editor_->CurrentDivision());
        editor_->SelectPane(1);
        auto* grid = editor_->findChild<QTableWidget*>("grdHistory");
        QCOMPARE(grid->rowCount(), 1);
        for (int column = 0; column < 4; ++column) {
            const QTableWidgetItem* cell = grid->item(0, column);
            const int needed = grid->fontMetrics().horizontalAdvance(cell->text());
            // Each of the four columns must be wider than its text in the grid's font.
            QVERIFY2(grid->columnWidth(column) > needed, qPrintable(cell->text()));
        }
    }

    void clearThenUpdateZeroesTheCareerAndCancelRestoresIt() {
        OpenEditor();
        NFighters fighters(*db_);
        const Long id = FocusedId();
        CFighter f = fighters.Item(id);
        f.Wins = 7;
        f.KnockdownsFor = 3;
        f.TotalRounds = 40;
        f.OpCuts = 2;
        // Career numbers and a history line are written through the store, then the division is
        // reloaded so the editor shows them.
        fighters.Update(f, true);
        CHistoryEntry line;
        line.FighterId = id;
        line.Opponent = "Rudi Holm";
        line.WonLostDraw = "W";
        fighters.AddHistory(line);
        editor_->SelectDivision(editor_->CurrentDivision());
        editor_->SelectPane(1);
        QCOMPARE(editor_->findChild<QTableWidget*>("grdHistory")->rowCount(), 1);

        // Clear only changes the editor: mode Changed, history grid hidden, label 4 at 0.
        Command("cmdClearRecord")->click();
        QCOMPARE(editor_->Mode(), Mode::Changed);
        QVERIFY(editor_->findChild<QTableWidget*>("grdHistory")->isHidden());
        QCOMPARE(Label(4), QString("0"));
        // Cancel brings back the stored values, e.g. 7 wins in spinner 35, and shows the grid
        // again.
        Command("cmdCancelAction")->click();
        QCOMPARE(editor_->Spinner(35)->Value(), 7);
        QCOMPARE(Label(4), QString("3"));
        QVERIFY(!editor_->findChild<QTableWidget*>("grdHistory")->isHidden());

        Command("cmdClearRecord")->click();
        // Clear followed by Update zeroes the stored counts, empties the titles and deletes the
        // history lines.
        Command("cmdUpdateRecord")->click();
        const CFighter cleared = fighters.Item(id);
        QCOMPARE(cleared.Wins, 0);
        QCOMPARE(cleared.KnockdownsFor, 0);
        QCOMPARE(cleared.TotalRounds, 0);
        QCOMPARE(cleared.OpCuts, 0);
        QVERIFY(cleared.TitleIds.empty());
        QVERIFY(fighters.HistoryRecords(id).empty());
        QCOMPARE(editor_->findChild<QTableWidget*>("grdHistory")->rowCount(), 0);
    }

    void eachTabRemembersItsEntryAndAShorterListItsLast() {
        OpenEditor();
        const int a = DivisionWith(3);
        // b is searched from a + 1, so it is a different division; the QVERIFY also covers a being
        // -1.
        const int b = DivisionWith(1, a + 1);
        QVERIFY(a >= 0 && b >= 0);
        editor_->SelectDivision(a);
        editor_->List()->setCurrentRow(1);
        editor_->SelectDivision(b);
        // Switching away and back returns to the row left there, row 1.
        editor_->SelectDivision(a);
        QCOMPARE(editor_->List()->currentRow(), 1);
        const int last = editor_->List()->count() - 1;
        editor_->List()->setCurrentRow(last);
        // Removing the last fighter through the store leaves the remembered row past the end of
        // the shorter list.
        NFighters(*db_).Remove(FocusedId(), true);
        editor_->SelectDivision(b);
        editor_->SelectDivision(a);
        // The saved row is then pulled back to the new last row, last - 1, and its record is
        // shown.
        QCOMPARE(editor_->List()->currentRow(), last - 1);
        QCOMPARE(Box(49)->text().isEmpty(), false);
    }

    void anUnsavedEditIsNamedWhenTheProgramCloses() {
        OpenEditor();
        QVERIFY(editor_->PendingChanges().isEmpty());
        // The step goes down when the value is above 1 and up otherwise, so the value really
        // changes.
        editor_->Spinner(9)->Step(editor_->Spinner(9)->Value() > 1 ? -1 : 1);
        QCOMPARE(editor_->Mode(), Mode::Changed);
        QVERIFY(!editor_->PendingChanges().isEmpty());
        FBlackBG stage;
        QStringList asked;
        // The close check asks the editor for its unsaved changes; the quit question gets them all
        // and answering false keeps the stage from quitting.
        stage.AddCloseCheck(editor_.get(), [this] { return editor_->PendingChanges(); });
        stage.SetQuitQuestion([&asked](const QStringList& pending) {
            asked = pending;
            return false;
        });
        stage.close();
        QCOMPARE(asked.size(), 1);
        QVERIFY(!stage.Quitting());
    }
};

// Creates the application and runs the slots in order; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RecordsTest)
#include "records_test.moc"
