// The officials, corner men, locations, groups and titles editors: the tab and entry shown on
// opening, remembered positions, paste only on the other tab, the site rating steps, arrow keys
// in the name boxes, the last record of a tab removed, and removals that leave no stored fighter
// naming a missing record.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <map>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/lookup_tables.h"
#include "records/ui/official_editors.h"
#include "screens/pickers/picker_window.h"
#include "shell/form_helpers.h"
#include "shell/program_flows.h"
#include "shell/stage.h"
#include "shell/switchboard.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;
using Mode = FRecordsBase::EditMode;

// Tests open editors through FreshStore, Open2 or Open3. There is no init slot, so the store is
// only rebuilt where a test asks for it.
class Records2Test : public QObject {
    Q_OBJECT
  private:
    testing::ProgramFolder folder_;
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    // Owns the editor under test. Each Open2 or Open3 replaces it, which destroys the editor that
    // any earlier reference points to.
    std::unique_ptr<FRecordsBase> editor_;
    // Texts passed to the confirm, warn and print dialogs of the current editor, kept in the order
    // they arrive.
    QStringList questions_;
    QStringList warnings_;
    QStringList printed_;
    // The value every confirm question returns. It persists across test functions, so a test that
    // changes it sets it back to true.
    bool answer_ = true;

    void FreshStore() {
        // The editor is built on *db_, so it goes first.
        editor_.reset();
        db_.reset();
        QFile::remove(dir_.filePath("Korvell.db"));
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
    }

    // Clears the logs and installs dialogs that record their text instead of showing anything.
    // Open2 and Open3 call it before Open, so messages raised while opening are caught too.
    void Answer(FRecordsBase& editor) {
        questions_.clear();
        warnings_.clear();
        printed_.clear();
        FRecordsBase::Dialogs dialogs;
        dialogs.confirm = [this](const QString& question) {
            questions_ << question;
            return answer_;
        };
        dialogs.warn = [this](const QString& text) { warnings_ << text; };
        dialogs.print = [this](const QString& text) { printed_ << text; };
        editor.SetDialogs(dialogs);
    }

    // A fresh store and an open editor of that kind on it.
    FRecords2& Open2(int kind) {
        FreshStore();
        // The reference taken before the move stays valid: moving the unique_ptr into editor_
        // moves only the pointer, not the editor.
        auto editor = std::make_unique<FRecords2>(*db_, *folder_.env, kind);
        FRecords2& screen = *editor;
        Answer(screen);
        screen.show();
        screen.Open();
        editor_ = std::move(editor);
        return screen;
    }
    // Same steps as Open2 for the FRecords3 kind of editor.
    FRecords3& Open3(int kind) {
        FreshStore();
        auto editor = std::make_unique<FRecords3>(*db_, *folder_.env, kind);
        FRecords3& screen = *editor;
        Answer(screen);
        screen.show();
        screen.Open();
        editor_ = std::move(editor);
        return screen;
    }

    QPushButton* Command(const QString& name) { return editor_->findChild<QPushButton*>(name); }
    // Each list item keeps its record id under Qt::UserRole.
    Long RowId(int row) {
        return Long(editor_->List()->item(row)->data(Qt::UserRole).toLongLong());
    }
    // Clears the box through key presses so the editor sees the same edit signals a user would
    // cause. With empty text the box is only cleared.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
    // Each row is added to the selection in turn, so the last row listed becomes the current row.
    void SelectRows(std::initializer_list<int> rows) {
        QListWidget* list = editor_->List();
        list->clearSelection();
        for (int row : rows) list->setCurrentRow(row, QItemSelectionModel::Select);
    }

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void eachKindOpensOnTabOneWithItsFirstEntryAndRemembersEachTab() {
        // The same checks run for all five kinds that use FRecords2.
        for (int kind : {kAnnouncerRecords, kCornermanRecords, kJudgeRecords, kLocationRecords,
                         kRefereeRecords}) {
            FRecords2& editor = Open2(kind);
            // Tab 1 holds records with Era 1 and tab 0 those with Era 0, as the two Era checks in
            // this loop show.
            QCOMPARE(editor.CurrentTab(), 1);
            QVERIFY(editor.List()->count() > 2);
            QCOMPARE(editor.List()->currentRow(), 0);
            const RecordFields first = editor.Records().Item(RowId(0));
            QCOMPARE(first.Era, 1);
            QCOMPARE(editor.NameBox(0)->text().toStdString(), first.Names[0]);
            QCOMPARE(editor.NameBox(1)->text().toStdString(), first.Names[1]);
            // Only the locations editor has a third name box.
            QCOMPARE(editor.NameBox(2) != nullptr, kind == kLocationRecords);
            QCOMPARE(editor.Mode(), Mode::Browse);
            // The entry last clicked on each tab comes back with it.
            SelectRows({2});
            editor.SelectTab(0);
            QVERIFY(editor.List()->count() > 1);
            SelectRows({1});
            editor.SelectTab(1);
            QCOMPARE(editor.List()->currentRow(), 2);
            editor.SelectTab(0);
            QCOMPARE(editor.List()->currentRow(), 1);
            QCOMPARE(editor.Records().Item(RowId(1)).Era, 0);
        }
    }

    void theSpinnersOfEachKindKeepTheirRangesAndCodedTexts() {
        FRecords2& locations = Open2(kLocationRecords);
        ValueSpinner* rating = locations.Spinner(14);
        ValueSpinner* price = locations.Spinner(13);
        // The locations rating has a minimum of 5 and steps by 5 up to 100, staying put at either
        // end. For example, 95 goes to 100 and then stays at 100.
        rating->SetValue(rating->Min());
        QCOMPARE(rating->Value(), 5);
        rating->Step(-1);
        QCOMPARE(rating->Value(), 5);
        for (int expected = 10; expected <= 100; expected += 5) {
            rating->Step(+1);
            QCOMPARE(rating->Value(), expected);
        }
        rating->Step(+1);
        QCOMPARE(rating->Value(), 100);
        QCOMPARE(price->Min(), 1);
        QCOMPARE(price->Max(), 5);
        // Locations have no spinner 0 or spinner 10.
        QVERIFY(!locations.Spinner(0) && !locations.Spinner(10));

        FRecords2& referees = Open2(kRefereeRecords);
        // Adding 1 modulo 3 always picks a different value in 0 to 2, for example 2 becomes 0, so
        // the change is a real edit.
        const int fouls = (referees.Spinner(10)->Value() + 1) % 3;
        referees.Spinner(10)->SetValue(fouls);
        // The spinner's text box shows the trimmed name that RefereeFoulsName gives for the value.
        QCOMPARE(referees.Spinner(10)->Text()->text(),
                 QString::fromStdString(RefereeFoulsName(fouls)).trimmed());
        QCOMPARE(referees.Spinner(12)->Max(), 100);
        QVERIFY(!referees.Spinner(9) && !referees.Spinner(14));
        // Changing a spinner counts as an edit, and CancelAction returns the editor to Browse.
        QCOMPARE(referees.Mode(), Mode::Changed);
        referees.CancelAction();
        QCOMPARE(referees.Mode(), Mode::Browse);

        FRecords2& cornermen = Open2(kCornermanRecords);
        // Corner men have spinners 0 to 8.
        for (int i = 0; i < 9; ++i) QVERIFY(cornermen.Spinner(i));
        QCOMPARE(cornermen.Spinner(4)->Max(), 13);
        QCOMPARE(cornermen.Spinner(8)->Max(), 12);
        QVERIFY(cornermen.findChild<QWidget*>("lblTraining"));
        // Opening the judges editor destroys the corner men editor, so the result is used at once
        // and cornermen is not used again.
        QVERIFY(!Open2(kJudgeRecords).findChild<QWidget*>("lblTraining"));
    }

    void arrowKeysInANameBoxMoveNoSpinner() {
        FRecords2& editor = Open2(kLocationRecords);
        const int rating = editor.Spinner(14)->Value();
        const int price = editor.Spinner(13)->Value();
        // Every navigation key is pressed in each of the three location name boxes.
        for (int k = 0; k < 3; ++k) {
            editor.NameBox(k)->setFocus();
            for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
                                Qt::Key_PageUp, Qt::Key_PageDown}) {
                QTest::keyClick(editor.NameBox(k), key);
            }
        }
        QCOMPARE(editor.Spinner(14)->Value(), rating);
        QCOMPARE(editor.Spinner(13)->Value(), price);
        QCOMPARE(editor.Mode(), Mode::Browse);
        // In its own box the arrow does step the spinner.
        editor.Spinner(14)->Text()->setFocus();
        // Right steps up by 5 unless the rating is already 100. There Left is used so the step is
        // not clamped, for example 100 becomes 95.
        QTest::keyClick(editor.Spinner(14)->Text(), rating == 100 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(std::abs(editor.Spinner(14)->Value() - rating), 5);
    }

    void aNewLocationNeedsOnlyItsArenaAndAPersonBothNames() {
        FRecords2& locations = Open2(kLocationRecords);
        const int before = locations.List()->count();
        // A new record starts Incomplete. Update is disabled, and the list and tab 0 are locked
        // until the record is stored or cancelled.
        locations.AddRecord();
        QCOMPARE(locations.Mode(), Mode::Incomplete);
        QVERIFY(!Command("cmdUpdateRecord")->isEnabled());
        QVERIFY(!locations.List()->isEnabled() && !locations.Tab(0)->isEnabled());
        // For a location the arena name alone completes the record.
        Type(locations.NameBox(0), "Harbour Hall");
        QCOMPARE(locations.Mode(), Mode::Changed);
        locations.Spinner(14)->SetValue(35);
        locations.UpdateRecord();
        QCOMPARE(locations.Mode(), Mode::Browse);
        QCOMPARE(locations.List()->count(), before + 1);
        const RecordFields added = locations.Records().Item(RowId(locations.List()->currentRow()));
        QCOMPARE(added.Names[0], std::string("Harbour Hall"));
        QCOMPARE(added.Values[14], 35);
        // The record is added on tab 1, the tab that was open, so it gets Era 1.
        QCOMPARE(added.Era, 1);

        FRecords2& judges = Open2(kJudgeRecords);
        judges.AddRecord();
        Type(judges.NameBox(0), "Imre");
        // A judge needs both names: with only the first name filled it is still Incomplete.
        QCOMPARE(judges.Mode(), Mode::Incomplete);
        Type(judges.NameBox(1), "Sallow");
        QCOMPARE(judges.Mode(), Mode::Changed);
        // Emptying a required name of a stored record makes it incomplete again.
        judges.CancelAction();
        Type(judges.NameBox(1), "");
        QCOMPARE(judges.Mode(), Mode::Incomplete);
        judges.CancelAction();
        QCOMPARE(judges.Mode(), Mode::Browse);
    }

    void escapeAsksBeforeAnEditIsDropped() {
        FRecords2& judges = Open2(kJudgeRecords);
        const QString stored = judges.NameBox(1)->text();
        Type(judges.NameBox(1), "Sallow");
        QCOMPARE(judges.Mode(), Mode::Changed);
        // Sets up the answer to the next question the editor asks and returns an object that
        // records that question's text and commands.
        auto* stay = testing::AnswerNextQuestion(&judges, "Cancel");
        QTest::keyClick(judges.NameBox(1), Qt::Key_Escape);
        QVERIFY2(stay->text.contains("judge record has changes"), qPrintable(stay->text));
        QCOMPARE(judges.Mode(), Mode::Changed);
        // Discard Changes drops the edit and puts the stored name back in the box.
        testing::AnswerNextQuestion(&judges, "Discard Changes");
        QTest::keyClick(judges.NameBox(1), Qt::Key_Escape);
        QCOMPARE(judges.Mode(), Mode::Browse);
        QCOMPARE(judges.NameBox(1)->text(), stored);
        // A new record: Add stores it from the question.
        const int before = judges.List()->count();
        judges.AddRecord();
        Type(judges.NameBox(0), "Imre");
        Type(judges.NameBox(1), "Sallow");
        // When a new record is open, the question offers Add, and choosing it stores the record.
        auto* add = testing::AnswerNextQuestion(&judges, "Add");
        QTest::keyClick(judges.NameBox(1), Qt::Key_Escape);
        QVERIFY(add->commands.contains("Add"));
        QCOMPARE(judges.Mode(), Mode::Browse);
        QCOMPARE(judges.List()->count(), before + 1);
        // With no edit open, Escape closes the editor.
        QTest::keyClick(judges.List(), Qt::Key_Escape);
        QVERIFY(judges.isHidden());
    }

    void copiedRefereesPasteOnlyOnTheOtherTab() {
        FRecords2& editor = Open2(kRefereeRecords);
        NReferees referees(*db_);
        // Record counts for era 0 and era 1 in the store, used to see where pasted records land.
        const std::size_t retired = referees.FillList(0).size();
        const std::size_t active = referees.FillList(1).size();
        SelectRows({0, 1});
        // As the checks below show, CutCopyPaste(1) copies the selected rows, 2 pastes them and 0
        // cuts them.
        editor.CutCopyPaste(1);
        QVERIFY(!Command("cmdCutCopyPaste_2")->isEnabled());
        editor.CutCopyPaste(2);  // refused on the tab they came from
        QCOMPARE(referees.FillList(0).size(), retired);
        editor.SelectTab(0);
        QVERIFY(Command("cmdCutCopyPaste_2")->isEnabled());
        // Pasting on tab 0 adds copies of both rows and leaves tab 1 as it was. Paste is then
        // disabled, so the held records can be pasted only once.
        editor.CutCopyPaste(2);
        QCOMPARE(referees.FillList(0).size(), retired + 2);
        QCOMPARE(referees.FillList(1).size(), active);
        QVERIFY(!Command("cmdCutCopyPaste_2")->isEnabled());
        // A cut moves them instead.
        SelectRows({0});
        // Cut from tab 0 and paste on tab 1: tab 0 ends one above its starting count and tab 1
        // gains one.
        editor.CutCopyPaste(0);
        editor.SelectTab(1);
        editor.CutCopyPaste(2);
        QCOMPARE(referees.FillList(0).size(), retired + 1);
        QCOMPARE(referees.FillList(1).size(), active + 1);
        // Starting an edit forgets what was held.
        SelectRows({0});
        editor.CutCopyPaste(1);
        editor.SelectTab(0);
        Type(editor.NameBox(0), "Changed");
        editor.CancelAction();
        // An edit started and then cancelled still clears what was held.
        QVERIFY(!Command("cmdCutCopyPaste_2")->isEnabled());
    }

    void removingTheLastRecordsOfATabLeavesTheFormEmptyAndDisabled() {
        FRecords2& editor = Open2(kAnnouncerRecords);
        editor.SelectTab(0);
        QVERIFY(editor.List()->count() > 0);
        editor.List()->selectAll();
        editor.RemoveRecord();
        // No question is asked before removing announcers, and questions_ stays empty.
        QVERIFY(questions_.isEmpty());  // nothing refers to an announcer
        QCOMPARE(editor.List()->count(), 0);
        // With no record left on the tab, the name boxes are emptied and disabled, Remove is
        // disabled, and Add stays enabled.
        QVERIFY(editor.NameBox(0)->text().isEmpty() && !editor.NameBox(0)->isEnabled());
        QVERIFY(!editor.NameBox(1)->isEnabled());
        QVERIFY(!Command("cmdRemoveRecord")->isEnabled());
        QVERIFY(Command("cmdAddRecord")->isEnabled());
        QCOMPARE(NAnnouncers(*db_).FillList(0).size(), std::size_t(0));
        // The other tab is untouched and opens on its entry.
        editor.SelectTab(1);
        QVERIFY(editor.List()->count() > 0);
        QVERIFY(editor.NameBox(0)->isEnabled());
    }

    // Runs the test below once for each of three kinds, with the kind column read by QFETCH.
    void removingANamedRecordAsksWithTheCountAndClearsEveryReference_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("group") << int(kGroupRecords);
        QTest::newRow("title") << int(kTitleRecords);
        QTest::newRow("corner man") << int(kCornermanRecords);
    }
    void removingANamedRecordAsksWithTheCountAndClearsEveryReference() {
        QFETCH(int, kind);
        FreshStore();
        NFighters fighters(*db_);
        // The record most fighters name.
        std::map<Long, int> counts;
        for (const CFighter& f : fighters.All()) {
            if (kind == kGroupRecords) ++counts[f.GroupId];
            if (kind == kTitleRecords) {
                for (Long id : f.TitleIdList()) ++counts[id];
            }
            if (kind == kCornermanRecords) {
                ++counts[f.TrainerId];
                if (f.CutManId != f.TrainerId) ++counts[f.CutManId];
            }
        }
        // Id 0 is dropped from the counts. The store's Item answers with Id 0 once a record has
        // been removed, as checked below.
        counts.erase(0);
        QVERIFY(!counts.empty());
        // Picks the most named record. Among equal counts, max_element keeps the first, which is
        // the lowest id.
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        const Long id = most->first;
        const int named = most->second;
        std::unique_ptr<FRecordsBase> editor;
        if (kind == kCornermanRecords) {
            auto two = std::make_unique<FRecords2>(*db_, *folder_.env, kind);
            const int era = two->Records().Item(id).Era;
            Answer(*two);
            two->show();
            two->Open();
            // A corner man is listed on the tab that matches its Era, so that tab is opened before
            // searching the list.
            two->SelectTab(era);
            editor = std::move(two);
        } else {
            auto three = std::make_unique<FRecords3>(*db_, *folder_.env, kind);
            Answer(*three);
            three->show();
            three->Open();
            editor = std::move(three);
        }
        QListWidget* list = editor->List();
        int row = -1;
        for (int r = 0; r < list->count(); ++r) {
            if (list->item(r)->data(Qt::UserRole).toLongLong() == id) row = r;
        }
        QVERIFY(row >= 0);
        list->clearSelection();
        list->setCurrentRow(row, QItemSelectionModel::Select);
        const std::size_t before = fighters.Count();

        // Answering no must ask one question that starts with the number of fighters naming the
        // record, and must keep the record.
        answer_ = false;
        editor->RemoveRecord();
        QCOMPARE(questions_.size(), 1);
        QVERIFY2(questions_[0].startsWith(QString::number(named) + " stored fighter"),
                 qPrintable(questions_[0]));
        QVERIFY(editor->Records().Item(id).Id == id);  // No keeps it

        // Answering yes asks again and removes the record without any warning. The fighters that
        // named it must all stay in the store.
        answer_ = true;
        editor->RemoveRecord();
        QCOMPARE(questions_.size(), 2);
        QVERIFY(warnings_.isEmpty());
        QCOMPARE(editor->Records().Item(id).Id, Long(0));
        QCOMPARE(fighters.Count(), before);
        // A removed group's fighters belong to the first group that stays.
        const Long successor = NGroups(*db_).FillList().front().Id;
        int moved = 0;
        for (const CFighter& f : fighters.All()) {
            // No fighter may still name the removed id, and for groups each fighter's group must
            // still exist.
            QVERIFY(f.GroupId != id || kind != kGroupRecords);
            QVERIFY(kind != kGroupRecords || NGroups(*db_).Find(f.GroupId));
            if (kind == kGroupRecords && f.GroupId == successor) ++moved;
            const std::vector<Long> held = f.TitleIdList();
            QVERIFY(kind != kTitleRecords || std::find(held.begin(), held.end(), id) == held.end());
            QVERIFY(kind != kCornermanRecords || (f.TrainerId != id && f.CutManId != id));
        }
        QCOMPARE(editor->Records().References(id), 0);
        if (kind == kGroupRecords) {
            QVERIFY2(questions_[1].contains("they move to the group"), qPrintable(questions_[1]));
            // Every fighter that named the removed group is now in the successor group, so at
            // least named fighters are counted there.
            QVERIFY(moved >= named);
        }
        // The local editor is deleted before the store that editor_ and db_ keep for the next
        // test.
        editor.reset();
        answer_ = true;
    }

    void theLastGroupsCannotGoWhileFightersBelongToThem() {
        FRecords3& editor = Open3(kGroupRecords);
        const std::size_t groups = NGroups(*db_).Count();
        editor.List()->selectAll();
        // Selecting every group must give only a warning and no question, and the number of groups
        // stays the same.
        editor.RemoveRecord();
        QVERIFY(questions_.isEmpty());
        QCOMPARE(warnings_.size(), 1);
        QVERIFY2(warnings_[0].contains("no other group would be left"), qPrintable(warnings_[0]));
        QCOMPARE(NGroups(*db_).Count(), groups);
    }

    void titlesAreRenamedAddedAndPrintedWithoutTabsOrClipboard() {
        FRecords3& editor = Open3(kTitleRecords);
        QCOMPARE(editor.List()->currentRow(), 0);
        // The titles editor has no cut, copy or paste commands.
        QVERIFY(!editor.findChild<QPushButton*>("cmdCutCopyPaste_0"));
        QCOMPARE(editor.NameBox(0)->maxLength(), 25);
        const Long first = RowId(0);
        Type(editor.NameBox(0), "Northern Belt");
        QCOMPARE(editor.Mode(), Mode::Changed);
        editor.UpdateRecord();
        QCOMPARE(NTitles(*db_).Item(first).Name, std::string("Northern Belt"));
        // After the update, the renamed record is still the current row.
        QCOMPARE(RowId(editor.List()->currentRow()), first);
        Type(editor.NameBox(0), "");
        QCOMPARE(editor.Mode(), Mode::Incomplete);
        // Cancelling the emptied name puts the stored name back in the box.
        editor.CancelAction();
        QCOMPARE(editor.NameBox(0)->text(), QString("Northern Belt"));
        editor.PrintList();
        QCOMPARE(printed_.size(), 1);
        // The printed text has one line for each title and no extra line at the end.
        QCOMPARE(printed_[0].split('\n').size(), int(NTitles(*db_).Count()));
        QVERIFY(printed_[0].contains("Northern Belt"));
        // Space in the list never toggles the selection.
        editor.List()->setFocus();
        QTest::keyClick(editor.List(), Qt::Key_Space);
        QVERIFY(editor.List()->currentItem()->isSelected());
    }

    void theRecordsMenuOpensEveryEditorAndTheRankings() {
        FreshStore();
        FBlackBG stage;
        stage.Start();
        // The switchboard is loaded, and the record flows are registered on it before it is
        // activated.
        FSwitchboard menu(&stage, *folder_.env);
        QVERIFY(menu.Load());
        ProgramServices services{*folder_.env, *db_, stage};
        RegisterRecordFlows(menu, services);
        menu.Activate();
        QStringList seen;
        // Runs when the records menu appears. It records whether button 9 is enabled, opens the
        // editors behind buttons 3 and 7, then clicks button 8.
        testing::WhenShown("FRecordSwitchboard", [&seen](QWidget* records) {
            for (int i = 1; i <= 7; ++i) {
                QVERIFY(records->findChild<QAbstractButton*>(QStringLiteral("cmdMenu_%1").arg(i))
                            ->isEnabled());
            }
            seen << QString::number(records->findChild<QAbstractButton*>("cmdMenu_9")->isEnabled());
            for (const auto& command : {std::pair<int, const char*>{3, "FRecords2"},
                                        std::pair<int, const char*>{7, "FRecords3"}}) {
                const QString name = command.second;
                // Registered before each click so that it catches the editor that the click opens.
                // It records the caption and whether the list has entries, then clicks cmdNavigate
                // to leave.
                testing::WhenShown(name, [&seen](QWidget* editor) {
                    seen << editor->findChild<QLabel*>("lblCaption")->text();
                    seen << QString::number(editor->findChild<QListWidget*>("lstData")->count() >
                                            0);
                    testing::Click(editor, "cmdNavigate");
                });
                records
                    ->findChild<QAbstractButton*>(QStringLiteral("cmdMenu_%1").arg(command.first))
                    ->click();
            }
            records->findChild<QAbstractButton*>("cmdMenu_8")->click();
        });
        menu.CommandButton(FSwitchboard::kRecords)->click();
        // Expected order: button 9 enabled, then the referee editor's caption and a non-empty
        // list, then the title editor's caption and a non-empty list.
        QCOMPARE(seen, QStringList({"1", "Records -- Referees", "1", "Records -- Titles", "1"}));
    }
};

// Creates the test program's main. The moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(Records2Test)
#include "records2_test.moc"
