/*
 * Checks the panel's geometry as plain arithmetic on rectangles and points, with no window or
 * screen involved. The placement functions work with the panel's top-left origin, while the
 * expected values are mostly ring centres, so the tests convert by half the panel's side, 533.5
 * for a side of 1067. Coordinates grow downwards, and the ring's radius rather than the panel's
 * side decides what must fit.
 */
#include "shell/panel/PanelPlacement.h"

#include <QTest>

class TestPanelPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Both limits grow with the scale: the floor at 1.4 is 178 × 1.4 = 249.2 and the cap at 0.8 is
    // 434 × 0.8 = 347.2. A height of 875 falls between them.
    void maxRadius_data()
    {
        QTest::addColumn<double>("visibleHeight");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("expected");
        QTest::newRow("875 high at 1") << 875.0 << 1.0 << 360.0;
        QTest::newRow("low screen floors at 178·s") << 300.0 << 1.0 << 178.0;
        QTest::newRow("low screen at 1.4") << 300.0 << 1.4 << 178.0 * 1.4;
        QTest::newRow("tall screen caps at 434·s") << 2160.0 << 1.0 << 434.0;
        QTest::newRow("tall screen at 0.8") << 2160.0 << 0.8 << 434.0 * 0.8;
    }
    void maxRadius()
    {
        QFETCH(double, visibleHeight);
        QFETCH(double, scale);
        QFETCH(double, expected);
        QCOMPARE(PanelPlacement::launcherMaxRadius(visibleHeight, scale), expected);
    }

    void side()
    {
        QCOMPARE(PanelPlacement::panelSide(1.0), 1067.0);
        // The side is not rounded: 1493.8 is expected as it is.
        QCOMPARE(PanelPlacement::panelSide(1.4), 1067.0 * 1.4);
    }

    void centredOnFullFrame()
    {
        // The second screen sits right of the first; the panel centres on the full frame,
        // menu bars and docks included.
        const QRectF frame(1920, 0, 2560, 1440);
        // The frame's own offset counts: x is 1920 + 746.5 = 2666.5 and y is 186.5.
        QCOMPARE(PanelPlacement::centredOrigin(frame, QSizeF(1067, 1067)),
                 QPointF(1920 + (2560 - 1067) / 2.0, (1440 - 1067) / 2.0));
    }

    void hotCorner_data()
    {
        QTest::addColumn<bool>("isRight");
        QTest::addColumn<bool>("isTop");
        QTest::addColumn<QPointF>("centre");
        // Frame 1920×1080, a 32-high top bar and a 48-high bottom dock; outer radius 247.5.
        QTest::newRow("top right") << true << true << QPointF(1920 - 247.5, 32 + 247.5);
        QTest::newRow("top left") << false << true << QPointF(247.5, 32 + 247.5);
        QTest::newRow("bottom right") << true << false << QPointF(1920 - 247.5, 1032 - 247.5);
        QTest::newRow("bottom left") << false << false << QPointF(247.5, 1032 - 247.5);
    }
    // The ring touches both edges of the visible area, which runs from y 32 to 1032, while the
    // panel may hang off the screen. At the top right the centre is (1672.5, 279.5), so the panel
    // starts at x 1139 and ends at 2206, beyond 1920.
    void hotCorner()
    {
        QFETCH(bool, isRight);
        QFETCH(bool, isTop);
        QFETCH(QPointF, centre);
        const QRectF frame(0, 0, 1920, 1080);
        const QRectF visible(0, 32, 1920, 1000);
        const QSizeF panel(1067, 1067);
        const QPointF origin = PanelPlacement::hotCornerOrigin(frame, visible, isRight, isTop, 247.5, panel);
        QCOMPARE(origin + QPointF(533.5, 533.5), centre);
    }

    void hotCornerIsNotClamped()
    {
        // A ring taller than the visible area still touches the top edge.
        const QRectF frame(0, 0, 1280, 400);
        const QPointF origin = PanelPlacement::hotCornerOrigin(frame, frame, true, true, 300, QSizeF(1067, 1067));
        // The centre stays one radius below the top although the ring then reaches y 600 in a
        // frame 400 high; the origin is -233.5.
        QCOMPARE(origin.y() + 533.5, 300.0);
    }

    // With a radius of 250 the centre may lie between x 250 and 1670 and y 282 and 782 on this
    // screen. Each axis is handled by itself: one shorter than the ring's 500 takes the middle of
    // the visible area, such as 100 + 400 / 2 = 300, and the other is clamped as usual.
    void clamp_data()
    {
        QTest::addColumn<QRectF>("visible");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<QPointF>("expected");
        const QRectF screen(0, 32, 1920, 1000);
        QTest::newRow("inside stays") << screen << QPointF(960, 500) << QPointF(960, 500);
        QTest::newRow("past the right edge") << screen << QPointF(1900, 500) << QPointF(1920 - 250.0, 500);
        QTest::newRow("past the top") << screen << QPointF(960, 40) << QPointF(960, 32 + 250.0);
        QTest::newRow("past the bottom left") << screen << QPointF(-30, 1100) << QPointF(250, 1032 - 250.0);
        QTest::newRow("too narrow centres") << QRectF(100, 0, 400, 1000) << QPointF(120, 500) << QPointF(300, 500);
        QTest::newRow("too low centres") << QRectF(0, 50, 1920, 300) << QPointF(960, 100) << QPointF(960, 200);
    }
    void clamp()
    {
        QFETCH(QRectF, visible);
        QFETCH(QPointF, centre);
        QFETCH(QPointF, expected);
        const QSizeF panel(1067, 1067);
        const QPointF half(533.5, 533.5);
        QCOMPARE(PanelPlacement::clampedOrigin(centre - half, visible, 250, panel) + half, expected);
    }

    // The limit is 247.5 + 16 = 263.5 from the centre, and a drag needs strictly more.
    void dragStart_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("drags");
        QTest::newRow("on the ring") << 200.0 << false;
        QTest::newRow("15 outside") << 247.5 + 15 << false;
        QTest::newRow("exactly 16 outside") << 247.5 + 16 << false;
        QTest::newRow("17 outside") << 247.5 + 17 << true;
        QTest::newRow("far corner") << 700.0 << true;
    }
    void dragStart()
    {
        QFETCH(double, distance);
        QFETCH(bool, drags);
        const QSizeF panel(1067, 1067);
        // Straight below the centre, and on a diagonal.
        QCOMPARE(PanelPlacement::startsPanelDrag(QPointF(533.5, 533.5 + distance), panel, 247.5), drags);
        if (std::abs(distance - (247.5 + 16)) < 0.5)
            return;   // the boundary itself only on the straight line, free of rounding
        // Equal steps of d on both axes give back the same distance: 264.5 becomes about 187 each
        // way. This tells a round limit from a square one.
        const double d = distance / std::sqrt(2.0);
        QCOMPARE(PanelPlacement::startsPanelDrag(QPointF(533.5 - d, 533.5 - d), panel, 247.5), drags);
    }
};

// A main without a GUI application is enough here, so the test runs with no display.
QTEST_GUILESS_MAIN(TestPanelPlacement)
#include "tst_panel_placement.moc"
