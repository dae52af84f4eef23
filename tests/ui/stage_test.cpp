/*
 * Tests the stage window that hosts the program's screens. The intro can end on a click, a key,
 * its own timer or the end of an animation. The stage adopts screens as frameless children of a
 * centred 800x600 area, and it disables the other screens while a modal screen is shown. Closing
 * first asks registered checks about pending work, and a quitting stage unwinds modal waits at
 * once. The picture library draws backgrounds on labels and screens. Each test builds its own
 * stage, calls Start where the display mode or modal waits matter, and drives it with Qt's test
 * events and timers.
 */
#include "shell/stage.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/pictures.h"

using namespace korvell::ui;

class StageTest : public QObject {
    Q_OBJECT
  private slots:
    // Sets KORVELL_RESOURCES to the source tree's data folder before any stage or picture is
    // created, so every test below reads its resources from there.
    void initTestCase() { qputenv("KORVELL_RESOURCES", KORVELL_SOURCE_DIR "/data/"); }

    // The intro test runs twice: the "click" row ends the intro with a left mouse click, and the
    // "key" row ends it with Space.
    void introEndsOnAClickOrAKey_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("key") << true;
    }
    void introEndsOnAClickOrAKey() {
        QFETCH(bool, byKey);
        FBlackBG stage;
        stage.Start();
        int ended = 0;
        // Captured while the intro runs, so the bit depth can be compared after it ends. The intro
        // runs at 640x480, and ending it restores 800x600 with the same bits per pixel.
        DisplayMode during;
        // An empty path means there is no animation file, so the intro shows its drawn title. The
        // callback counts how many times the end is reported.
        stage.RunIntro(QString(), [&] { ++ended; });
        during = stage.GetDisplayMode();
        QCOMPARE(during.width, 640);
        QCOMPARE(during.height, 480);
        IntroView* intro = stage.Intro();
        QVERIFY(intro && !intro->PlaysAnimation());
        // The screen area stays hidden for as long as the intro covers the stage.
        QVERIFY(stage.ScreenArea()->isHidden());
        if (byKey) {
            QTest::keyClick(intro, Qt::Key_Space);
        } else {
            QTest::mouseClick(intro, Qt::LeftButton);
        }
        // Either input ends the intro at once, and the callback runs exactly once.
        QCOMPARE(ended, 1);
        QVERIFY(!stage.IntroRunning());
        QCOMPARE(stage.GetDisplayMode().width, 800);
        QCOMPARE(stage.GetDisplayMode().height, 600);
        QCOMPARE(stage.GetDisplayMode().bitsPerPixel, during.bitsPerPixel);
        QVERIFY(!stage.ScreenArea()->isHidden());
        stage.EndIntro();  // a second end does nothing
        QCOMPARE(ended, 1);
    }

    void aScreenShownModallyAgainKeepsNoTraceOfTheLastTime() {
        FBlackBG stage;
        stage.Start();
        auto* screen = new QWidget;
        // Child count taken before any modal show. After each wait the screen must have the same
        // number of children, so nothing ShowModal attaches for the wait survives it.
        const auto children = screen->children().size();
        for (int i = 0; i < 2; ++i) {
            // Each wait ends when the screen hides. The timer's context is the screen itself, so
            // the timer goes away when the screen is deleted.
            QTimer::singleShot(10, screen, [screen] { screen->hide(); });
            stage.ShowModal(screen);
            QCOMPARE(screen->children().size(), children);
        }
        screen->show();
        screen->hide();  // with no modal wait running
        delete screen;
    }

    void introEndsByItselfAfterFiveSeconds() {
        FBlackBG stage;
        stage.Start();
        bool ended = false;
        stage.RunIntro(QString(), [&] { ended = true; });
        // After one second the intro must still be running. The end must then arrive within
        // IntroView::kDurationMs plus one second of slack.
        QTest::qWait(1000);
        QVERIFY(!ended);
        QTRY_VERIFY_WITH_TIMEOUT(ended, IntroView::kDurationMs + 1000);
    }

    void anIntroAnimationPlaysWhenPresent() {
        QTemporaryDir dir;
        // A two-frame 1 x 1 animation that loops forever: it ends after playing once.
        const QByteArray gif = QByteArray::fromHex(
            "47494638396101000100800000000000ffffff21ff0b4e45545343415045322e3003010000"
            "0021f904040a0000002c000000000100010000020244010021f904040a0000002c00000000"
            "010001000002024401003b");
        // The file goes into the temporary folder, which is removed along with `dir` when the test
        // returns.
        const QString path = dir.filePath("Intro.gif");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gif);
        file.close();
        FBlackBG stage;
        stage.Start();
        bool ended = false;
        // A readable animation replaces the drawn title, and reaching its end calls the callback
        // within three seconds.
        stage.RunIntro(path, [&] { ended = true; });
        QVERIFY(stage.Intro()->PlaysAnimation());
        QTRY_VERIFY_WITH_TIMEOUT(ended, 3000);

        // A file that is no animation falls back to the drawn title.
        QFile junk(dir.filePath("junk.gif"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("nothing to see");
        junk.close();
        // Runs the same stage's intro again, this time with an empty callback.
        stage.RunIntro(junk.fileName(), {});
        QVERIFY(!stage.Intro()->PlaysAnimation());
        // Ends the second intro before the stage is destroyed.
        stage.EndIntro();
    }

    void screensAreAdoptedAsFramelessChildren() {
        FBlackBG stage;
        // Shown and resized without Start, so the stage keeps the 1024x768 size set here.
        stage.show();
        stage.resize(1024, 768);
        auto* screen = new QWidget;
        screen->setObjectName("FSomeScreen");
        // Adopt reparents the screen into the screen area, makes it a non-window child and sizes
        // it to 800x600.
        stage.Adopt(screen);
        QCOMPARE(screen->parentWidget(), stage.ScreenArea());
        QVERIFY(!screen->isWindow());
        QCOMPARE(screen->size(), QSize(800, 600));
        // Worked numbers for the centring: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
        QCOMPARE(stage.ScreenArea()->pos(), QPoint(112, 84));  // centred
        // Release turns the screen back into a top-level window, after which the test deletes it
        // itself.
        stage.Release(screen);
        QVERIFY(screen->isWindow());
        delete screen;
        // The results fit the smaller of the two ratios, floored at 1.0. For 1920x1080, 1920/800 =
        // 2.4 and 1080/600 = 1.8, giving 1.8. For 640x480 the ratio would be 0.8, but 1.0 is
        // expected.
        QCOMPARE(DisplayScaleFactor(QSize(1920, 1080)), 1.8);
        QCOMPARE(DisplayScaleFactor(QSize(800, 600)), 1.0);
        QCOMPARE(DisplayScaleFactor(QSize(640, 480)), 1.0);
    }

    void showModalWaitsForTheScreenAndDisablesTheOthers() {
        FBlackBG stage;
        stage.Start();
        auto* menu = new QWidget;
        stage.Adopt(menu);
        menu->show();
        auto* modal = new QWidget;
        bool menuEnabledMeanwhile = true;
        // Fires during the modal wait: records whether the adopted menu was enabled, then hides
        // the modal screen, which ends the wait.
        QTimer::singleShot(20, modal, [&] {
            menuEnabledMeanwhile = menu->isEnabled();
            modal->hide();
        });
        stage.ShowModal(modal);
        // The menu was disabled during the wait and is enabled again once ShowModal returns.
        QVERIFY(!menuEnabledMeanwhile);
        QVERIFY(menu->isEnabled());
    }

    void closingAsksAboutPendingWorkAndThenUnwinds() {
        FBlackBG stage;
        stage.Start();
        auto owner = std::make_unique<QObject>();
        QString pending = "A bout is on the ring screen.";
        // The check is tied to `owner`. A non-empty returned text means work is pending and
        // becomes the question's text.
        stage.AddCloseCheck(owner.get(), [&pending] { return pending; });
        QStringList asked;
        bool answer = false;
        // Takes the place of the quit question dialog: it records the texts asked and returns
        // `answer`, where false declines the close.
        stage.SetQuitQuestion([&](const QStringList& texts) {
            asked = texts;
            return answer;
        });
        int requests = 0;
        connect(&stage, &FBlackBG::QuitRequested, [&requests] { ++requests; });

        // Declined: nothing changes.
        QVERIFY(!stage.close());
        QCOMPARE(asked, QStringList{pending});
        QVERIFY(stage.isVisible() && !stage.Quitting());
        QCOMPARE(requests, 0);

        // Nothing pending (or its owner gone): no question at all.
        pending.clear();
        asked.clear();
        QWidget screen;
        screen.setObjectName("Modal");
        // A zero-delay timer fires only once the event loop runs, so the close lands inside
        // ShowModal's wait below.
        QTimer::singleShot(0, &stage, [&stage] { stage.close(); });
        stage.ShowModal(&screen);  // the close ends the wait
        QVERIFY(asked.isEmpty());
        // The check now returns empty text, so no question is asked. The stage enters its quitting
        // state, emits QuitRequested once and hides.
        QVERIFY(stage.Quitting());
        QCOMPARE(requests, 1);
        QVERIFY(!stage.isVisible());

        // A quitting stage shows no more modal screens: the flows unwind at once.
        QElapsedTimer clock;
        clock.start();
        // While quitting, ShowModal returns without showing the screen. The one-second limit
        // checks that it did not wait.
        stage.ShowModal(&screen);
        QVERIFY(screen.isHidden());
        QVERIFY(clock.elapsed() < 1000);
    }

    void everyPictureOfTheLibraryIsThere() {
        QList<int> numbers;
        // The picture numbers are gathered as ranges plus single values, and each one is checked
        // the same way.
        for (int n = 1000; n <= 1016; ++n) numbers << n;
        for (int n = 1034; n <= 1046; ++n) numbers << n;
        for (int n = 10051; n <= 10055; ++n) numbers << n;
        numbers << 10031 << 10361 << 10461 << 10081 << 10082 << 10083 << 10101 << 10102 << 10106
                << 10107;
        // Each number must map to a file QSvgRenderer accepts, and must render to a non-null 40x30
        // image.
        for (int number : numbers) {
            QSvgRenderer renderer(PictureFile(number));
            QVERIFY2(renderer.isValid(), qPrintable(PictureFile(number)));
            const QImage image = RenderPicture(number, QSize(40, 30)).toImage();
            QVERIFY2(!image.isNull(), qPrintable(PictureFile(number)));
            // (20, 15) is the centre of the 40x30 render, and it must not be fully transparent.
            QVERIFY(image.pixelColor(20, 15).alpha() > 0);
        }
        QVERIFY(!PictureExists(999));
    }

    void applyPictureOnLabelsAndScreens() {
        QWidget screen;
        screen.resize(800, 600);
        screen.show();
        // On a plain widget, the picture becomes the window brush's texture. That turns on
        // autoFillBackground and renders the picture at the widget's current size.
        QVERIFY(ApplyPicture(&screen, 1001));
        QCOMPARE(AppliedPicture(&screen), 1001);
        QVERIFY(screen.autoFillBackground());
        QCOMPARE(screen.palette().brush(QPalette::Window).texture().size(), QSize(800, 600));
        screen.resize(400, 300);  // re-rendered at the new size
        QCOMPARE(screen.palette().brush(QPalette::Window).texture().size(), QSize(400, 300));

        QLabel label;
        label.resize(300, 400);
        QVERIFY(ApplyPicture(&label, 10081));
        // On a label, the picture becomes the label's pixmap at the label's own size, 300x400.
        QCOMPARE(label.pixmap().size(), QSize(300, 400));
        // An unknown number returns false and leaves the previously applied picture, 10081, in
        // place.
        QVERIFY(!ApplyPicture(&label, 4242));
        QCOMPARE(AppliedPicture(&label), 10081);
    }
};

// QTEST_MAIN creates the application object and runs the private slots as test functions in
// declaration order.
QTEST_MAIN(StageTest)
#include "stage_test.moc"
