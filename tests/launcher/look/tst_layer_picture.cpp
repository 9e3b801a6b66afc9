/*
 * Counts how often LayerPicture::draw calls the painting function it is given, and compares its
 * output pixel for pixel with painting directly. The later tests change what the centre view and a
 * round button show and expect their rendered pictures to change with it. blank() and
 * widgetPicture() make images at a chosen pixel ratio, and shape() is the drawing both
 * LayerPicture tests use.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "launcher/centre/CenterContentView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/look/LayerPicture.h"
#include "launcher/ring/RingRoundButton.h"
#include "model/ListTheme.h"

#include <QPainter>

// The ring's layers kept as pictures: a picture is painted again only for a new key, size or
// pixel ratio, looks exactly like painting directly, and the centre's and the round buttons'
// pictures follow what they show.
class TestLayerPicture : public QObject
{
    Q_OBJECT

    static QImage blank(QSize size, qreal dpr)
    {
        // 40 x 30 at a ratio of 2 gives 80 x 60 pixels. Setting the ratio lets painters go on
        // using the 40 x 30 coordinates.
        QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        return image;
    }

    // Broken coordinates and translucent colours make small errors visible: a shift by part of a
    // pixel or painting twice changes the result. With its pen the ellipse ends at 35.75 by 27.75,
    // so a 40 x 30 picture does not cut it off.
    static void shape(QPainter &p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
        p.setBrush(QColor(40, 120, 220, 190));
        p.drawEllipse(QRectF(3.3, 4.1, 31.7, 22.9));
    }

    static QImage widgetPicture(QWidget &w, qreal dpr)
    {
        QImage image = blank(w.size(), dpr);
        // Leaving out DrawWindowBackground keeps the ground transparent, so the images hold only
        // what the widget paints itself.
        w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

private Q_SLOTS:
    void initTestCase() { RingFixture::isolateUserFolders(); }

    void paintsAgainOnlyWhenSomethingChanged()
    {
        LayerPicture picture;
        int painted = 0;
        auto draw = [&](QImage &target, quint64 key, QSize size = QSize(40, 30)) {
            QPainter p(&target);
            picture.draw(p, size, key, [&](QPainter &q) {
                ++painted;
                shape(q);
            });
        };
        QImage one = blank(QSize(40, 30), 1);
        draw(one, 1);
        draw(one, 1);
        // The second call had the same key, size and ratio, so it must have used the kept picture.
        QCOMPARE(painted, 1);
        draw(one, 2);
        QCOMPARE(painted, 2);
        // Key and size stay as they were; only the target's pixel ratio differs now.
        QImage two = blank(QSize(40, 30), 2);
        draw(two, 2);
        QCOMPARE(painted, 3);
        draw(two, 2, QSize(41, 30));
        QCOMPARE(painted, 4);
    }

    void looksLikePaintingDirectly_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QPointF>("at");
        QTest::newRow("1x") << 1.0 << QPointF(5, 7);
        QTest::newRow("2x") << 2.0 << QPointF(5, 7);
        // At a ratio of 2 half a point is a whole pixel: 5.5 * 2 = 11. The picture still lands on
        // the pixel grid and can match exactly.
        QTest::newRow("2x, half a point") << 2.0 << QPointF(5.5, 7);
    }

    void looksLikePaintingDirectly()
    {
        QFETCH(qreal, dpr);
        QFETCH(QPointF, at);
        QImage direct = blank(QSize(60, 50), dpr);
        {
            QPainter p(&direct);
            p.translate(at);
            shape(p);
        }
        QImage cached = blank(QSize(60, 50), dpr);
        LayerPicture picture;
        // The first frame paints the picture and the second reuses it, so the comparison below
        // sees the reused one. Clearing in between stops the translucent shape from being blended
        // over itself.
        for (int frame = 0; frame < 2; ++frame) {
            cached.fill(Qt::transparent);
            QPainter p(&cached);
            p.translate(at);
            picture.draw(p, QSize(40, 30), 7, shape);
        }
        QCOMPARE(cached, direct);
    }

    // The centre keeps one picture; a rename, a new colour or another active list shows at once.
    void centreFollowsItsLists()
    {
        RingFixture fixture(RingFixture::linkLists(3, 4));
        HoverModel hover;
        CenterContentView centre(fixture.state(), &hover);
        centre.resize(360, 360);
        centre.setInputs(360, false, false);
        const QImage first = widgetPicture(centre, 2);
        // Two renderings without a change must be equal, or the differences looked for below would
        // prove nothing.
        QCOMPARE(widgetPicture(centre, 2), first);

        fixture.state()->renameList(1, QStringLiteral("Renamed list"));
        // The check is repeated while events are processed, so the view may pick up the change a
        // little later.
        QTRY_VERIFY(widgetPicture(centre, 2) != first);
        const QImage renamed = widgetPicture(centre, 2);
        fixture.state()->setTheme(ListTheme(ListTheme::orange), fixture.state()->activeListIndex());
        QTRY_VERIFY(widgetPicture(centre, 2) != renamed);
    }

    void roundButtonFollowsItsState()
    {
        RingRoundButton button(QStringLiteral("pencil"));
        const QImage rest = widgetPicture(button, 2);
        button.setActive(true);
        const QImage active = widgetPicture(button, 2);
        QVERIFY(active != rest);
        button.setTint(ListTheme(ListTheme::green).primary());
        QVERIFY(widgetPicture(button, 2) != active);
        button.setActive(false);
        button.setTint(QColor(97, 158, 255));
        // Inactive and with this tint, the button must look exactly as it did when new, with
        // nothing left over from the active state or the green.
        QCOMPARE(widgetPicture(button, 2), rest);
    }
};

QTEST_MAIN(TestLayerPicture)
#include "tst_layer_picture.moc"
