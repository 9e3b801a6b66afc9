#include <QtTest>

#include "launcher/ring/AppIconView.h"
#include "launcher/ring/ItemIconProvider.h"
#include "launcher/ring/TilePictureCache.h"

#include <QPainter>
#include <QTemporaryDir>

// Tiles are drawn from kept pictures: a still tile reuses them, a changed item or an arriving
// site icon gets new ones, hover growth reuses its steps, and pictures of items that are gone
// are let go.
class TestTilePictureCache : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

    static TilePictureCache &cache() { return TilePictureCache::shared(); }

    static AppItem link(const QString &name)
    {
        AppItem it;
        it.name = name;
        it.isURL = true;
        it.appPath = QStringLiteral("https://example.org/") + name;
        return it;
    }

    AppItem folder(const QString &name) const
    {
        AppItem it;
        it.name = name;
        it.isFolder = true;
        it.appPath = home.path();
        return it;
    }

    // The tile drawn off whole pixels, as ring slots are, once its picture has been read (a
    // placeholder stands in meanwhile).
    static QImage draw(const AppItem &item, const AppIconState &state, qreal dpr = 1)
    {
        const auto paint = [&] {
            QImage canvas(QSize(220, 220) * dpr, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(dpr);
            canvas.fill(QColor(40, 50, 70));
            QPainter p(&canvas);
            AppIconView::paint(p, QPointF(110.3, 109.6), item, state);
            return canvas;
        };
        const QImage first = paint();
        if (!ItemIconProvider::shared().isLoading())
            return first;
        [[maybe_unused]] const bool read = QTest::qWaitFor([] { return !ItemIconProvider::shared().isLoading(); }, 10000);
        return paint();
    }

    static QColor at(const QImage &image, const AppItem &item, const AppIconState &state)
    {
        const QPointF c = QPointF(110.3, 109.6) + AppIconView::iconCentreOffset(item, state.iconSize);
        return image.pixelColor((c * image.devicePixelRatio()).toPoint());
    }

private Q_SLOTS:
    void init() { cache().invalidateAll(); }

    void stillTileIsDrawnFromItsPictures_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }
    void stillTileIsDrawnFromItsPictures()
    {
        QFETCH(qreal, dpr);
        const AppItem item = folder(QStringLiteral("Documents"));
        AppIconState state;
        const QImage first = draw(item, state, dpr);
        const int made = cache().count();
        QCOMPARE(made, 2); // the icon with its shadow, and the name capsule
        QCOMPARE(draw(item, state, dpr), first);
        QCOMPARE(cache().count(), made);
    }

    // Renaming or re-tinting an item draws it anew and lets its old pictures go.
    void changedItemGetsNewPictures()
    {
        AppItem item = folder(QStringLiteral("Documents"));
        AppIconState state;
        const QImage before = draw(item, state);
        item.name = QStringLiteral("Papers and more");
        const QImage renamed = draw(item, state);
        QVERIFY(renamed != before);
        QCOMPARE(cache().count(), 2);
        item.folderTint = QStringLiteral("#F97316");
        const QColor tinted = at(draw(item, state), item, state);
        QVERIFY2(tinted.red() > tinted.blue(), qPrintable(tinted.name()));
        QCOMPARE(cache().count(), 2);
    }

    // A site icon that arrives after the globe was drawn replaces it, whether it comes as the
    // tile's new favicon or through an invalidation of the item.
    void arrivingSiteIconReplacesThePlaceholder()
    {
        const AppItem item = link(QStringLiteral("shop"));
        AppIconState state;
        const QImage globe = draw(item, state);
        QImage red(64, 64, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        state.favicon = red;
        const QColor shown = at(draw(item, state), item, state);
        QVERIFY2(shown.red() > 200 && shown.green() < 40, qPrintable(shown.name()));

        const quint64 generation = cache().generation();
        cache().invalidate(item.id);
        QVERIFY(cache().generation() > generation);
        QVERIFY(!cache().contains(item.id));
        state.favicon = QImage();
        QCOMPARE(draw(item, state), globe);
    }

    // Hover growth is drawn from a few stepped pictures; back at rest the tile is exactly the
    // resting picture again.
    void hoverGrowthReusesSteps()
    {
        const AppItem item = link(QStringLiteral("news"));
        AppIconState state;
        state.iconDark = true;
        const QImage rest = draw(item, state);
        state.hovered = true;
        for (double v = 0; v <= 1.1; v += 0.01) {
            state.hover = v;
            draw(item, state);
        }
        QVERIFY(cache().count() <= 21);
        const int steps = cache().count();
        state.hover = 0.503;
        const QImage grown = draw(item, state);
        QCOMPARE(cache().count(), steps);
        QVERIFY(grown != rest);
        state.hovered = false;
        state.hover = 0;
        QCOMPARE(draw(item, state), rest);
    }

    void goneItemsAreLetGo()
    {
        const AppItem kept = link(QStringLiteral("kept"));
        const AppItem gone = link(QStringLiteral("gone"));
        draw(kept, AppIconState());
        draw(gone, AppIconState());
        cache().retainOnly({kept.id});
        QVERIFY(cache().contains(kept.id));
        QVERIFY(!cache().contains(gone.id));
        QCOMPARE(cache().count(), 1);
    }
};

QTEST_MAIN(TestTilePictureCache)
#include "tst_tile_picture_cache.moc"
