/*
 * Checks the arithmetic behind row dragging without a window: drop() turns a drag distance into
 * the row a list lands on plus a leftover drawing offset, and isDrag() tells a press from a drag.
 * Data tables feed both functions, and each case passes in plain numbers, so no state carries over
 * from one case to the next.
 */
#include <QtTest>

#include "launcher/centre/ListRowReorder.h"

// Where a dragged list row lands, and when a press becomes a drag.
class TestListRowReorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drop_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("offset"); // in pitches of 30 points
        QTest::addColumn<int>("lists");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("target");

        QTest::newRow("less than half a row stays") << 1 << 1 << 0.49 << 4 << 1 << 1;
        QTest::newRow("less than half a row up stays") << 1 << 1 << -0.49 << 4 << 1 << 1;
        // Exactly half a row already counts as a full step, in both directions: from row 1, +0.5
        // lands on 2 and -0.5 on 0.
        QTest::newRow("half a row down moves one") << 1 << 1 << 0.5 << 4 << 1 << 2;
        QTest::newRow("half a row up moves one") << 1 << 1 << -0.5 << 4 << 1 << 0;
        QTest::newRow("1.5 rows down moves two") << 0 << 0 << 1.5 << 4 << 0 << 2;
        QTest::newRow("first to third") << 0 << 0 << 2.0 << 3 << 0 << 2;
        QTest::newRow("past the last row") << 1 << 1 << 9.0 << 4 << 1 << 3;
        QTest::newRow("past the first row") << 2 << 2 << -7.3 << 4 << 2 << 0;
        QTest::newRow("eight lists, last to first") << 7 << 7 << -7.0 << 8 << 7 << 0;
        // With -1 as the current row, the start row takes its place: 2 + 1 = 3.
        QTest::newRow("gone list counts from the start") << -1 << 2 << 1.0 << 4 << 2 << 3;
        // The list stood at row 1 when the drag began and is at row 3 now. The target counts from
        // the start, 1 + 1 = 2, while `from` is the present row 3.
        QTest::newRow("moved since the start") << 3 << 1 << 1.0 << 5 << 3 << 2;
        QTest::newRow("no lists") << -1 << 0 << 3.0 << 0 << 0 << 0;
    }

    void drop()
    {
        QFETCH(int, current);
        QFETCH(int, start);
        QFETCH(double, offset);
        QFETCH(int, lists);
        QFETCH(int, from);
        QFETCH(int, target);
        const double pitch = 30;
        const ListRowDrop d = ListRowReorder::drop(current, start, offset * pitch, pitch, lists);
        QCOMPARE(d.from, from);
        QCOMPARE(d.target, target);
        QCOMPARE(d.moves(), from != target);
        // The row, laid out at its new place, is drawn where it was let go.
        const double before = from * pitch + offset * pitch;
        // qFuzzyCompare does not work against zero, hence the 1 on both sides. Half a row down
        // from row 1: 30 + 15 = 45 must equal 60 + d.offset, so d.offset is -15.
        QVERIFY2(qFuzzyCompare(1 + target * pitch + d.offset, 1 + before),
                 qPrintable(QStringLiteral("offset %1").arg(d.offset)));
    }

    void unusableNumbersMoveNothing_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("pitch");
        QTest::newRow("zero pitch") << 90.0 << 0.0;
        QTest::newRow("negative pitch") << 90.0 << -30.0;
        QTest::newRow("NaN offset") << qQNaN() << 30.0;
        QTest::newRow("infinite offset") << qInf() << 30.0;
    }

    void unusableNumbersMoveNothing()
    {
        QFETCH(double, offset);
        QFETCH(double, pitch);
        const ListRowDrop d = ListRowReorder::drop(1, 1, offset, pitch, 4);
        QCOMPARE(d.target, 1);
        QVERIFY(!d.moves());
    }

    void hugeOffsetStaysInTheLists()
    {
        // 1e300 / 30 rows fits in no int, so the result has to be bounded to rows 0 to 3.
        QCOMPARE(ListRowReorder::drop(0, 0, 1e300, 30, 4).target, 3);
        QCOMPARE(ListRowReorder::drop(3, 3, -1e300, 30, 4).target, 0);
    }

    void pressBecomesADrag_data()
    {
        QTest::addColumn<QPointF>("translation");
        QTest::addColumn<bool>("drag");
        QTest::newRow("still") << QPointF(0, 0) << false;
        QTest::newRow("5.9 down") << QPointF(0, 5.9) << false;
        QTest::newRow("6 down") << QPointF(0, 6) << true;
        QTest::newRow("6 up") << QPointF(0, -6) << true;
        QTest::newRow("6 sideways") << QPointF(6, 0) << true;
        // The straight-line distance decides: 4 and 4 give about 5.66, 4.3 and 4.3 about 6.08,
        // though neither part reaches 6 alone.
        QTest::newRow("diagonal under 6") << QPointF(4, 4) << false;
        QTest::newRow("diagonal over 6") << QPointF(4.3, 4.3) << true;
    }

    void pressBecomesADrag()
    {
        QFETCH(QPointF, translation);
        QFETCH(bool, drag);
        QCOMPARE(ListRowReorder::isDrag(translation), drag);
    }
};

QTEST_APPLESS_MAIN(TestListRowReorder)
#include "tst_list_row_reorder.moc"
