#include "shell/panel/PixelDisc.h"

#include <QTest>

#include <cmath>

// The launcher window's cut (no compositor) as pixels: it must sit on the circle a painter draws
// about the same centre, also when the window's side is odd and the centre falls mid-pixel.
class TestPixelDisc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheCircle_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("radius");
        QTest::newRow("odd side, centre mid-pixel") << QPointF(533.5, 533.5) << 248.5;
        QTest::newRow("even side, centre on a corner") << QPointF(400, 400) << 211.25;
        QTest::newRow("small") << QPointF(10.5, 12) << 3.7;
    }
    void followsTheCircle()
    {
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        const QRegion disc = pixelDisc(centre, radius);
        const int reach = int(std::ceil(radius)) + 2;
        QStringList wrong;
        for (int y = int(centre.y()) - reach; y <= int(centre.y()) + reach; ++y)
            for (int x = int(centre.x()) - reach; x <= int(centre.x()) + reach; ++x) {
                const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                // Pixels clearly inside are cut in, clearly outside left out.
                if ((d < radius - 0.01 && !disc.contains(QPoint(x, y))) || (d > radius + 0.01 && disc.contains(QPoint(x, y))))
                    wrong << QStringLiteral("(%1,%2) at %3").arg(x).arg(y).arg(d);
                // Mirrored through the centre, a pixel stays in or out.
                const QPoint mirror(int(std::lround(2 * centre.x() - x - 1)), int(std::lround(2 * centre.y() - y - 1)));
                if (disc.contains(QPoint(x, y)) != disc.contains(mirror))
                    wrong << QStringLiteral("(%1,%2) against its mirror").arg(x).arg(y);
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 12).join(", ")));
    }

    void nothingWithoutRadius()
    {
        QVERIFY(pixelDisc(QPointF(5, 5), 0).isEmpty());
        QVERIFY(pixelDisc(QPointF(5, 5), -2).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPixelDisc)
#include "tst_pixel_disc.moc"
