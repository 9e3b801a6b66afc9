/*
 * Holds images from newPictureImage against plain QImages of the same size: first untouched, then
 * after the same drawing, then after a trip through a QPixmap. The sizes lie on both sides of 2
 * MB.
 */
#include <QtTest>

#include "launcher/look/PictureMemory.h"

#include <QPainter>
#include <QPixmap>

// New pictures for the ring's layers: blank, and to painting and copying exactly an ordinary
// image, whether their memory comes in large pages or not.
class TestPictureMemory : public QObject
{
    Q_OBJECT

    static void scene(QPainter &p, QSize size)
    {
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() / 2.0);
        g.setColorAt(0, QColor(40, 120, 220, 190));
        g.setColorAt(1, QColor(255, 255, 255, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(QPointF(3.3, 4.1), QSizeF(size) - QSizeF(7, 9)));
    }

private Q_SLOTS:
    void paintsLikeAnOrdinaryImage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(37, 21);
        // At 4 bytes a pixel this is 1,893,376 bytes, short of 2 MB (2,097,152) by less than an
        // eighth. The next row takes 1,440,000 bytes, and the two ring sizes about 4.6 and 18.2
        // million.
        QTest::newRow("just under 2 MB") << QSize(688, 688);
        QTest::newRow("under 2 MB by more than an eighth") << QSize(600, 600);
        QTest::newRow("ring at 1x") << QSize(1067, 1067);
        QTest::newRow("ring at 2x, odd width") << QSize(2133, 2134);
    }

    void paintsLikeAnOrdinaryImage()
    {
        QFETCH(QSize, size);
        QImage picture = newPictureImage(size);
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
        QImage ordinary(size, QImage::Format_ARGB32_Premultiplied);
        ordinary.fill(Qt::transparent);
        // The picture has not been filled by the test, so it must arrive fully transparent.
        QCOMPARE(picture, ordinary);

        {
            // The inner blocks end each painter before its image is compared.
            QPainter p(&picture);
            scene(p, size);
        }
        {
            QPainter p(&ordinary);
            scene(p, size);
        }
        QCOMPARE(picture, ordinary);

        // Handed to a pixmap, painted over, copied and let go of in any order.
        QPixmap pixmap = QPixmap::fromImage(std::move(picture), Qt::NoOpaqueDetection);
        // copy() takes memory of its own, so neither clearing the pixmap nor dropping it may
        // change these pixels.
        const QImage copy = pixmap.toImage().copy();
        pixmap.fill(Qt::transparent);
        QCOMPARE(copy, ordinary);
        pixmap = QPixmap();
        QCOMPARE(copy.pixel(size.width() / 2, size.height() / 2), ordinary.pixel(size.width() / 2, size.height() / 2));
    }

    void anEmptySizeGivesNoPicture()
    {
        // A default QSize is -1 x -1 and so invalid; the next one has a height but no width. Both
        // must give a null image.
        QVERIFY(newPictureImage(QSize()).isNull());
        QVERIFY(newPictureImage(QSize(0, 500)).isNull());
    }
};

QTEST_MAIN(TestPictureMemory)
#include "tst_picture_memory.moc"
