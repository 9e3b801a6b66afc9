/*
 * Checks the launcher's size arithmetic without opening a window. Tables pair item count, list
 * count, group state, scale and radius cap with the expected sizes, and the test of the same name
 * runs once for each row. Results go through one tolerant comparison, and the last test places
 * icons on the circle without a table.
 */
#include <QtTest>

#include "launcher/ring/LauncherGeometry.h"

// Sizes of the ring for the cases that matter: the smallest radius, growth with the number of
// items, the cap from the screen, the room the list switcher needs, the launcher sizes.
class TestLauncherGeometry : public QObject
{
    Q_OBJECT

    static void near(double actual, double expected, const char *what)
    {
        // The tables are rounded, so exact equality would fail. QFAIL returns from this helper
        // only: the calling test goes on to its next check, and `what` tells which value was off.
        if (std::abs(actual - expected) > 0.01)
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(actual).arg(expected)));
    }

private Q_SLOTS:
    void sizes_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("lists");
        QTest::addColumn<bool>("groupOpen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("maxRadius");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("ringDiameter");
        QTest::addColumn<double>("holeDiameter");

        // At scale 1 the ring is 2 × radius + 139 and the hole 2 × radius - 127, here 356 + 139 =
        // 495 and 356 - 127 = 229.
        QTest::newRow("8 items: smallest radius") << 8 << 1 << false << 1.0 << 434.0 << 178.0 << 495.0 << 229.0;
        QTest::newRow("no items count as one") << 0 << 1 << false << 1.0 << 434.0 << 178.0 << 495.0 << 229.0;
        // Past the smallest radius each item takes 128 along the circle: 9 × 128 / 2π = 183.346.
        // Eight items need only 162.97 and stay at 178.
        QTest::newRow("9 items grow the ring") << 9 << 1 << false << 1.0 << 434.0 << 183.346 << 505.692 << 239.692;
        QTest::newRow("12 items") << 12 << 1 << false << 1.0 << 434.0 << 244.462 << 627.924 << 361.924;
        QTest::newRow("30 items fill the view") << 30 << 1 << false << 1.0 << 434.0 << 434.0 << 1007.0 << 741.0;
        QTest::newRow("30 items, small screen") << 30 << 1 << false << 1.0 << 300.0 << 300.0 << 739.0 << 473.0;
        QTest::newRow("cap beats the smallest radius") << 8 << 1 << false << 1.0 << 150.0 << 150.0 << 439.0 << 173.0;
        // 100 - 127 is below zero, so the hole stops at 0.
        QTest::newRow("tiny cap: no hole") << 3 << 1 << false << 1.0 << 50.0 << 50.0 << 239.0 << 0.0;
        // The larger need wins: 11 items ask for 224.09 and stay at the 233 of eight lists, while
        // 12 ask for 244.462 and push the ring out.
        QTest::newRow("8 lists make room") << 8 << 8 << false << 1.0 << 434.0 << 233.0 << 605.0 << 339.0;
        QTest::newRow("8 lists, 11 items") << 11 << 8 << false << 1.0 << 434.0 << 233.0 << 605.0 << 339.0;
        QTest::newRow("8 lists, 12 items") << 12 << 8 << false << 1.0 << 434.0 << 244.462 << 627.924 << 361.924;
        QTest::newRow("8 lists, group open") << 8 << 8 << true << 1.0 << 434.0 << 178.0 << 495.0 << 229.0;
        QTest::newRow("8 lists, need capped") << 8 << 8 << false << 1.0 << 200.0 << 200.0 << 539.0 << 273.0;
        QTest::newRow("2 lists change nothing") << 8 << 2 << false << 1.0 << 434.0 << 178.0 << 495.0 << 229.0;
        // The scale multiplies the radius and both diameters: 178 × 0.8 = 142.4, 495 × 0.8 = 396.
        QTest::newRow("size 80 %") << 8 << 1 << false << 0.8 << 434.0 << 142.4 << 396.0 << 183.2;
        QTest::newRow("size 140 %") << 8 << 1 << false << 1.4 << 700.0 << 249.2 << 693.0 << 320.6;
    }

    void sizes()
    {
        QFETCH(int, items);
        QFETCH(int, lists);
        QFETCH(bool, groupOpen);
        QFETCH(double, scale);
        QFETCH(double, maxRadius);
        QFETCH(double, radius);
        QFETCH(double, ringDiameter);
        QFETCH(double, holeDiameter);

        const LauncherGeometry g(items, lists, groupOpen, scale, maxRadius);
        near(g.radius(), radius, "radius");
        near(g.ringDiameter(), ringDiameter, "ring diameter");
        near(g.outerRadius(), ringDiameter / 2, "outer radius");
        near(g.holeDiameter(), holeDiameter, "hole diameter");
        near(LauncherGeometry::radiusFor(items, lists, groupOpen, scale, maxRadius), radius, "radiusFor");
        // Depends on the scale alone, so the view keeps its size however many items the ring
        // holds.
        near(g.viewSide(), 1067 * scale, "view side");
    }

    void manageOffset_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("maxRadius");
        QTest::addColumn<double>("offset");
        QTest::newRow("100 %: the view's edge bounds it") << 1.0 << 434.0 << -387.5;
        // The outer radius is 346.5 here, so the offset lies 156 beyond it. The same 156 at 100 %
        // would give 247.5 + 156 = 403.5, past the 387.5 expected there.
        QTest::newRow("140 %: the ring's edge bounds it") << 1.4 << 700.0 << -502.5;
    }

    void manageOffset()
    {
        QFETCH(double, scale);
        QFETCH(double, maxRadius);
        QFETCH(double, offset);
        near(LauncherGeometry(8, 1, false, scale, maxRadius).manageOffsetX(), offset, "manage offset");
    }

    void slotPositions()
    {
        const LauncherGeometry g(4, 1, false, 1.0, 434.0);
        const double r = g.radius();
        // Slot 0 is on the left and y grows downwards, so the slots run clockwise on screen.
        const QPointF expected[] = {{-r, 0}, {0, -r}, {r, 0}, {0, r}}; // left, top, right, bottom
        for (int i = 0; i < 4; ++i) {
            near(g.iconPosition(i, 4).x(), expected[i].x(), "slot x");
            near(g.iconPosition(i, 4).y(), expected[i].y(), "slot y");
        }
        // An empty ring divides the circle by one rather than by zero.
        near(g.iconPosition(0, 0).x(), -r, "empty slot x");
        // With the count taken as one, slot 1 is a full turn on and lands on the left again.
        near(g.iconPosition(1, 0).x(), -r, "empty second slot x");
    }
};

QTEST_GUILESS_MAIN(TestLauncherGeometry)
#include "tst_launchergeometry.moc"
