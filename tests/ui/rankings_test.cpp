// The rankings screen: the division tabs and their captions, the two orders, a group change that
// always shows division 0 again, printing, and the heading that closes the screen.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <optional>

#include "outside/collections.h"
#include "outside/database.h"
#include "outside/lookup_tables.h"
#include "records/ui/rankings_screen.h"
#include "screens/pickers/picker_window.h"
#include "shell/stage.h"
#include "ui_fixture.h"

using namespace korvell;
using namespace korvell::ui;

// Each test gets a store rebuilt from the roster data and a newly opened rankings screen, because
// init runs before every test function.
class RankingsTest : public QObject {
    Q_OBJECT
  private:
    // Supplies the environment that the screen is built with.
    testing::ProgramFolder folder_;
    // Holds the database file that init deletes and recreates.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    // Built on *db_, so init resets it before db_ to keep it from outliving the store it refers
    // to.
    std::unique_ptr<FRankings> screen_;

    // Formats the ranking straight from the store through NFighters, using the same title table
    // and style names. Comparing it with screen_->RankingText() checks that the screen shows the
    // store's ranking for that group, division and order.
    QString Expected(Long group, int division, int order) {
        NTitles titles(*db_);
        return QString::fromStdString(NFighters(*db_).RankingText(
            group, division, order, titles, [](Integer style) { return StyleName(style); }));
    }
    QComboBox* Groups() { return screen_->findChild<QComboBox*>("cboGroups"); }
    // Order 0 and order 1 are the two sort options, found by the numeric suffix of their object
    // names.
    QRadioButton* Order(int i) {
        return screen_->findChild<QRadioButton*>(QStringLiteral("optSortBy_%1").arg(i));
    }
    // Division tabs are found the same way, one for each index from 0 up to kDivisionCount - 1.
    PickerTab* Tab(int i) {
        return screen_->findChild<PickerTab*>(QStringLiteral("optFilter1_%1").arg(i));
    }

  private slots:
    // Deleting the file makes every test start from the roster data rather than from the edits an
    // earlier test stored.
    void init() {
        screen_.reset();
        db_.reset();
        QFile::remove(dir_.filePath("Korvell.db"));
        db_ = std::make_unique<Database>(dir_.filePath("Korvell.db").toStdString(),
                                         KORVELL_SOURCE_DIR "/data/roster");
        screen_ = std::make_unique<FRankings>(*db_, *folder_.env);
        screen_->show();
        screen_->Open();
    }

    void opensOnTheFirstGroupsHeavyweightsTitleHoldersFirst() {
        QCOMPARE(screen_->Heading()->text(), QStringLiteral("Records -- Rankings"));
        const QStringList captions = {"HW",  "CW", "LHW", "SMW", "MW",  "JMW", "WW",   "JWW", "LW",
                                      "JLW", "FW", "JFW", "BW",  "JBW", "FLY", "JFLY", "SW"};
        // Captions must follow division index order, so tab i and captions[i] name the same
        // division.
        for (int i = 0; i < kDivisionCount; ++i) QCOMPARE(Tab(i)->text(), captions[i]);
        QVERIFY(Tab(0)->isChecked());
        QVERIFY(Order(0)->isChecked());
        QVERIFY(Order(0)->font().bold());
        QCOMPARE(Groups()->currentIndex(), 0);
        const Long group = screen_->CurrentGroupId();
        QCOMPARE(screen_->RankingText(), Expected(group, 0, 0));
        // In order 0 the text opens with a line whose first field is C.
        QVERIFY(screen_->RankingText().startsWith("C\t"));
        // The pane shows each line with one extra leading character: the first character of the
        // text and a tab after every newline. Stripping those must give back the ranking text
        // exactly.
        QCOMPARE(screen_->Pane()->toPlainText().remove(0, 1).replace("\n\t", "\n"),
                 screen_->RankingText());
        // The first block of the pane must have exactly seven tab stops.
        QCOMPARE(screen_->Pane()->document()->firstBlock().blockFormat().tabPositions().size(), 7);
    }

    void anotherOrderKeepsTheGroupAndDivision() {
        const Long group = screen_->CurrentGroupId();
        // A real mouse click is used so that the tab's own click handling changes the division.
        QTest::mouseClick(Tab(3), Qt::LeftButton);
        QCOMPARE(screen_->CurrentDivision(), 3);
        QVERIFY(!Tab(0)->isChecked());
        Order(1)->click();
        QCOMPARE(screen_->CurrentOrder(), 1);
        QCOMPARE(screen_->CurrentDivision(), 3);
        QVERIFY(Order(1)->font().bold() && !Order(0)->font().bold());
        QCOMPARE(screen_->RankingText(), Expected(group, 3, 1));
        // No line of order 1 may start with a C field, neither the first line nor any later one.
        QVERIFY(!screen_->RankingText().contains("\nC\t"));
        QVERIFY(!screen_->RankingText().startsWith("C\t"));
        // Switching back to order 0 must rebuild the text for division 3, not reset the division.
        Order(0)->click();
        QCOMPARE(screen_->RankingText(), Expected(group, 3, 0));
        QCOMPARE(screen_->CurrentDivision(), 3);
    }

    void onlyTheChosenOrderLooksChosenAndBothShowWhole() {
        // White is the chosen order's colour alone; the other stays dimmer, focused or not.
        const auto whitePixels = [](QWidget* option) {
            const QImage image = option->grab().toImage();
            int white = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (QColor(image.pixel(x, y)).lightness() >= 245) ++white;
                }
            }
            return white;
        };
        for (int chosen : {0, 1}) {
            Order(chosen)->click();
            const int other = 1 - chosen;
            // Focus goes to the unchosen option so the check also covers a focused option not
            // turning white.
            Order(other)->setFocus(Qt::TabFocusReason);
            QVERIFY(Order(chosen)->isChecked() && !Order(other)->isChecked());
            QVERIFY(whitePixels(Order(chosen)) > 0);
            QCOMPARE(whitePixels(Order(other)), 0);
            for (int i : {0, 1}) {
                // An option narrower than its size hint would cut its text short; the failure
                // message names that option.
                QVERIFY2(Order(i)->sizeHint().width() <= Order(i)->width(),
                         qPrintable(Order(i)->text()));
            }
        }
        // The two options must not overlap, and the second must end at x = 788 or before.
        QVERIFY(Order(0)->geometry().right() < Order(1)->x());
        QVERIFY(Order(1)->geometry().right() <= 788);
    }

    void aGroupAlwaysOpensOnItsDivisionZero() {
        // A second group must exist, or SelectGroup(1) below would test nothing.
        QVERIFY(Groups()->count() > 1);
        // Division 5 is chosen first so that the reset to division 0 on a group change can be
        // seen.
        screen_->SelectDivision(5);
        screen_->SelectGroup(1);
        QCOMPARE(screen_->CurrentDivision(), 0);
        QVERIFY(Tab(0)->isChecked() && !Tab(5)->isChecked());
        const Long second = screen_->CurrentGroupId();
        QCOMPARE(screen_->RankingText(), Expected(second, 0, 0));
        // Back to the first group, division 0 already selected: refilled from the store.
        const Long first = Groups()->itemData(0).toLongLong();
        NFighters fighters(*db_);
        // Takes the first fighter ranked in division 0 of the first group and stores it with
        // CareerStatus 1.
        const auto ranked = fighters.Ranking(first, 0, 0);
        QVERIFY(!ranked.empty());
        CFighter retired = ranked.front().Fighter;
        retired.CareerStatus = 1;
        fighters.Update(retired, true);
        // Division 0 is already the current division here, so this shows that a group change reads
        // the store again instead of reusing the old list.
        screen_->SelectGroup(0);
        QCOMPARE(screen_->CurrentDivision(), 0);
        QVERIFY(!screen_->RankingText().contains(QString::fromStdString(retired.DisplayName(0))));
        QCOMPARE(screen_->RankingText(), Expected(first, 0, 0));
    }

    void printShowsTheRankingOnTheReportScreenAndTheHeadingCloses() {
        // The screen is adopted by a started stage so that Print and the heading click run inside
        // the program's shell.
        FBlackBG stage;
        stage.Start();
        stage.Adopt(screen_.get());
        // Start values that fail the checks if the FPrinting callback never runs: zero pages and
        // tabs shown.
        int pages = 0;
        bool tabs = true;
        // Runs once an FPrinting window appears. It refreshes the preview, records the page count
        // and whether the report tabs are visible, then presses Escape to leave.
        testing::WhenShown("FPrinting", [&pages, &tabs](QWidget* printing) {
            auto* preview = printing->findChild<QPrintPreviewWidget*>("picPreview_0");
            preview->updatePreview();
            pages = preview->pageCount();
            tabs = printing->findChild<QWidget*>("tabReport_0")->isVisible();
            QTest::keyClick(printing, Qt::Key_Escape);  // back to the rankings
        });
        // Collects the text of any message box. Print must raise none, and any text it does catch
        // becomes the failure message.
        testing::MessageCatcher catcher;
        screen_->Print();
        QVERIFY2(catcher.text.isEmpty(), qPrintable(catcher.text));
        QCOMPARE(pages, 1);
        QVERIFY(!tabs);
        // Clicking the heading must hide the screen. The stage then releases it so the fixture can
        // delete it.
        QTest::mouseClick(screen_->Heading(), Qt::LeftButton);
        QVERIFY(screen_->isHidden());
        stage.Release(screen_.get());
    }

    void aLongNameIsCutShortAndTheColumnsStayOnTheirStops() {
        NFighters fighters(*db_);
        const QStringList lines = screen_->RankingText().split('\n');
        QVERIFY(lines.size() > 1);
        const Long group = screen_->CurrentGroupId();
        // The second ranked heavyweight gets a name far wider than its column.
        std::optional<CFighter> longest;
        // Finds the fighter in this group and in division 0 whose display name matches that field.
        for (const CFighter& f : fighters.All()) {
            if (f.GroupId == group && f.Division == 0 &&
                QString::fromStdString(f.DisplayName(0)) == lines[1].split('\t')[2]) {
                longest = f;
            }
        }
        QVERIFY(longest);
        longest->FirstName = "Maximilian-Alexander";
        longest->LastName = "Vandenberghe-Oosterhuizen";
        fighters.Update(*longest, false);
        // Selecting the division again reloads the pane from the store with the long name.
        screen_->SelectDivision(0);
        const QString shown = screen_->Pane()->document()->findBlockByNumber(1).text();
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        // The shown line has one more field than the ranking line because of the pane's leading
        // tab. Truncating the name with an ellipsis must not add or drop any tab.
        QCOMPARE(shown.split('\t').size(), lines[1].split('\t').size() + 1);
        // The ranking itself keeps the whole name.
        QVERIFY(screen_->RankingText().contains("Vandenberghe-Oosterhuizen"));
    }
};

// Creates the test program's main, which runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RankingsTest)
#include "rankings_test.moc"
