// The pickers: the fighter, official and strategy drop-downs, the file manager, the date picker.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "outside/database.h"
#include "screens/pickers/date_picker.h"
#include "screens/pickers/fighter_picker.h"
#include "screens/pickers/file_manager.h"
#include "screens/pickers/official_picker.h"
#include "screens/pickers/picture_picker.h"
#include "screens/pickers/strategy_picker.h"
#include "shell/stage.h"
#include "ui_fixture.h"

// Registers the date type with Qt's metatype system, which the date picker's data-driven test
// needs for QTest::addColumn<Date> and QFETCH.
Q_DECLARE_METATYPE(korvell::Date)

using namespace korvell;
using namespace korvell::ui;

namespace {

// Runs `action` once the picker's modal loop is running.
void WhileOpen(std::function<void()> action) {
    // A zero-delay timer fires only once an event loop runs, and here that is the modal loop
    // started by the blocking picker call that follows. Call this before that call: called after
    // it, the action would wait on a loop that only the action can end.
    QTimer::singleShot(0, std::move(action));
}

QListWidget* List(QWidget* picker, const char* name = "lstData") {
    return picker->findChild<QListWidget*>(name);
}

// Presses and releases the mouse on a list entry, as a user picking it does.
void ClickRow(QListWidget* list, int row) {
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the row's
    // centre rather than to the list widget itself.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

int SelectedRow(QListWidget* list) {
    const auto selected = list->selectedItems();
    // Gives -1 when nothing is selected, which the tests use to show that an unknown id leaves no
    // preselection; with several selected it reports the first that Qt lists.
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

}  // namespace

class PickersTest : public QObject {
    Q_OBJECT
  private:
    // Holds the test database file for the whole run. Members are destroyed in reverse order, so
    // db_ goes before this folder is removed.
    QTemporaryDir dir_;
    // Built once in initTestCase and shared by the tests that follow, so fighters one test adds
    // are seen by later ones.
    std::unique_ptr<Database> db_;
    Long groupId_ = 0;
    // Ids of the three division-3 fighters in the order they were added, so index 1 is the fighter
    // the Enter case expects back.
    std::vector<Long> division3_;

    Long AddFighter(const char* last, int division) {
        CFighter f;
        f.FirstName = "Test";
        f.LastName = last;
        f.GroupId = groupId_;
        f.Division = Integer(division);
        return NFighters(*db_).Add(f, true);
    }

  private slots:
    void initTestCase() {
        qputenv("KORVELL_RESOURCES", KORVELL_SOURCE_DIR "/data/");
        // Each run gets a fresh database file in the temporary folder; the second argument points
        // at the source tree's roster folder.
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        // A group of our own: three fighters at division 3, two at division 5.
        CGroup group;
        group.Name = "Picker Test Group";
        groupId_ = NGroups(*db_).Add(group, true);
        // Added in this order, the tests expect them as rows 0, 1 and 2 of the division-3 list.
        for (const char* last : {"Aaron", "Baxter", "Carver"})
            division3_.push_back(AddFighter(last, 3));
        // Two fighters at division 5 give that tab a list of a different length, which the
        // tab-switching test relies on.
        AddFighter("Dunmore", 5);
        AddFighter("Ellery", 5);
    }

    void groupZeroShowsTheFirstGroupAndDivision() {
        NFighters fighters(*db_);
        NGroups groups(*db_);
        FDropList picker(fighters, groups);
        // With group id zero the test expects the first group and tab 0, even though division 7 is
        // asked for.
        picker.Prepare(0, 7, 0);
        const auto* combo = picker.findChild<QComboBox*>("cboGroups");
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(picker.CurrentGroupId(), groups.All().front().Id);
        QCOMPARE(picker.CurrentTab(), 0);
        QVERIFY(picker.findChild<QPushButton*>("optFilter1_0")->isChecked());
        const auto rows = fighters.FillList(groups.All().front().Id, 0);
        QCOMPARE(List(&picker)->count(), int(rows.size()));
        QCOMPARE(picker.findChild<QPushButton*>("optFilter1_3")->text(), QString("SMW"));
    }

    void theFighterPickerIsDarkAndReadable() {
        NFighters fighters(*db_);
        NGroups groups(*db_);
        FDropList picker(fighters, groups);
        picker.Prepare(groupId_, 3, 0);
        picker.show();
        QListWidget* list = List(&picker);
        // Below the last of the three rows the list shows its own background.
        const QImage shown = list->viewport()->grab().toImage();
        // The sample is taken mid-width, 4 pixels above the bottom, where no row is drawn.
        // Lightness under 80 of 255 counts as dark, and the text colour must reach 4.5:1 contrast
        // against it.
        const QColor back = shown.pixelColor(shown.width() / 2, shown.height() - 4);
        QVERIFY2(back.lightness() < 80, qPrintable(back.name()));
        QVERIFY(testing::ContrastRatio(list->palette().color(QPalette::Text), back) >= 4.5);
        for (const char* name : {"optFilter1_3", "optFilter1_4"}) {
            auto* tab = picker.findChild<QPushButton*>(name);
            const QImage face = tab->grab().toImage();
            // A pixel 3 in from the top-left corner samples the tab's face rather than its
            // caption, and each tab's button text must reach 4.5:1 on it.
            const QColor tabBack = face.pixelColor(3, 3);
            QVERIFY2(
                testing::ContrastRatio(tab->palette().color(QPalette::ButtonText), tabBack) >= 4.5,
                name);
        }
    }

    void theDateFileAndPicturePickersAreDarkAndLabelled() {
        // Supplies the program folder that the file and picture pickers read. Declared first in
        // this scope, it outlives both pickers.
        testing::ProgramFolder folder;
        // A list's own background, below its last row, is dark and its text readable on it.
        const auto darkList = [](QListWidget* list) {
            const QImage shown = list->viewport()->grab().toImage();
            const QColor back = shown.pixelColor(shown.width() / 2, shown.height() - 4);
            QVERIFY2(back.lightness() < 80, qPrintable(list->objectName() + " " + back.name()));
            QVERIFY2(testing::ContrastRatio(list->palette().color(QPalette::Text), back) >= 4.5,
                     qPrintable(list->objectName()));
        };
        FFileMgt files(*folder.env);
        // When prepared with a file name, the picker is expected to show a name box whose label is
        // its buddy.
        files.Prepare(5, "Harbor Night");
        files.show();
        darkList(List(&files, "lstFiles"));
        auto* caption = files.findChild<QLabel*>("lblFileName");
        QCOMPARE(caption->text(), QString("File name"));
        QCOMPARE(caption->buddy(), files.findChild<QLineEdit*>("txtFileName"));
        // The commands keep clear of each other at the width the style gives them.
        const QRect ok = files.findChild<QPushButton*>("cmdOK")->geometry();
        const QRect cancel = files.findChild<QPushButton*>("cmdCancel")->geometry();
        const QRect remove = files.findChild<QPushButton*>("cmdDelete")->geometry();
        // From left to right the buttons run Delete, OK, Cancel, each at least 4 pixels clear of
        // the next; the failure message prints the three edges compared.
        QVERIFY2(
            ok.right() + 4 < cancel.left() && remove.right() + 4 < ok.left(),
            qPrintable(QString("%1 %2 %3").arg(remove.right()).arg(ok.left()).arg(cancel.left())));
        QVERIFY(files.rect().contains(cancel));
        // A file to load: the line says which folder the list shows.
        files.Prepare(9, QString());
        const QString packs =
            QDir::toNativeSeparators(QString::fromStdString(folder.env->SavedFileFolder(9)));
        QVERIFY2(caption->isVisible() && caption->text().startsWith("Looking in"),
                 qPrintable(caption->text()));
        QCOMPARE(caption->toolTip(), packs);

        FPickGraphic pictures(*folder.env);
        pictures.Prepare();
        pictures.show();
        darkList(List(&pictures, "lstPictures"));

        FGetDate dates;
        dates.show();
        // The date picker has no list, so its darkness is checked on the day grid against the same
        // lightness limit of 80.
        const QImage grid = dates.findChild<QWidget*>("picGrid")->grab().toImage();
        const QColor gridBack = grid.pixelColor(1, grid.height() - 2);  // inside the frame
        QVERIFY2(gridBack.lightness() < 80, qPrintable(gridBack.name()));
    }

    void anUnansweredMessageFailsTheTestInsteadOfHoldingIt() {
        QElapsedTimer clock;
        clock.start();
        // Marks the failure the message guard reports as expected; Continue lets the test go on to
        // the timing check below.
        QEXPECT_FAIL("", "the guard fails a test that leaves a message box unanswered", Continue);
        // No timer answers this box, so it would block until the guard closes it.
        QMessageBox::information(nullptr, "Korvell 2001", "Nobody answers this.");
        // The call must return within twice the guard's patience, which shows the box was closed
        // rather than left waiting.
        QVERIFY(clock.elapsed() < 2 * testing::UnansweredMessageGuard::kPatienceMs);
    }

    void aFighterIsReturnedOnlyWhenAnEntryIsSelected() {
        NFighters fighters(*db_);
        NGroups groups(*db_);
        {
            // An id that is not in the list leaves no selection; releasing the mouse then
            // gives nothing.
            FDropList picker(fighters, groups);
            bool unselected = false;
            WhileOpen([&] {
                unselected = SelectedRow(List(&picker)) == -1;
                // Only a release, with no press, on a list that has nothing selected. It must not
                // count as a choice.
                QTest::mouseRelease(List(&picker)->viewport(), Qt::LeftButton, {}, QPoint(5, 150));
            });
            // The test treats 999999 as an id not in the list, so nothing is preselected and
            // GetFighter is expected to return empty.
            QVERIFY(!picker.GetFighter({}, groupId_, 3, 999999).has_value());
            QVERIFY(unselected);
            // An empty result here is not a cancel: Cancelled stays false, unlike in the Escape
            // case below.
            QVERIFY(!picker.Cancelled());
        }
        {
            // A known id is preselected; Enter accepts it.
            FDropList picker(fighters, groups);
            WhileOpen([&] { QTest::keyClick(List(&picker), Qt::Key_Return); });
            const auto chosen = picker.GetFighter({}, groupId_, 3, division3_[1]);
            QVERIFY(chosen.has_value());
            QCOMPARE(chosen->LastName, std::string("Baxter"));
        }
        {
            // Escape gives nothing; the caller's fighter stays as it was.
            CFighter mine = fighters.Item(division3_[0]);
            FDropList picker(fighters, groups);
            WhileOpen([&] {
                ClickRow(List(&picker), 2);  // closes the picker with Carver
            });
            // The first call ends with a fighter chosen, and the same picker object is then reused
            // for a second call that Escape cancels.
            QVERIFY(picker.GetFighter({}, groupId_, 3, division3_[0]).has_value());
            WhileOpen([&] { QTest::keyClick(List(&picker), Qt::Key_Escape); });
            QVERIFY(!picker.GetFighter({}, groupId_, 3, division3_[0]).has_value());
            QVERIFY(picker.Cancelled());
            QCOMPARE(mine.LastName, std::string("Aaron"));
        }
    }

    void eachDivisionTabRemembersItsEntry() {
        NFighters fighters(*db_);
        NGroups groups(*db_);
        FDropList picker(fighters, groups);
        picker.Prepare(groupId_, 3, 0);
        picker.show();
        QListWidget* list = List(&picker);
        QCOMPARE(SelectedRow(list), 0);
        ClickRow(list, 2);
        // Division 5 holds the two fighters added there, and no row has been chosen on it yet, so
        // row 0 is selected.
        QTest::mouseClick(picker.findChild<QPushButton*>("optFilter1_5"), Qt::LeftButton);
        QCOMPARE(picker.CurrentTab(), 5);
        QCOMPARE(list->count(), 2);
        QCOMPARE(SelectedRow(list), 0);
        QTest::mouseClick(picker.findChild<QPushButton*>("optFilter1_3"), Qt::LeftButton);
        // Back on division 3, row 2, clicked before the switch, is selected again: each tab keeps
        // its own remembered row.
        QCOMPARE(SelectedRow(list), 2);

        // The remembered entry is gone from a shorter list: the last entry is taken instead.
        const Long removed = AddFighter("Zeller", 3);
        // SelectTab is expected to refill the list, so the fourth fighter appears as row 3 and can
        // be clicked.
        picker.SelectTab(3);
        ClickRow(list, 3);
        // Removed outside the picker. Switching to division 5 and back refills division 3 with
        // three rows, and the remembered row 3 is now past the end, so row 2, the last, is
        // selected.
        fighters.Remove(removed, true);
        picker.SelectTab(5);
        picker.SelectTab(3);
        QCOMPARE(list->count(), 3);
        QCOMPARE(SelectedRow(list), 2);
        // The division tabs from the keyboard: Ctrl+Tab and Ctrl+Page Down forward, Ctrl+Shift+Tab
        // and Ctrl+Page Up back (round the ends), and in the list the left and right arrows.
        const std::vector<std::pair<QKeyCombination, int>> keys = {
            {Qt::ControlModifier | Qt::Key_Tab, 4},
            {Qt::ControlModifier | Qt::Key_PageDown, 5},
            {Qt::ControlModifier | Qt::Key_PageUp, 4},
            {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab, 3},
            {QKeyCombination(Qt::Key_Right), 4},
            {QKeyCombination(Qt::Key_Left), 3}};
        // Each key goes to the list and the tab is checked after it. Starting from division 3 the
        // tabs run 4, 5, 4, 3, 4, 3, so each step depends on the one before.
        for (const auto& [key, tab] : keys) {
            QTest::keyClick(list, key.key(), key.keyboardModifiers());
            QCOMPARE(picker.CurrentTab(), tab);
        }
        picker.SelectTab(0);
        // From the first tab, Ctrl+Page Up is expected to wrap to the last one, index
        // kDivisionCount minus one.
        QTest::keyClick(list, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(picker.CurrentTab(), kDivisionCount - 1);
        // The groups combo ignores typing, which would jump to a group by its first letter.
        auto* combo = picker.findChild<QComboBox*>("cboGroups");
        const int group = combo->currentIndex();
        QTest::keyClick(combo, Qt::Key_W);
        // In an ordinary combo box Home would jump to the first group; here neither key may move
        // the current index.
        QTest::keyClick(combo, Qt::Key_Home);
        QCOMPARE(combo->currentIndex(), group);
    }

    void theOfficialPickerCopiesOnlyAnAcceptedRecord_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter accepts") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << false;
    }
    void theOfficialPickerCopiesOnlyAnAcceptedRecord() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        NJudges judges(*db_);
        // Officials listed under tab 1, the tab whose caption is checked below as Active.
        const auto active = judges.FillList(1);
        // Using the second entry means an accepted result cannot come from simply taking the first
        // row.
        QVERIFY(active.size() >= 2);
        const CJudge stored = judges.Item(active[1].Id);
        // The caller's record starts with a name of its own and the default id, which the test
        // expects to be 0; a cancel must leave both unchanged.
        CJudge mine;
        mine.Name = "Caller's Judge";
        mine.Era = 1;
        FDropList1 picker;
        WhileOpen([&] { QTest::keyClick(List(&picker), Qt::Key(key)); });
        // GetJudge reports whether the pick was accepted, and only then is the stored record
        // expected to be copied into mine.
        QCOMPARE(picker.GetJudge(mine, judges, {}, 1, stored.Id), accepted);
        QCOMPARE(mine.Name, accepted ? stored.Name : std::string("Caller's Judge"));
        QCOMPARE(mine.Id, accepted ? stored.Id : Long(0));
        QCOMPARE(picker.findChild<QPushButton*>("optFilter_1")->text(), QString("Active"));
    }

    void theOfficialPickerKeepsItsDesignedWidthForZero() {
        NLocations locations(*db_);
        FDropList1 picker;
        // The source fills each tab from the venues table by tab number; its second member is left
        // empty.
        const FDropList1::Source source{[&](int tab) { return locations.FillList(tab); }, {}};
        const int designed = picker.width();
        QListWidget* list = List(&picker);
        // The gap between the list's right edge and the dialog's right edge, taken at the designed
        // width.
        const int margin = designed - list->geometry().right();
        // A width of 0 keeps the designed width. A positive width, here designed plus 120, sets
        // the dialog's width, and the list grows with it and keeps that right-hand gap.
        picker.Prepare(source, true, 1, 0, 0);
        QCOMPARE(picker.width(), designed);
        picker.Prepare(source, true, 1, 0, designed + 120);
        QCOMPARE(picker.width(), designed + 120);
        QCOMPARE(picker.width() - list->geometry().right(), margin);
        // Tab 0 holds today's venues, tab 1 (shown here) the classic ones.
        QCOMPARE(picker.findChild<QPushButton*>("optFilter_0")->text(), QString("Current Venues"));
        QCOMPARE(picker.findChild<QPushButton*>("optFilter_1")->text(), QString("Past Venues"));
        QVERIFY(!list->findItems("Old Foundry Hall", Qt::MatchStartsWith).isEmpty());
        QVERIFY(list->findItems("Meridian Dome", Qt::MatchStartsWith).isEmpty());
    }

    void aPickerStaysInsideTheScreensAndStartsInItsList() {
        // A cornerman field as narrow as the fighters screen's, at the bottom of the stage.
        FBlackBG stage;
        stage.Start();
        auto* screen = new QWidget;
        stage.Adopt(screen);
        screen->show();
        auto* field = new QLabel("Trainer", screen);
        // The field is 140 pixels wide and sits 580 pixels down its screen, near the stage's
        // bottom, so the test expects the picker to open above it.
        field->setGeometry(650, 580, 140, 20);
        field->show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        NCornermen cornermen(*db_);
        CCornerman trainer;
        QRect placed;
        QString focused;  // the picker and its list are gone once it closes
        WhileOpen([&] {
            // The modal widget is the picker that GetTrainer opens; the test has no other handle
            // to it.
            auto* picker = qobject_cast<QWidget*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            placed = QRect(picker->pos(), picker->size());
            if (QWidget* widget = picker->focusWidget()) focused = widget->objectName();
            // Every push button on the picker, the tab buttons included, must be wider than its
            // caption's text.
            for (auto* tab : picker->findChildren<QPushButton*>()) {
                QVERIFY(tab->fontMetrics().horizontalAdvance(tab->text()) < tab->width());
            }
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        GetTrainer(field, cornermen, trainer);
        // The stage's screen area in global coordinates, the same frame as the picker's recorded
        // position.
        const QRect area(stage.ScreenArea()->mapToGlobal(QPoint(0, 0)), stage.ScreenArea()->size());
        QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(placed.x())
                                                       .arg(placed.y())
                                                       .arg(placed.width())
                                                       .arg(placed.height())));
        QVERIFY(placed.width() > field->width());
        QVERIFY(placed.bottom() < field->mapToGlobal(QPoint(0, 0)).y());  // opened above it
        QCOMPARE(focused, QString("lstData"));

        // The fighter picker starts in its list too, not on the groups box.
        NFighters fighters(*db_);
        NGroups groups(*db_);
        CFighter fighter;
        WhileOpen([&] {
            // focusWidget can be null; that records an empty name and fails the check below.
            QWidget* widget = QApplication::activeModalWidget()->focusWidget();
            focused = widget ? widget->objectName() : QString();
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        GetFighter(field, fighters, groups, fighter);
        QCOMPARE(focused, QString("lstData"));
    }

    void theStrategyPickerAnswersZeroForNoChoice_data() {
        QTest::addColumn<int>("row");  // -1: Escape
        QTest::addColumn<int>("expected");
        // A clicked row answers its own index, and Escape answers 0, the same as the first entry.
        QTest::newRow("first entry") << 0 << 0;
        QTest::newRow("fourth entry") << 3 << 3;
        QTest::newRow("last entry") << 6 << 6;
        QTest::newRow("cancelled") << -1 << 0;
    }
    void theStrategyPickerAnswersZeroForNoChoice() {
        QFETCH(int, row);
        QFETCH(int, expected);
        FDropList2 picker;
        WhileOpen([&] {
            if (row < 0) {
                QTest::keyClick(List(&picker), Qt::Key_Escape);
            } else {
                ClickRow(List(&picker), row);
            }
        });
        QCOMPARE(picker.GetStrategy({}), expected);
        QCOMPARE(List(&picker)->item(1)->text(), QString("Cover Up"));
    }

    void theFileManagerAsksBeforeReplacingASavedFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("chosen");
        // The kinds follow the row names: 5 is the fight card, 1 the schedule and 8 the report.
        // asked says whether a replace question is expected, and chosen whether a path comes back.
        QTest::newRow("fight card, Yes") << 5 << true << true << true;
        QTest::newRow("fight card, No") << 5 << false << true << false;
        QTest::newRow("schedule, No") << 1 << false << true << false;
        QTest::newRow("report") << 8 << false << false << true;
    }
    void theFileManagerAsksBeforeReplacingASavedFile() {
        QFETCH(int, kind);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, chosen);
        testing::ProgramFolder folder;
        const QString path = QString::fromStdString(folder.env->SavedFileFolder(kind)) +
                             "Title Night" +
                             QString::fromStdString(Environment::SavedFileExtension(kind));
        QFile file(path);
        // An empty file is enough for the name to count as taken.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        FFileMgt picker(*folder.env);
        QString message;
        // Stands in for the question box: it keeps the text for checking and gives back the row's
        // answer, so no real dialog blocks the test.
        picker.SetReplacePrompt([&](QWidget*, const QString& text) {
            message = text;
            return answer;
        });
        bool stillOpen = false;
        WhileOpen([&] {
            // The spaces around the name are typed on purpose; the expected message and path use
            // the trimmed name.
            picker.findChild<QLineEdit*>("txtFileName")->setText("  Title Night ");
            QTest::mouseClick(picker.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            // A No leaves the picker open. reject() then ends the modal loop, or GetFile would
            // never return.
            stillOpen = picker.isVisible();
            if (stillOpen) picker.reject();
        });
        // Expected to be the full path when a file is chosen and an empty string otherwise.
        const QString result = picker.GetFile(kind, "Default");
        QCOMPARE(message, asked ? QString("File \"Title Night\" exists. Replace?") : QString());
        QCOMPARE(result, chosen ? path : QString());
        QCOMPARE(stillOpen, !chosen);
        QCOMPARE(picker.windowTitle(), FFileMgt::Caption(kind));
    }

    void aLoadPickerOnAnEmptyFolderKeepsOkDisabled() {
        testing::ProgramFolder folder;
        FFileMgt picker(*folder.env);
        // Kind 4 has no saved files in the fresh program folder. With no name, the picker lists
        // files to load and hides the name box.
        picker.Prepare(4, QString());
        auto* ok = picker.findChild<QPushButton*>("cmdOK");
        auto* remove = picker.findChild<QPushButton*>("cmdDelete");
        QCOMPARE(List(&picker, "lstFiles")->count(), 0);
        QVERIFY(!ok->isEnabled());
        QVERIFY(picker.findChild<QLineEdit*>("txtFileName")->isHidden());

        // One file: picking it enables OK and Delete; deleting it empties the list again.
        const QString file = QString::fromStdString(folder.env->SavedFileFolder(4)) +
                             "Harbor Card" +
                             QString::fromStdString(Environment::SavedFileExtension(4));
        // The temporary QFile is destroyed at the end of this statement, which closes the new
        // empty file before the picker reads the folder.
        QFile(file).open(QIODevice::WriteOnly);
        // Prepare runs again so the list is read afresh; the file shows without its extension.
        picker.Prepare(4, QString());
        picker.show();
        QCOMPARE(List(&picker, "lstFiles")->item(0)->text(), QString("Harbor Card"));
        ClickRow(List(&picker, "lstFiles"), 0);
        QVERIFY(ok->isEnabled());
        QVERIFY(remove->isEnabled());
        // Delete asks first; No keeps the file.
        QStringList asked;
        bool answer = false;
        // The same prompt hook is asked before a delete. answer starts false, so the first click
        // keeps the file.
        picker.SetReplacePrompt([&](QWidget*, const QString& message) {
            asked << message;
            return answer;
        });
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(QFile::exists(file));
        QCOMPARE(asked, QStringList{"Delete \"Harbor Card\"? The file cannot be brought back."});
        answer = true;
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(List(&picker, "lstFiles")->count(), 0);
        QVERIFY(!remove->isEnabled());
    }

    void theDatePickerStartsOnAValidDate() {
        FGetDate picker;
        // The 30th of February is not a date, so the picker is expected to start on today; an
        // empty Date does the same.
        picker.Prepare(Date{2023, 2, 30}, 0, QString());
        QCOMPARE(picker.WorkingDate(), Date::Today());
        picker.Prepare(Date{}, 0, QString());
        QCOMPARE(picker.WorkingDate(), Date::Today());
        picker.Prepare(Date{1999, 7, 4}, 0, QString());
        QCOMPARE(picker.WorkingDate(), (Date{1999, 7, 4}));
    }

    void theDatePickerKeysMoveTheWorkingDay_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Date>("start");
        QTest::addColumn<Date>("expected");
        QTest::newRow("Page Down, Jan 31")
            << int(Qt::Key_PageDown) << Date{2025, 1, 31} << Date{2025, 2, 28};
        QTest::newRow("Page Down, leap year")
            << int(Qt::Key_PageDown) << Date{2024, 1, 31} << Date{2024, 2, 29};
        QTest::newRow("Page Up, Mar 31")
            << int(Qt::Key_PageUp) << Date{2025, 3, 31} << Date{2025, 2, 28};
        QTest::newRow("Right, year end")
            << int(Qt::Key_Right) << Date{2024, 12, 31} << Date{2025, 1, 1};
        QTest::newRow("Left") << int(Qt::Key_Left) << Date{2025, 3, 1} << Date{2025, 2, 28};
        // Up and Down move a week: the 5th of March goes back to the 26th of February, and the
        // 28th of March goes forward to the 4th of April.
        QTest::newRow("Up") << int(Qt::Key_Up) << Date{2025, 3, 5} << Date{2025, 2, 26};
        QTest::newRow("Down") << int(Qt::Key_Down) << Date{2025, 3, 28} << Date{2025, 4, 4};
    }
    void theDatePickerKeysMoveTheWorkingDay() {
        QFETCH(int, key);
        QFETCH(Date, start);
        QFETCH(Date, expected);
        FGetDate picker;
        picker.Prepare(start, 0, QString());
        QTest::keyClick(picker.findChild<QWidget*>("picGrid"), Qt::Key(key));
        QCOMPARE(picker.WorkingDate(), expected);
    }

    void theDatePickerWritesTheDateOnlyWhenAccepted() {
        FGetDate picker;
        Date date{2025, 6, 10};
        WhileOpen([&] {
            QTest::keyClick(picker.findChild<QWidget*>("picGrid"), Qt::Key_Right);
            QTest::keyClick(picker.findChild<QWidget*>("picGrid"), Qt::Key_Escape);
        });
        // When cancelled, GetDate returns false and the caller's date keeps its value.
        QVERIFY(!picker.GetDate(date, {}, QString()));
        QCOMPARE(date, (Date{2025, 6, 10}));
        WhileOpen([&] {
            QTest::keyClick(picker.findChild<QWidget*>("picGrid"), Qt::Key_Right);
            QTest::keyClick(picker.findChild<QWidget*>("picGrid"), Qt::Key_Return);
        });
        // When accepted, the day after the starting day is written back into date.
        QVERIFY(picker.GetDate(date, {}, "Fight Date"));
        QCOMPARE(date, (Date{2025, 6, 11}));

        // Choosing a year keeps the month and day where the year has them.
        picker.Prepare(Date{2024, 2, 29}, 0, QString());
        // That year has no 29th of February, so the day falls back to the 28th.
        picker.ChooseYear(2021);
        QCOMPARE(picker.WorkingDate(), (Date{2021, 2, 28}));
    }
};

// Creates the application object the widgets need and runs each private slot, initTestCase first.
QTEST_MAIN(PickersTest)
#include "pickers_test.moc"
