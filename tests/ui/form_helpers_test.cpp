/*
 * Tests the form helpers that dress each screen for the current game mode and that drive value
 * spinners, list and option selection, fighter pictures and the titles list. Most tests build a
 * parentless widget with FakeScreen, run DecorateScreen with a mode from 0 to 3, then find
 * children by object name to check colour, visibility, text and position. Spinner tests drive a
 * ValueSpinner through real key presses and mouse clicks, and a KeyGuard's busy flag gates its
 * input. Each test builds its own widgets, so no state carries between tests.
 */
#include "shell/form_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "outside/database.h"
#include "shell/scroll_bar_ex.h"

using namespace korvell;
using namespace korvell::ui;

namespace {

// Parents the new widget to the screen, so findChild can reach it by name and the screen deletes
// it with itself. W defaults to a plain QWidget, which is what the title bar shape is.
template <class W = QWidget>
W* Add(QWidget* screen, const QString& name) {
    auto* widget = new W(screen);
    widget->setObjectName(name);
    return widget;
}

// A stand-in screen with the named controls a real screen of that name carries.
std::unique_ptr<QWidget> FakeScreen(const QString& name) {
    auto screen = std::make_unique<QWidget>();
    screen->setObjectName(name);
    Add(screen.get(), "shpTitleBarA");
    auto* caption = Add<QLabel>(screen.get(), "lblCaption");
    caption->setText("Heading");
    for (const char* control : {"cmdOptions", "cmdTitleFight", "cmdLoadSaveClear_0",
                                "cmdLoadSaveClear_1", "cmdLoadSaveClear_2", "cmdRematch"}) {
        Add<QPushButton>(screen.get(), control);
    }
    // Starts as "Fight", so the conditioning test can tell whether DecorateScreen changed it to
    // "Continue" or left it alone.
    Add<QPushButton>(screen.get(), "cmdNavigate_1")->setText("Fight");
    for (const char* control : {"lblFX_6", "lblFightDate", "lblLocation", "lblAnnouncer"}) {
        Add<QLabel>(screen.get(), control);
    }
    // Starts as "Location"; the fight card mode must relabel it "Announcer".
    Add<QLabel>(screen.get(), "lblFX_3")->setText("Location");
    Add<QScrollBar>(screen.get(), "hsbField_1");
    Add<QLineEdit>(screen.get(), "txtField_1");
    // The date label sits at y 300 and the announcer 60 pixels below it, so the rules test can
    // check that the announcer takes the date's place.
    screen->findChild<QWidget*>("lblFightDate")->move(40, 300);
    screen->findChild<QWidget*>("lblAnnouncer")->move(40, 360);
    return screen;
}

// Uses isHidden rather than isVisible: the screen is never shown, so isVisible would be false for
// every child, while isHidden reflects only an explicit hide. The name must be one that FakeScreen
// created.
bool Shown(QWidget* screen, const char* name) {
    return !screen->findChild<QWidget*>(name)->isHidden();
}

// Sends a press and release to the target; the keypad modifier lets rows tell keypad minus and
// plus from the main keyboard keys.
void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
}

}  // namespace

class FormHelpersTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives a mode, the title bar colour expected afterwards and whether the caption
    // should turn black instead of staying white.
    void titleBarColourByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("bar");
        QTest::addColumn<bool>("blackCaption");
        QTest::newRow("single bout keeps its colour") << 0 << QColor(Qt::darkCyan) << false;
        QTest::newRow("scheduler") << 1 << QColor(0x80, 0x00, 0x80) << false;
        QTest::newRow("tournament") << 2 << QColor(0x60, 0x38, 0xA2) << false;
        QTest::newRow("fight card") << 3 << QColor(0xFF, 0xE4, 0x2B) << true;
    }
    void titleBarColourByMode() {
        QFETCH(int, mode);
        QFETCH(QColor, bar);
        QFETCH(bool, blackCaption);
        auto screen = FakeScreen("FAnyScreen");
        // Seeding the bar with darkCyan and the caption with white lets mode 0 prove that both are
        // left untouched.
        SetFillColor(screen->findChild<QWidget*>("shpTitleBarA"), Qt::darkCyan);
        auto* caption = screen->findChild<QLabel*>("lblCaption");
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        caption->setPalette(palette);
        DecorateScreen(screen.get(), mode);
        QCOMPARE(FillColor(screen->findChild<QWidget*>("shpTitleBarA")), bar);
        QCOMPARE(caption->palette().color(QPalette::WindowText),
                 blackCaption ? QColor(Qt::black) : QColor(Qt::white));
    }

    // A faint stripe over a dark panel stays faint once painted through its style sheet.
    void translucentFillStaysTranslucent() {
        // A white stripe at alpha 14 over black should blend to a grey of about 14 (255 × 14 /
        // 255), well under the limit of 40, while an opaque white would read 255. The pixel (10,
        // 10) lies inside the stripe's top 20 rows. FillColor must still report alpha 14
        // afterwards.
        QWidget panel;
        panel.setStyleSheet(QStringLiteral("background-color: black;"));
        panel.resize(40, 40);
        auto* stripe = new QWidget(&panel);
        stripe->setGeometry(0, 0, 40, 20);
        SetFillColor(stripe, QColor(255, 255, 255, 14));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QImage painted = panel.grab().toImage();
        QVERIFY2(qGray(painted.pixel(10, 10)) < 40,
                 qPrintable(QString::number(qGray(painted.pixel(10, 10)))));
        QCOMPARE(FillColor(stripe).alpha(), 14);
    }

    // A fresh screen for each mode makes every control start shown. Options hides only in mode 2,
    // the title fight button shows in modes 0 and 3, and the three load/save/clear buttons show
    // only in mode 0.
    void prefightFightersByMode() {
        for (int mode = 0; mode <= 3; ++mode) {
            auto screen = FakeScreen("FPrefightFighters");
            DecorateScreen(screen.get(), mode);
            QCOMPARE(Shown(screen.get(), "cmdOptions"), mode != 2);
            QCOMPARE(Shown(screen.get(), "cmdTitleFight"), mode == 0 || mode == 3);
            for (const char* name :
                 {"cmdLoadSaveClear_0", "cmdLoadSaveClear_1", "cmdLoadSaveClear_2"}) {
                QCOMPARE(Shown(screen.get(), name), mode == 0);
            }
        }
    }

    void prefightRulesByMode() {
        auto screen = FakeScreen("FPrefightRules");
        DecorateScreen(screen.get(), 2);  // tournament: the rounds are the tournament's
        for (const char* name : {"lblFX_6", "hsbField_1", "txtField_1"}) {
            QVERIFY(!Shown(screen.get(), name));
        }
        // Reusing the screen that mode 2 just hid checks that DecorateScreen shows the controls
        // again, not only hides them.
        DecorateScreen(screen.get(), 0);
        for (const char* name : {"lblFX_6", "hsbField_1", "txtField_1"}) {
            QVERIFY(Shown(screen.get(), name));
        }
        QVERIFY(Shown(screen.get(), "lblFightDate"));

        // A separate screen starts from FakeScreen's original label positions and texts.
        auto card = FakeScreen("FPrefightRules");
        DecorateScreen(card.get(), 3);  // fight card: the card holds the date and place
        QVERIFY(!Shown(card.get(), "lblFightDate"));
        QVERIFY(!Shown(card.get(), "lblLocation"));
        // 300 is the date label's y, so the announcer has moved up 60 pixels into the date's slot.
        QCOMPARE(card->findChild<QWidget*>("lblAnnouncer")->pos(), QPoint(40, 300));
        QCOMPARE(card->findChild<QLabel*>("lblFX_3")->text(), QString("Announcer"));
        QVERIFY(Shown(card.get(), "txtField_1"));
    }

    void conditioningAndStatsByMode() {
        for (int mode = 0; mode <= 3; ++mode) {
            auto conditioning = FakeScreen("FPrefightConditioning");
            DecorateScreen(conditioning.get(), mode);
            QCOMPARE(conditioning->findChild<QPushButton*>("cmdNavigate_1")->text(),
                     QString(mode == 0 ? "Fight" : "Continue"));
            auto stats = FakeScreen("FPostFightStats");
            DecorateScreen(stats.get(), mode);
            QCOMPARE(Shown(stats.get(), "cmdRematch"), mode == 0);
        }
        // Other screens only get their title bar.
        auto other = FakeScreen("FRing");
        // Mode 2 would hide cmdOptions on the fighters screen, so both buttons staying shown here
        // shows that the per-screen rules are chosen by the screen's object name.
        DecorateScreen(other.get(), 2);
        QVERIFY(Shown(other.get(), "cmdRematch") && Shown(other.get(), "cmdOptions"));
    }

    // Left, Down and keypad minus step one toward the Min argument; Right, Up and keypad plus step
    // one toward Max; the value stops at either end and other keys do nothing. In the reversed
    // rows Min is 3 and Max is 0, so from 2 Left gives 3 and Right gives 1. Keys are stored as int
    // and cast back when pressed.
    void spinnerKeys_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("expected");
        QTest::newRow("left toward min") << 0 << 10 << 5 << int(Qt::Key_Left) << false << 4;
        QTest::newRow("down toward min") << 0 << 10 << 5 << int(Qt::Key_Down) << false << 4;
        QTest::newRow("keypad minus") << 0 << 10 << 5 << int(Qt::Key_Minus) << true << 4;
        QTest::newRow("right toward max") << 0 << 10 << 5 << int(Qt::Key_Right) << false << 6;
        QTest::newRow("up toward max") << 0 << 10 << 5 << int(Qt::Key_Up) << false << 6;
        QTest::newRow("keypad plus") << 0 << 10 << 5 << int(Qt::Key_Plus) << true << 6;
        QTest::newRow("held at min") << 0 << 10 << 0 << int(Qt::Key_Left) << false << 0;
        QTest::newRow("held at max") << 0 << 10 << 10 << int(Qt::Key_Up) << false << 10;
        QTest::newRow("other key") << 0 << 10 << 5 << int(Qt::Key_A) << false << 5;
        QTest::newRow("reversed left") << 3 << 0 << 2 << int(Qt::Key_Left) << false << 3;
        QTest::newRow("reversed right") << 3 << 0 << 2 << int(Qt::Key_Right) << false << 1;
        QTest::newRow("reversed held at min") << 3 << 0 << 3 << int(Qt::Key_Left) << false << 3;
        QTest::newRow("reversed held at max") << 3 << 0 << 0 << int(Qt::Key_Up) << false << 0;
    }
    void spinnerKeys() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, expected);
        QWidget screen;
        KeyGuard guard;
        // Index 0 sets the child names checked below: txtField_0 and hsbField_0.
        auto* spinner = ValueSpinner::Create(&screen, 0, QRect(10, 10, 100, 40), &guard);
        spinner->SetRange(min, max);
        spinner->SetValue(start);
        Press(spinner->Text(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(spinner->Value(), expected);
        // With no SetTextFor formatter, the text box shows the bare number.
        QCOMPARE(spinner->Text()->text(), QString::number(expected));
        QCOMPARE(spinner->Text()->objectName(), QString("txtField_0"));
        QCOMPARE(spinner->Bar()->objectName(), QString("hsbField_0"));
    }

    // Each row sets the range ends, a start value and which end of the bar to click; a click moves
    // one step toward the click. For example, with Min 6, Max 0 and start 6, a click near the
    // right end gives 5.
    void clickingTheTrackMovesTowardTheClick_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("rightOfHandle");
        QTest::addColumn<int>("expected");
        // Reversed ranges (the Min end holds the larger number) as the rules screen has them.
        QTest::newRow("reversed, right") << 6 << 0 << 6 << true << 5;
        QTest::newRow("reversed, left") << 6 << 0 << 2 << false << 3;
        QTest::newRow("reversed, from the right end") << 3 << 0 << 0 << false << 1;
        QTest::newRow("plain, right") << 0 << 4 << 0 << true << 1;
        QTest::newRow("plain, left") << 0 << 4 << 4 << false << 3;
    }

    void clickingTheTrackMovesTowardTheClick() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(bool, rightOfHandle);
        QFETCH(int, expected);
        QWidget screen;
        screen.resize(360, 80);
        KeyGuard guard;
        auto* spinner = ValueSpinner::Create(&screen, 0, QRect(10, 10, 340, 40), &guard);
        spinner->SetRange(min, max);
        // A large change of 1 makes a track click move a single step, so each expected value
        // differs from the start by one.
        spinner->SetLargeChange(1);
        spinner->SetValue(start);
        // The window has to be shown and exposed so the bar has real geometry and the click lands
        // on its track.
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QScrollBar* bar = spinner->Bar();
        // The click point is 24 pixels in from the right or left end, at half the bar's height.
        const QPoint at(rightOfHandle ? bar->width() - 24 : 24, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(spinner->Value(), expected);
        QCOMPARE(spinner->Text()->text(), QString::number(expected));
    }

    void spinnerIgnoresKeysWhenDisabledOrBusy() {
        QWidget screen;
        KeyGuard guard;
        auto* spinner = ValueSpinner::Create(&screen, 2, QRect(0, 0, 100, 40), &guard);
        spinner->SetRange(1, 20);
        spinner->SetValue(5);
        // The formatter applies at once to the current value, and again after each later step.
        spinner->SetTextFor([](int v) { return QStringLiteral("%1 rounds").arg(v); });
        QCOMPARE(spinner->Text()->text(), QString("5 rounds"));
        spinner->SetEnabled(false);
        Press(spinner->Text(), Qt::Key_Right);
        QCOMPARE(spinner->Value(), 5);
        spinner->SetEnabled(true);
        // The spinner is enabled again here, so only the busy guard can be what blocks this key.
        guard.busy = true;
        Press(spinner->Text(), Qt::Key_Right);
        QCOMPARE(spinner->Value(), 5);
        guard.busy = false;
        Press(spinner->Text(), Qt::Key_Right);
        QCOMPARE(spinner->Value(), 6);
        QCOMPARE(spinner->Text()->text(), QString("6 rounds"));
        QVERIFY(spinner->Text()->isReadOnly());
        // With the text box as the bar's focus proxy, focus given to the bar goes to the read-only
        // text box, where the keys are handled.
        QCOMPARE(spinner->Bar()->focusProxy(), spinner->Text());
    }

    // Each item carries its id under Qt::UserRole. With nothing selected the list is empty; with
    // items 2 and 0 selected, 3 still comes before 7 and every id is wrapped in bars.
    void selectedIdsAndOptions() {
        QListWidget list;
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        for (int id : {3, 5, 7}) {
            auto* item = new QListWidgetItem(QString::number(id), &list);
            item->setData(Qt::UserRole, id);
        }
        QCOMPARE(SelectedIdList(&list), QString());
        list.item(2)->setSelected(true);
        list.item(0)->setSelected(true);
        QCOMPARE(SelectedIdList(&list), QString("|3|7|"));

        QRadioButton a, b, c;
        // With no button checked the index is 0. With c checked it is 2, yet a null entry in the
        // list gives 0.
        QCOMPARE(SelectedOptionIndex({&a, &b, &c}), 0);
        c.setChecked(true);
        QCOMPARE(SelectedOptionIndex({&a, &b, &c}), 2);
        QCOMPARE(SelectedOptionIndex({&a, nullptr, &c}), 0);

        QLineEdit text("Marcus");
        SelectAllText(&text);
        QCOMPARE(text.selectedText(), QString("Marcus"));
    }

    // Writes a real 20 by 20 red PNG and a file of non-image bytes. A loaded picture shows both
    // the image and the frame, stores the path in the image's Tag property and sets the pixmap. A
    // missing or unreadable file hides both, clears Tag and leaves no pixmap.
    void fighterPictureShownOnlyWhenTheFileLoads() {
        QTemporaryDir dir;
        const QString picture = dir.filePath("face.png");
        QPixmap pixmap(20, 20);
        pixmap.fill(Qt::red);
        QVERIFY(pixmap.save(picture));
        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        QWidget screen;
        auto* image = new QLabel(&screen);
        auto* frame = new QWidget(&screen);
        CFighter fighter;
        fighter.PicturePath = picture.toStdString();
        ShowFighterPicture(image, fighter, frame);
        QVERIFY(!image->isHidden() && !frame->isHidden());
        QCOMPARE(image->property("Tag").toString(), picture);
        QVERIFY(!image->pixmap().isNull());

        for (const QString& path : {dir.filePath("missing.png"), dir.filePath("broken.png")}) {
            fighter.PicturePath = path.toStdString();
            ShowFighterPicture(image, fighter, frame);
            QVERIFY(image->isHidden() && frame->isHidden());
            QCOMPARE(image->property("Tag").toString(), QString());
            QVERIFY(image->pixmap().isNull());
        }
        // After the loop the path still names the broken file, so this call fails to load as well;
        // the frame argument may be left out.
        ShowFighterPicture(image, fighter);  // without a frame
        QVERIFY(image->isHidden());
    }

    void titlesListHoldsEveryTitleWithItsId() {
        QTemporaryDir dir;
        // The database file goes in the temporary directory and is filled from the roster data
        // folder in the source tree.
        Database db(dir.filePath("Korvell.db").toStdString(), KORVELL_SOURCE_DIR "/data/roster");
        NTitles titles(db);
        QListWidget list;
        // The leftover item must be gone afterwards, since the count has to match the titles
        // exactly.
        new QListWidgetItem("left over", &list);
        FillTitlesList(&list, titles);
        const auto all = titles.All();
        QCOMPARE(list.count(), int(all.size()));
        // Guards against an empty roster, which would let the per-item loop pass without checking
        // anything.
        QVERIFY(list.count() > 0);
        for (int i = 0; i < list.count(); ++i) {
            const auto id = list.item(i)->data(Qt::UserRole).toLongLong();
            QCOMPARE(titles.Item(Long(id)).Name, list.item(i)->text().toStdString());
        }
    }
};

// QTEST_MAIN supplies main and runs each private slot in turn. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FormHelpersTest)
#include "form_helpers_test.moc"
