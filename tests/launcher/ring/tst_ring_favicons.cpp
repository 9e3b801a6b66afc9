#include <QtTest>

#include "common/LocalHttpServer.h"
#include "support/RingFixture.h"

#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/DraggingIconOverlay.h"
#include "launcher/favicons/FaviconCache.h"
#include "launcher/favicons/LinkFavicons.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QMouseEvent>
#include <QPainter>

// Link tiles and a dragged link show the site's icon, served by a local HTTP server through
// the shared favicon cache; tiles keep the globe where no icon comes. Saves the picture of such
// a ring as "favicons.png" in $WH_RING_PICTURES, else "ring-pictures" in the temporary folder.
class TestRingFavicons : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<FaviconCache> m_cache;
    FaviconCache *m_previous = nullptr;

    static const inline QColor icoRed = QColor(0xE4, 0x57, 0x2E);
    static const inline QColor pngBlue = QColor(0x2E, 0x86, 0xAB);

    static AppItem link(const QString &name, const QString &address)
    {
        AppItem item = RingFixture::link(name);
        item.appPath = address;
        return item;
    }

    static QList<AppList> sites()
    {
        AppList list;
        list.name = QStringLiteral("Web");
        list.theme = ListTheme(ListTheme::blue);
        list.items = {link(QStringLiteral("Red"), QStringLiteral("https://red.example/start")),
                      link(QStringLiteral("Blue"), QStringLiteral("blue.example")),
                      link(QStringLiteral("Nothing"), QStringLiteral("https://nothing.example/")),
                      link(QStringLiteral("Mail"), QStringLiteral("mailto:me@example.com")),
                      link(QStringLiteral("Red again"), QStringLiteral("http://RED.example/other"))};
        return {list};
    }

    static QImage render(CircularLauncherView &view)
    {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(40, 44, 56));
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static bool near(QColor a, QColor b, int tolerance = 24)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // The colour a little inside the top-left corner of tile i's icon (clear of the pictures'
    // middles), and at its centre.
    static QColor cornerOf(const QImage &image, CircularLauncherView &view, int i)
    {
        const QPointF c = view.tileSlots().at(i).centre;
        const double side = view.iconSize() - 10;
        return image.pixelColor((c - QPointF(side, side) * 0.3).toPoint());
    }
    static QColor centreOf(const QImage &image, CircularLauncherView &view, int i)
    {
        return image.pixelColor(view.tileSlots().at(i).centre.toPoint());
    }

private Q_SLOTS:
    void initTestCase()
    {
        RingFixture::isolateUserFolders();
        Preferences::set(PreferenceKeys::launcherAppearance, QStringLiteral("light"));
    }

    void init()
    {
        m_server = std::make_unique<LocalHttpServer>();
        LocalHttpServer::Response ico = LocalHttpServer::file(QStringLiteral(WH_FIXTURES "/favicons/site.ico"));
        ico.chunkDelayMs = 30; // arrives a moment after the ring is first drawn
        m_server->serve(QStringLiteral("http://red.example/favicon.ico"), ico);
        m_server->serve(QStringLiteral("http://blue.example/favicon.ico"),
                        LocalHttpServer::file(QStringLiteral(WH_FIXTURES "/favicons/site.png"), "image/png"));

        FaviconCache::Options options;
        options.diskDir = QDir::temp().filePath(QStringLiteral("wh-ring-favicons-%1").arg(QCoreApplication::applicationPid()));
        QDir(options.diskDir).removeRecursively();
        options.endpoints.siteScheme = QStringLiteral("http");
        options.endpoints.service = QUrl(QStringLiteral("http://icons.test"));
        options.proxy = m_server->baseUrl();
        m_cache = std::make_unique<FaviconCache>(options);
        m_previous = FaviconCache::replaceShared(m_cache.get());
    }

    void cleanup()
    {
        FaviconCache::replaceShared(m_previous);
        QDir(m_cache->diskDir()).removeRecursively();
        m_cache.reset();
        m_server.reset();
    }

    void linkTilesShowTheirSiteIcons()
    {
        RingFixture fixture(sites());
        CircularLauncherView view(fixture.state(), [] {});
        view.resize(view.sizeHint());

        // First drawn with globes; each site's icon replaces its globe once it is served.
        QImage image = render(view);
        QVERIFY(!near(centreOf(image, view, 0), icoRed));
        QTRY_VERIFY(near(centreOf(image = render(view), view, 0), icoRed));
        QTRY_VERIFY(near(cornerOf(image = render(view), view, 1), pngBlue));
        QVERIFY(near(centreOf(image, view, 4), icoRed)); // the same site in other words
        QTRY_VERIFY(m_server->requestedUrls().contains(QStringLiteral("http://icons.test/s2/favicons?domain=nothing.example&sz=64")));
        // A fixed time on purpose: it checks that the site with nothing gets no icon later.
        QTest::qWait(100);
        image = render(view);

        const QByteArray dir = qgetenv("WH_RING_PICTURES");
        QDir out(dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("ring-pictures")) : QString::fromLocal8Bit(dir));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        QVERIFY(image.save(out.filePath(QStringLiteral("favicons.png"))));

        // Where nothing was found the globe stays: white strokes, no site colour.
        for (int i : {2, 3}) {
            QVERIFY(!near(cornerOf(image, view, i), icoRed));
            QVERIFY(!near(cornerOf(image, view, i), pngBlue));
        }
        // One request per site (the two "red" tiles share one), then the service for the
        // site that had nothing; the mail link asks nothing.
        const QStringList asked = m_server->requestedUrls();
        QCOMPARE(asked.count(QStringLiteral("http://red.example/favicon.ico")), 1);
        QCOMPARE(asked.size(), 4);
        QVERIFY(!asked.join(QLatin1Char(' ')).contains(QStringLiteral("mailto")));
    }

    void aDraggedLinkCarriesItsIcon()
    {
        RingFixture fixture(sites());
        CircularLauncherView view(fixture.state(), [] {});
        view.resize(view.sizeHint());
        view.show();
        QTRY_VERIFY(near(centreOf(render(view), view, 0), icoRed));

        const auto send = [&view](QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, pos, view.mapToGlobal(pos), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(&view, &event);
        };
        const QPointF start = view.tileSlots().at(0).centre;
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 6; ++k)
            send(QEvent::MouseMove, start + QPointF(8 * k, 8 * k), Qt::NoButton, Qt::LeftButton);
        auto *overlay = view.findChild<DraggingIconOverlay *>();
        QVERIFY(overlay);
        QTRY_VERIFY(overlay->isVisible());

        // The overlay's picture has the site's colour at its middle.
        QTRY_VERIFY(near(overlay->grab().toImage().pixelColor(overlay->width() / 2, overlay->height() / 2), icoRed, 60));
        send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    }

    void tilesAskOncePerAddressAndGiveUpWhenGone()
    {
        LocalHttpServer::Response slow = LocalHttpServer::file(QStringLiteral(WH_FIXTURES "/favicons/site.png"), "image/png");
        slow.chunkDelayMs = 40;
        slow.chunkSize = 16;
        m_server->serve(QStringLiteral("http://slow.example/favicon.ico"), slow);

        LinkFavicons favicons(m_cache.get());
        QSignalSpy arrived(&favicons, &LinkFavicons::tileIconArrived);
        AppItem red = link(QStringLiteral("Red"), QStringLiteral("red.example"));
        QVERIFY(favicons.forTile(red).isNull());
        QVERIFY(favicons.forTile(red).isNull()); // still waiting: no second request
        QTRY_COMPARE(arrived.size(), 1);
        QCOMPARE(arrived.first().first().value<QUuid>(), red.id);
        QCOMPARE(favicons.forTile(red).size(), QSize(48, 48));
        QCOMPARE(m_server->requests().size(), 1);

        // A new address asks again; the old answer is not shown for it.
        red.appPath = QStringLiteral("blue.example");
        QVERIFY(favicons.forTile(red).isNull());
        QTRY_COMPARE(arrived.size(), 2);
        QCOMPARE(favicons.forTile(red).size(), QSize(64, 64));

        // A tile that leaves the ring stops its download.
        const AppItem slowTile = link(QStringLiteral("Slow"), QStringLiteral("slow.example"));
        QVERIFY(favicons.forTile(slowTile).isNull());
        QTRY_VERIFY(m_server->requestedUrls().contains(QStringLiteral("http://slow.example/favicon.ico")));
        favicons.keepOnly({red.id});
        QTRY_COMPARE(m_server->abortedByClient(), 1);
        QCOMPARE(arrived.size(), 2);

        // Other kinds ask nothing.
        AppItem folder;
        folder.isFolder = true;
        folder.appPath = QStringLiteral("/home/me/example.com");
        QVERIFY(favicons.forTile(folder).isNull());
        QCOMPARE(m_server->requests().size(), 3);
    }
};

QTEST_MAIN(TestRingFavicons)
#include "tst_ring_favicons.moc"
