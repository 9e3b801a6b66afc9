#include <QtTest>

#include "support/RingFixture.h"

#include "launcher/centre/CenterContentView.h"
#include "launcher/look/PanelLayerShape.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/RingRoundButton.h"
#include "launcher/ring/RingTiles.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>

// A resting ring is drawn from one picture of its background and tiles. That picture must look
// exactly like the layers painted one by one (which is what a small repaint still does), follow
// every change of what it shows, and the show animation must end on exactly the resting look.
class TestRingStillPicture : public QObject
{
    Q_OBJECT

    static QImage blank(const QWidget &view, qreal dpr)
    {
        QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        return image;
    }

    static QImage whole(CircularLauncherView &view, qreal dpr)
    {
        QImage image = blank(view, dpr);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Painted in small squares, as repaints of a few tiles are: each square paints the layers
    // themselves, not the still picture.
    static QImage inPieces(CircularLauncherView &view, qreal dpr)
    {
        QImage image = blank(view, dpr);
        constexpr int n = 5;
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                const QRect cell(QPoint(view.width() * column / n, view.height() * row / n),
                                 QPoint(view.width() * (column + 1) / n - 1, view.height() * (row + 1) / n - 1));
                view.render(&image, cell.topLeft(), QRegion(cell), QWidget::DrawChildren);
            }
        }
        return image;
    }

    // The pieces first: once the whole has been painted, its picture is current and the pieces
    // would copy it too.
    static void compareWithLayers(CircularLauncherView &view, qreal dpr, QImage *picture = nullptr,
                                  const char *what = "")
    {
        // A shown ring paints on every change, which starts its tiles' slides; here one pixel
        // painted now and then stands in for that.
        const auto settled = [&] {
            QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
            view.render(&pixel, QPoint(), QRegion(0, 0, 1, 1), QWidget::DrawChildren);
            return view.isRingStill();
        };
        QTRY_VERIFY2(settled(), what);
        const QImage pieces = inPieces(view, dpr);
        const QImage drawn = whole(view, dpr);
        QVERIFY2(view.isRingStill(), what);
        QCOMPARE(drawn, pieces);
        if (picture)
            *picture = drawn;
    }

    // Mean difference of the channels, per pixel of `area` (device pixels).
    static double meanDifference(const QImage &a, const QImage &b, const QRect &area)
    {
        const QRect inside = area & a.rect();
        qint64 difference = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = inside.left(); x <= inside.right(); ++x)
                difference += std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) + std::abs(qRed(pa[x]) - qRed(pb[x]))
                              + std::abs(qGreen(pa[x]) - qGreen(pb[x])) + std::abs(qBlue(pa[x]) - qBlue(pb[x]));
        }
        return inside.isEmpty() ? 0 : double(difference) / (qint64(inside.width()) * inside.height());
    }

    static QList<AppList> mixedLists()
    {
        QList<AppList> lists = RingFixture::linkLists(3, 9);
        AppItem folder;
        folder.name = QStringLiteral("Documents");
        folder.isFolder = true;
        folder.appPath = QDir::tempPath();
        folder.folderTint = QStringLiteral("#FF9F0A");
        lists[0].items.insert(2, folder);
        lists[0].items << RingFixture::group(QStringLiteral("Design tools"),
                                             {RingFixture::link(QStringLiteral("Figma")),
                                              RingFixture::link(QStringLiteral("Icons"))});
        return lists;
    }

private Q_SLOTS:
    void initTestCase() { RingFixture::isolateUserFolders(); }

    void cleanup()
    {
        Preferences::remove(PreferenceKeys::launcherAppearance);
        Preferences::remove(PreferenceKeys::launcherScale);
    }

    void looksLikeItsLayers_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("clearBackdrop");
        QTest::newRow("1x, first theme") << 1.0 << 0 << false << QString() << 1.0 << false;
        QTest::newRow("2x, another theme") << 2.0 << 4 << false << QString() << 1.0 << false;
        QTest::newRow("1x, a tile hovered") << 1.0 << 1 << true << QString() << 1.0 << false;
        QTest::newRow("2x, a tile hovered, dark") << 2.0 << 2 << true << QStringLiteral("dark") << 1.0 << false;
        QTest::newRow("1.5x, largest size") << 1.5 << 3 << false << QString() << 1.4 << false;
        QTest::newRow("2x, smallest size, dark") << 2.0 << 5 << false << QStringLiteral("dark") << 0.8 << false;
        // In the see-through window the picture is copied rather than blended.
        QTest::newRow("1x, see-through window") << 1.0 << 6 << false << QString() << 1.0 << true;
        QTest::newRow("2x, see-through window, hovered") << 2.0 << 0 << true << QString() << 1.2 << true;
    }

    void looksLikeItsLayers()
    {
        QFETCH(qreal, dpr);
        QFETCH(int, theme);
        QFETCH(bool, hovered);
        QFETCH(QString, appearance);
        QFETCH(double, size);
        QFETCH(bool, clearBackdrop);
        if (!appearance.isEmpty())
            Preferences::set(PreferenceKeys::launcherAppearance, appearance);
        Preferences::set(PreferenceKeys::launcherScale, size);
        QList<AppList> lists = mixedLists();
        lists[0].theme = ListTheme::allCases().at(theme);
        RingFixture fixture(lists);
        CircularLauncherView view(fixture.state(), [] {});
        view.resize(view.sizeHint());
        view.setProperty(panelClearBackdropProperty, clearBackdrop);
        if (hovered) {
            const QPointF over = RingTiles::of(&view)->tileCentre(fixture.state()->currentItems().at(2).id);
            QMouseEvent move(QEvent::MouseMove, over, view.mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &move);
            QVERIFY(!view.isRingStill()); // it grows on its spring first
        }
        compareWithLayers(view, dpr);
    }

    // Each change of what the ring shows reaches the picture: an item renamed, added or
    // removed, the list's colour, the appearance, a tile no longer hovered.
    void followsWhatItShows()
    {
        RingFixture fixture(mixedLists());
        AppState *state = fixture.state();
        CircularLauncherView view(fixture.state(), [] {});
        view.resize(view.sizeHint());
        QImage before;
        compareWithLayers(view, 2, &before);

        const QList<std::pair<const char *, std::function<void()>>> changes = {
            {"rename", [&] { state->renameItem(state->currentItems().at(2).id, QStringLiteral("Letters")); }},
            {"add", [&] { state->addURL(QStringLiteral("https://example.org/added"), QStringLiteral("Added")); }},
            {"remove", [&] { state->remove(state->currentItems().at(0)); }},
            {"theme", [&] { state->setTheme(ListTheme(ListTheme::green), state->activeListIndex()); }},
            {"appearance", [&] { Preferences::set(PreferenceKeys::launcherAppearance, QStringLiteral("dark")); }},
            {"hover", [&] {
                 const QPointF over = RingTiles::of(&view)->tileCentre(state->currentItems().at(1).id);
                 QMouseEvent move(QEvent::MouseMove, over, view.mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
                 QCoreApplication::sendEvent(&view, &move);
             }},
            {"hover ends", [&] {
                 QEvent leave(QEvent::Leave);
                 QCoreApplication::sendEvent(&view, &leave);
             }},
        };
        for (const auto &[name, change] : changes) {
            change();
            QImage after;
            compareWithLayers(view, 2, &after, name);
            QVERIFY2(after != before, name);
            before = after;
        }
    }

    // A ring hidden and shown again looks exactly as before and still follows a change of a
    // tile.
    void keepsItsLookAcrossHideAndShow()
    {
        RingFixture fixture(mixedLists());
        AppState *state = fixture.state();
        CircularLauncherView view(fixture.state(), [] {});
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const qreal dpr = view.devicePixelRatioF();
        QImage shown;
        compareWithLayers(view, dpr, &shown, "shown");
        view.hide();
        QCOMPARE(whole(view, dpr), shown);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(whole(view, dpr), shown);
        const QPointF over = RingTiles::of(&view)->tileCentre(state->currentItems().at(1).id);
        QMouseEvent move(QEvent::MouseMove, over, view.mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        QImage hovered;
        compareWithLayers(view, dpr, &hovered, "hovered after a show");
        QVERIFY(hovered != shown);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&view, &leave);
        QImage rested;
        compareWithLayers(view, dpr, &rested, "rested after a show");
        QCOMPARE(rested, shown);
    }

    // A ring shown before it was ever drawn has its background painted on another thread while
    // the show goes on; the picture it then rests on is exactly the one painted layer by layer.
    void firstShowLooksLikeItsLayers_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<double>("size");
        QTest::newRow("first theme") << 0 << 1.0;
        QTest::newRow("another theme, largest size") << 5 << 1.4;
    }

    void firstShowLooksLikeItsLayers()
    {
        QFETCH(int, theme);
        QFETCH(double, size);
        Preferences::set(PreferenceKeys::launcherScale, size);
        QList<AppList> lists = mixedLists();
        lists[0].theme = ListTheme::allCases().at(theme);
        RingFixture fixture(lists);
        CircularLauncherView painted(fixture.state(), [] {});
        painted.resize(painted.sizeHint());
        const qreal dpr = painted.devicePixelRatioF();
        // Drawn whole at once, its first picture paints the background's layers itself.
        QVERIFY(painted.isRingStill());
        const QImage layers = whole(painted, dpr);

        CircularLauncherView shown(fixture.state(), [] {});
        shown.resize(shown.sizeHint());
        shown.launcherWillShow();
        shown.readyFirstFrame();
        QTRY_COMPARE(shown.appearScale(), 1.0);
        QVERIFY(shown.isRingStill());
        QCOMPARE(whole(shown, dpr), layers);
    }

    // The show animation scales the whole ring, children included, about its centre, and ends on
    // exactly the resting picture.
    void appearsScaledAndEndsAtRest()
    {
        RingFixture fixture(mixedLists());
        CircularLauncherView view(fixture.state(), [] {});
        view.resize(view.sizeHint());
        QImage rest;
        compareWithLayers(view, 2, &rest);

        view.launcherWillShow();
        QCOMPARE(view.appearScale(), 0.94);
        const QImage small = whole(view, 2);
        // The resting picture scaled the same way, for comparison: edges differ a little where
        // layers were scaled one by one, the whole must not.
        QImage expected = blank(view, 2);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QPointF c = view.ringCentre();
            p.translate(c);
            p.scale(0.94, 0.94);
            p.translate(-c);
            p.drawImage(QPointF(), rest);
        }
        QVERIFY2(meanDifference(small, expected, small.rect()) < 1.0,
                 qPrintable(QString::number(meanDifference(small, expected, small.rect()))));
        // The centre and the round buttons are children: they scale with the ring, in place.
        for (QWidget *child : {static_cast<QWidget *>(view.centerContent()), static_cast<QWidget *>(view.manageButton()),
                               static_cast<QWidget *>(view.settingsButton())}) {
            const QRect area(child->geometry().topLeft() * 2, child->size() * 2);
            QVERIFY2(meanDifference(small, expected, area) < 4.0,
                     qPrintable(child->objectName() + QString::number(meanDifference(small, expected, area))));
        }

        QTRY_COMPARE(view.appearScale(), 1.0);
        QCOMPARE(whole(view, 2), rest);
    }
};

QTEST_MAIN(TestRingStillPicture)
#include "tst_ring_still_picture.moc"
