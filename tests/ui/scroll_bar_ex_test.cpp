/*
 * Tests CScrollBarEx1, which attaches to a QScrollBar and maps a logical int range onto the bar's
 * fixed 0..32767 thumb range; that range may be reversed, with Min above Max. Setting the logical
 * value moves the thumb in proportion, rounded, while a value one step inside either end keeps the
 * thumb off that end. Arrow and track clicks on the bar step the logical value by SmallChange and
 * LargeChange. Dragging the thumb sets the logical value back in proportion. Attach takes only a
 * scroll bar; anything else throws HugeScrollError and the earlier client stays attached.
 */
#include "shell/scroll_bar_ex.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace korvell::ui;

class ScrollBarExTest : public QObject {
    Q_OBJECT
  private slots:
    void attachSetsTheClientUp() {
        QScrollBar bar(Qt::Horizontal);
        bar.setRange(5, 50);
        bar.setValue(20);
        // Defaults before Attach: value 0, range 0 to 32767, and both changes 1.
        CScrollBarEx1 huge;
        QCOMPARE(huge.Value(), 0);
        QCOMPARE(huge.Min(), 0);
        QCOMPARE(huge.Max(), 32767);
        QCOMPARE(huge.SmallChange(), 1);
        QCOMPARE(huge.LargeChange(), 1);
        // Attach overwrites the bar's own range 5..50 and value 20 with the 0..32767 thumb range,
        // steps of 1 and 10, and value 0.
        huge.Attach(&bar);
        QCOMPARE(huge.Client(), &bar);
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 32767);
        QCOMPARE(bar.singleStep(), 1);
        QCOMPARE(bar.pageStep(), 10);
        QCOMPARE(bar.value(), 0);
    }

    void attachRefusesAnythingButAScrollBar() {
        QScrollBar bar(Qt::Vertical);
        QLineEdit text;
        CScrollBarEx1 huge;
        huge.Attach(&bar);
        try {
            // A line edit is refused with an error carrying a number, a source and a message.
            huge.Attach(&text);
            QFAIL("no error");
        } catch (const HugeScrollError& error) {
            QCOMPARE(error.Number(), 0x80040401u);
            QCOMPARE(error.Source(), std::string("CHugeScroll"));
            QCOMPARE(std::string(error.what()), std::string("Client object must be a scrollbar."));
        }
        // The refused Attach leaves the earlier bar as the client.
        QCOMPARE(huge.Client(), &bar);
    }

    void thumbFollowsTheValueInProportion_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("thumb");
        QTest::addColumn<int>("stored");
        // 500,000 / 1,000,000 x 32767 = 16383.5, rounded up to 16384.
        QTest::newRow("half way, rounded") << 0 << 1'000'000 << 500'000 << 16384 << 500'000;
        // 1 would round to thumb 0, but any value off Min is kept one step off the end; in the
        // same way, 999,999 gives 32766 and not 32767.
        QTest::newRow("one is off the end") << 0 << 1'000'000 << 1 << 1 << 1;
        QTest::newRow("at min") << 0 << 1'000'000 << 0 << 0 << 0;
        QTest::newRow("one short of max") << 0 << 1'000'000 << 999'999 << 32766 << 999'999;
        QTest::newRow("at max") << 0 << 1'000'000 << 1'000'000 << 32767 << 1'000'000;
        // Values outside the range are clamped to Max or Min before they are stored.
        QTest::newRow("clamped above") << 0 << 100 << 500 << 32767 << 100;
        QTest::newRow("clamped below") << 10 << 100 << -5 << 0 << 10;
        // Reversed: Min sits at the left, so 750,000 is 250,000 from Min, and 0.25 x 32767 =
        // 8191.75 rounds to 8192.
        QTest::newRow("reversed at min end") << 1'000'000 << 0 << 1'000'000 << 0 << 1'000'000;
        QTest::newRow("reversed near min end") << 1'000'000 << 0 << 999'999 << 1 << 999'999;
        QTest::newRow("reversed at max end") << 1'000'000 << 0 << 0 << 32767 << 0;
        QTest::newRow("reversed quarter") << 1'000'000 << 0 << 750'000 << 8192 << 750'000;
        // An empty range puts the thumb at 0.
        QTest::newRow("empty range") << 7 << 7 << 7 << 0 << 7;
    }
    void thumbFollowsTheValueInProportion() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, thumb);
        QFETCH(int, stored);
        QScrollBar bar;
        CScrollBarEx1 huge;
        huge.Attach(&bar);
        huge.SetMax(max);
        huge.SetMin(min);
        huge.SetValue(value);
        QCOMPARE(huge.Value(), stored);
        QCOMPARE(bar.value(), thumb);
        // Moving the thumb after SetValue must not leave the reentry flag set.
        QVERIFY(!huge.Recursing());
    }

    void clicksStepByTheLogicalChanges() {
        QScrollBar bar;
        CScrollBarEx1 huge;
        huge.Attach(&bar);
        huge.SetMax(1'000'000);
        huge.SetSmallChange(1);
        huge.SetLargeChange(1000);
        huge.SetValue(500'000);
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the right arrow
        QCOMPARE(huge.Value(), 500'001);
        // 500,001 is still 16384 on the thumb after rounding.
        QCOMPARE(bar.value(), 16384);
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(huge.Value(), 499'999);
        // A page step moves 499,999 by LargeChange 1000.
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click on the track
        QCOMPARE(huge.Value(), 500'999);

        // From the bottom, one arrow click leaves the thumb one step in, not at the end.
        huge.SetValue(0);
        QCOMPARE(bar.value(), 0);
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(huge.Value(), 1);
        QCOMPARE(bar.value(), 1);
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(huge.Value(), 0);
        QCOMPARE(bar.value(), 0);
    }

    void draggingTheThumbSetsTheValueInProportion() {
        QScrollBar bar;
        CScrollBarEx1 huge;
        huge.Attach(&bar);
        huge.SetMax(1'000'000);
        bar.setValue(8192);               // as a drag does
        // 8192 / 32767 x 1,000,000 = 250,007.6, rounded to 250,008.
        QCOMPARE(huge.Value(), 250'008);  // 1,000,000 x 8192 / 32767, rounded
        bar.setValue(32767);
        QCOMPARE(huge.Value(), 1'000'000);

        huge.SetMin(1'000'000);  // reversed: the left end is Min
        huge.SetMax(0);
        bar.setValue(8192);
        // Reversed, the same thumb gives 1,000,000 - 250,008 = 749,992.
        QCOMPARE(huge.Value(), 749'992);
        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // right: toward Max (0)
        QCOMPARE(huge.Value(), 749'991);
    }

    void rangeChangesKeepTheValueInside() {
        QScrollBar bar;
        CScrollBarEx1 huge;
        huge.Attach(&bar);
        huge.SetMax(100);
        huge.SetValue(80);
        // Lowering Max below the value clamps 80 to 50.
        huge.SetMax(50);
        QCOMPARE(huge.Value(), 50);
        // Min 60 and Max 50 make a reversed range that still contains 50, so the value stays.
        huge.SetMin(60);  // now reversed, 60 down to 50: the value is still inside
        QCOMPARE(huge.Value(), 50);
        huge.SetMin(50);  // empty range
        QCOMPARE(huge.Value(), 50);
        huge.SetMax(10);
        huge.SetMin(0);
        huge.SetValue(5);
        // A value of 5 below the new Min of 8 is raised to 8.
        huge.SetMin(8);  // a normal range: the value below the new Min becomes Min
        QCOMPARE(huge.Value(), 8);
    }
};

QTEST_MAIN(ScrollBarExTest)
#include "scroll_bar_ex_test.moc"
