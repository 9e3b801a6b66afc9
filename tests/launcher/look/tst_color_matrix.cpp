/*
 * Checks colour matrices for hue, saturation and brightness in three ways: mapping single colours
 * with channels from 0 to 1, chaining with then(), and applying a matrix to a whole image. near()
 * compares mapped channels within a tolerance. Nothing here opens a window.
 */
#include <QtTest>

#include "launcher/look/ColorMatrix.h"

class TestColorMatrix : public QObject
{
    Q_OBJECT

    static bool near(const std::array<double, 3> &a, const std::array<double, 3> &b, double tol = 0.01)
    {
        // All three channels must be within tol. The default of 0.01 is about 2.5 steps on the 0
        // to 255 scale.
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tol)
                return false;
        return true;
    }

private Q_SLOTS:
    void effects_data()
    {
        // The number picks the matrix in effects(): 0 is hue rotation with the amount in degrees,
        // 1 is saturation, and 2 is brightness.
        QTest::addColumn<int>("effect");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QColor>("input");
        QTest::addColumn<QColor>("expected");
        // Greys have no hue: rotation leaves them as they are.
        QTest::newRow("hue keeps grey") << 0 << 127.0 << QColor(128, 128, 128) << QColor(128, 128, 128);
        QTest::newRow("hue 0 keeps blue") << 0 << 0.0 << QColor(0x3B, 0x82, 0xF6) << QColor(0x3B, 0x82, 0xF6);
        // Saturation 0 gives the luminance grey.
        QTest::newRow("saturation 0") << 1 << 0.0 << QColor(255, 0, 0) << QColor(54, 54, 54);
        QTest::newRow("saturation 1") << 1 << 1.0 << QColor(10, 200, 90) << QColor(10, 200, 90);
        // Brightness adds its amount to each channel, and -0.2 is -51 of 255: 255 becomes 204 and
        // 128 becomes 77. 40 would become -11, so this row also demands that the result stops at
        // 0.
        QTest::newRow("brightness -0.2") << 2 << -0.2 << QColor(255, 128, 40) << QColor(204, 77, 0);
    }
    void effects()
    {
        QFETCH(int, effect);
        QFETCH(double, amount);
        QFETCH(QColor, input);
        QFETCH(QColor, expected);
        const ColorMatrix m = effect == 0 ? ColorMatrix::hueRotation(amount)
                            : effect == 1 ? ColorMatrix::saturation(amount)
                                          : ColorMatrix::brightness(amount);
        const auto out = m.map(input.redF(), input.greenF(), input.blueF());
        QVERIFY2(near(out, {expected.redF(), expected.greenF(), expected.blueF()}),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(out[0]).arg(out[1]).arg(out[2])));
    }

    // A folder's blue turned by the orange preset's -178 degrees comes out orange-ish:
    // red leads and blue falls far behind.
    void hueRotationTurnsBlueTowardsOrange()
    {
        const QColor blue(0x3B, 0x82, 0xF6);
        const auto out = ColorMatrix::hueRotation(-178).then(ColorMatrix::saturation(1.1))
                             .map(blue.redF(), blue.greenF(), blue.blueF());
        QVERIFY(out[0] > out[1]);
        QVERIFY(out[1] > out[2]);
        // 0.4 of the full range is 102 steps of 255.
        QVERIFY(out[0] - out[2] > 0.4);
    }

    // Composition order matters once offsets are involved: brightness then saturation.
    void composesInOrder()
    {
        const ColorMatrix dim = ColorMatrix::brightness(-0.2).then(ColorMatrix::saturation(0.92));
        const auto viaMatrix = dim.map(0.9, 0.5, 0.3);
        // This step gives 0.7, 0.3 and 0.1. No channel reaches 0 or 1, so limiting the values
        // between the two steps cannot make them differ from the single combined matrix.
        const auto step = ColorMatrix::brightness(-0.2).map(0.9, 0.5, 0.3);
        const auto twoSteps = ColorMatrix::saturation(0.92).map(step[0], step[1], step[2]);
        // Both ways are the same arithmetic, so only the rounding of doubles is allowed for.
        QVERIFY(near(viaMatrix, twoSteps, 1e-9));
    }

    // Transparent pixels stay transparent and half-transparent ones keep their alpha.
    void imageKeepsAlpha()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(255, 255, 255, 0));
        image.setPixel(1, 0, qRgba(200, 100, 50, 128));
        const QImage out = ColorMatrix::brightness(-0.2).apply(image).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(out.pixel(1, 0)), 128);
        QVERIFY(std::abs(qRed(out.pixel(1, 0)) - 149) <= 2);
        QVERIFY(std::abs(qBlue(out.pixel(1, 0)) - 0) <= 2);
    }
};

// QImage and QColor work without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestColorMatrix)
#include "tst_color_matrix.moc"
