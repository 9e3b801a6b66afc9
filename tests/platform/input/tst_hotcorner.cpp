/*
 * Tests the two halves of the hot corner separately. hotCornerScreenAt is a plain function from a
 * pointer position, a list of screens and a chosen corner to the index of the screen whose corner
 * is hit, and zone runs it over a table. HotCornerTracker keeps state from one pointerMoved call
 * to the next, so its tests are sequences in which the order of calls matters; each starts with a
 * fresh tracker.
 */
#include "platform/input/HotCornerTracker.h"
#include "platform/input/HotCornerZone.h"

#include <QtTest>

class TestHotCorner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zone_data();
    void zone();
    void firesOncePerEntry();
    void dragIntoCornerNeverFires();
    void switchingOffAndOn();
};

void TestHotCorner::zone_data()
{
    QTest::addColumn<QList<HotCornerScreen>>("screens");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("top");
    // Index into the list of screens, or -1 when the pointer is in no matching corner.
    QTest::addColumn<int>("screen");

    // A width of 1920 covers the pixels 0 to 1919, so distances count from 1919: 1915 is 4 px in
    // and still hits, 1914 is 5 px in and misses.
    const QList<HotCornerScreen> one{{QRect(0, 0, 1920, 1080), 1.0}};
    QTest::newRow("top right, last pixel") << one << QPoint(1919, 0) << true << true << 0;
    QTest::newRow("top right, 4 px in") << one << QPoint(1915, 4) << true << true << 0;
    QTest::newRow("top right, 5 px in") << one << QPoint(1914, 0) << true << true << -1;
    QTest::newRow("top right, only the top edge") << one << QPoint(900, 0) << true << true << -1;
    QTest::newRow("top left") << one << QPoint(2, 3) << false << true << 0;
    QTest::newRow("bottom left") << one << QPoint(0, 1079) << false << false << 0;
    QTest::newRow("bottom right") << one << QPoint(1919, 1076) << true << false << 0;
    QTest::newRow("bottom right asked, pointer top right") << one << QPoint(1919, 0) << true << false << -1;

    // Two equally high screens side by side: the top strip of the right-hand screen lies
    // beyond the left screen's right edge, but it is no corner of the left screen.
    const QList<HotCornerScreen> two{{QRect(0, 0, 1920, 1080), 1.0}, {QRect(1920, 0, 1280, 1024), 1.0}};
    QTest::newRow("neighbour's top strip") << two << QPoint(2500, 0) << true << true << -1;
    QTest::newRow("second screen's corner") << two << QPoint(3199, 1) << true << true << 1;
    QTest::newRow("inner corner of the first screen") << two << QPoint(1919, 0) << true << true << 0;
    QTest::newRow("second screen bottom right, above the desktop's bottom")
        << two << QPoint(3199, 1023) << true << false << 1;
    // The second screen ends at y = 1023, so 1050 is below it, in the part of the desktop's
    // bounding rectangle that no screen covers.
    QTest::newRow("outside every screen") << two << QPoint(3000, 1050) << true << false << -1;

    // A screen at scale 2 counts 4 points as 8 pixels.
    const QList<HotCornerScreen> hidpi{{QRect(0, 0, 3840, 2160), 2.0}};
    // The last column is 3839: 3839 - 3831 = 8 still hits, 3839 - 3830 = 9 does not.
    QTest::newRow("scaled, 8 px in") << hidpi << QPoint(3831, 8) << true << true << 0;
    QTest::newRow("scaled, 9 px in") << hidpi << QPoint(3830, 0) << true << true << -1;
}

void TestHotCorner::zone()
{
    QFETCH(QList<HotCornerScreen>, screens);
    QFETCH(QPoint, pointer);
    QFETCH(bool, right);
    QFETCH(bool, top);
    QFETCH(int, screen);
    QCOMPARE(hotCornerScreenAt(pointer, screens, right, top), screen);
}

void TestHotCorner::firesOncePerEntry()
{
    HotCornerTracker tracker;
    QVERIFY(!tracker.pointerMoved(false, false));
    // The second argument tells whether a button is held. Only the step from outside to inside
    // fires; resting there stays quiet until the pointer has left.
    QVERIFY(tracker.pointerMoved(true, false));
    QVERIFY(!tracker.pointerMoved(true, false));
    QVERIFY(!tracker.pointerMoved(true, false));
    QVERIFY(!tracker.pointerMoved(false, false));
    QVERIFY(tracker.pointerMoved(true, false));
}

void TestHotCorner::dragIntoCornerNeverFires()
{
    HotCornerTracker tracker;
    QVERIFY(!tracker.pointerMoved(true, true));
    // The button is let go in the corner: that entry is used up.
    QVERIFY(!tracker.pointerMoved(true, false));
    // Leaving makes the tracker ready again even with a button held, so the next entry without one
    // fires.
    QVERIFY(!tracker.pointerMoved(false, true));
    QVERIFY(tracker.pointerMoved(true, false));
}

void TestHotCorner::switchingOffAndOn()
{
    HotCornerTracker tracker;
    tracker.setEnabled(false);
    QVERIFY(!tracker.isArmed());
    tracker.setEnabled(true);
    // A pointer already resting in the corner fires on its next movement.
    QVERIFY(tracker.pointerMoved(true, false));
}

// Needs no display, since positions and screens are plain values.
QTEST_GUILESS_MAIN(TestHotCorner)
#include "tst_hotcorner.moc"
