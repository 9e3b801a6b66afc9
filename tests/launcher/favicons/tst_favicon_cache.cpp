#include <QtTest>

#include "common/LocalHttpServer.h"

#include "launcher/favicons/FaviconCache.h"
#include "launcher/favicons/FaviconLookup.h"
#include "platform/network/downloads/FaviconDownload.h"
#include "platform/network/NetworkModule.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/stat.h>

// The link-icon cache against a real HTTP server on 127.0.0.1 that stands in for every site
// and for the favicon service (the cache uses it as its proxy), with the disk cache in a
// temporary XDG_CACHE_HOME.
class TestFaviconCache : public QObject
{
    Q_OBJECT

    static constexpr auto serviceBase = "http://icons.test";

    std::unique_ptr<QTemporaryDir> m_cacheHome;
    std::unique_ptr<LocalHttpServer> m_server;
    QTemporaryDir m_pipes;
    QString m_fifo = m_pipes.filePath(QStringLiteral("pipe")); // a named pipe nobody writes to

    FaviconCache::Options options(int idleMs = 3000, int totalMs = 6000) const
    {
        FaviconCache::Options o;
        o.endpoints.siteScheme = QStringLiteral("http");
        o.endpoints.service = QUrl(QLatin1String(serviceBase));
        o.proxy = m_server->baseUrl();
        o.idleTimeoutMs = idleMs;
        o.totalTimeoutMs = totalMs;
        return o;
    }

    static QString siteUrl(const QString &host) { return QStringLiteral("http://%1/favicon.ico").arg(host); }
    static QString serviceUrl(const QString &host)
    {
        return QStringLiteral("%1/s2/favicons?domain=%2&sz=64").arg(QLatin1String(serviceBase), host);
    }

    static QByteArray fixture(const QString &name)
    {
        QFile f(QStringLiteral(WH_FIXTURES "/favicons/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray png(int w, int h, QColor color = QColor(0x2E, 0x86, 0xAB))
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static constexpr auto tinySvg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><rect width='32' height='32' fill='red'/></svg>";

    // A drawing whose picture is a file of this machine.
    static QByteArray drawingOf(const QString &path)
    {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='64' "
               "height='64'><image width='64' height='64' xlink:href='" + path.toUtf8() + "'/></svg>";
    }

    static QByteArray encoded(int w, int h, const char *format)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(0x2E, 0x86, 0xAB));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // An icon file whose pictures are these PNG streams; its directory claims 32 × 32 for each.
    static QByteArray iconFile(const QList<QByteArray> &pictures)
    {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << quint16(0) << quint16(1) << quint16(pictures.size());
        quint32 offset = 6 + 16 * quint32(pictures.size());
        for (const QByteArray &picture : pictures) {
            stream << quint8(32) << quint8(32) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
                   << quint32(picture.size()) << offset;
            offset += quint32(picture.size());
        }
        for (const QByteArray &picture : pictures)
            stream.writeRawData(picture.constData(), int(picture.size()));
        return out;
    }

    static LocalHttpServer::Response body(const QByteArray &bytes, const QByteArray &type = "image/png")
    {
        LocalHttpServer::Response r;
        r.body = bytes;
        r.contentType = type;
        return r;
    }

    // Waits for a lookup's answer; the test fails if none comes.
    static QImage lookUp(FaviconCache &cache, const QString &address)
    {
        std::unique_ptr<FaviconLookup> lookup(cache.image(address));
        QSignalSpy spy(lookup.get(), &FaviconLookup::finished);
        if (!spy.wait(15000))
            return QImage(1, 1, QImage::Format_Mono); // marks "no answer"; never a real result
        return spy.first().first().value<QImage>();
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0); }

    void init()
    {
        m_cacheHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CACHE_HOME", m_cacheHome->path().toLocal8Bit());
        m_server = std::make_unique<LocalHttpServer>();
        QVERIFY(m_server->port() != 0);
    }

    void cleanup()
    {
        m_server.reset();
        m_cacheHome.reset();
    }

    void siteIconIsFetchedStoredAndKept()
    {
        const QByteArray ico = fixture(QStringLiteral("site.ico"));
        QVERIFY(!ico.isEmpty());
        m_server->serve(siteUrl(QStringLiteral("example.com")), body(ico, "image/x-icon"));

        FaviconCache cache(options());
        QCOMPARE(cache.diskDir(), m_cacheHome->path() + QStringLiteral("/Wrenhollow/favicons"));
        QCOMPARE(QFileInfo(cache.diskDir()).permissions() & 0x0077, QFileDevice::Permissions());

        const QImage image = lookUp(cache, QStringLiteral("example.com/some/page"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(48, 48)); // the icon file's largest picture
        QCOMPARE(m_server->requestedUrls(), QStringList{siteUrl(QStringLiteral("example.com"))});

        // Stored exactly as downloaded, under a name that does not reveal the host.
        const QString path = cache.filePathFor(QStringLiteral("example.com"));
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), ico);
        QVERIFY(!QDir(cache.diskDir()).entryList(QDir::Files).join(QLatin1Char(' ')).contains(QStringLiteral("example")));

        // Again: from memory, whatever the address's spelling, without disk or network.
        QFile::remove(path);
        QVERIFY(!cache.memoryImage(QStringLiteral("https://EXAMPLE.com/other")).isNull());
        QCOMPARE(lookUp(cache, QStringLiteral("https://EXAMPLE.com/other")).size(), QSize(48, 48));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void afterARestartTheDiskAnswers()
    {
        m_server->serve(siteUrl(QStringLiteral("example.com")), body(png(32, 32)));
        {
            FaviconCache first(options());
            QVERIFY(!lookUp(first, QStringLiteral("example.com")).isNull());
        }
        QCOMPARE(m_server->requests().size(), 1);
        FaviconCache second(options());
        QVERIFY(second.memoryImage(QStringLiteral("example.com")).isNull());
        QCOMPARE(lookUp(second, QStringLiteral("example.com")).size(), QSize(32, 32));
        QCOMPARE(m_server->requests().size(), 1);
    }

    // Without the network module the icons on disk are still found; the others are not.
    void withoutTheNetworkModuleTheDiskStillAnswers()
    {
        m_server->serve(siteUrl(QStringLiteral("kept.example")), body(png(32, 32)));
        m_server->serve(siteUrl(QStringLiteral("new.example")), body(png(32, 32)));
        {
            FaviconCache first(options());
            QVERIFY(!lookUp(first, QStringLiteral("kept.example")).isNull());
        }
        // Nothing of the kind lies beside the test program.
        WebClientFactory *linked = NetworkModule::setFactory(nullptr);
        const auto restore = qScopeGuard([linked] { NetworkModule::setFactory(linked); });
        FaviconCache second(options());
        QCOMPARE(lookUp(second, QStringLiteral("kept.example")).size(), QSize(32, 32));
        QVERIFY(lookUp(second, QStringLiteral("new.example")).isNull());
        QCOMPARE(m_server->requestedUrls(), QStringList{siteUrl(QStringLiteral("kept.example"))});
    }

    // A disk file that is no icon (a page, a drawing an earlier version kept) is neither shown
    // nor waited on: the web answers and replaces it. A pipe in its place, or a link to one,
    // is not waited on either, and never written over or through: the icon is kept in memory.
    void diskFilesThatAreNoIconAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("stored"); // "fifo": a named pipe nobody writes to; "link": a link to it
        QTest::newRow("a web page") << QByteArray("<html>not an icon</html>");
        QTest::newRow("a drawing") << QByteArray(tinySvg);
        QTest::newRow("a compressed drawing") << fixture(QStringLiteral("drawing.svgz"));
        QTest::newRow("a pipe") << QByteArray("fifo");
        QTest::newRow("a link to a pipe") << QByteArray("link");
    }
    void diskFilesThatAreNoIconAreReplaced()
    {
        QFETCH(QByteArray, stored);
        auto cache = std::make_unique<FaviconCache>(options());
        const QString path = cache->filePathFor(QStringLiteral("example.com"));
        const QString pipe = stored == "link" ? m_cacheHome->filePath(QStringLiteral("pipe")) : path;
        if (stored == "fifo" || stored == "link") {
            QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            if (stored == "link")
                QVERIFY(QFile::link(pipe, path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stored);
        }
        const QByteArray good = png(24, 24);
        m_server->serve(siteUrl(QStringLiteral("example.com")), body(good));
        QCOMPARE(lookUp(*cache, QStringLiteral("example.com")).size(), QSize(24, 24));
        cache.reset(); // and its end waits for nothing
        if (stored == "fifo" || stored == "link") {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
            QCOMPARE(QFileInfo(path).isSymLink(), stored == "link");
            return;
        }
        QFile replaced(path);
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), good);
    }

    void aFailedWriteStillGivesTheIcon()
    {
        m_server->serve(siteUrl(QStringLiteral("example.com")), body(png(20, 20)));
        FaviconCache cache(options());
        // A folder where the file belongs: it can be neither read nor replaced.
        QVERIFY(QDir().mkpath(cache.filePathFor(QStringLiteral("example.com"))));
        QCOMPARE(lookUp(cache, QStringLiteral("example.com")).size(), QSize(20, 20));
        QCOMPARE(lookUp(cache, QStringLiteral("example.com")).size(), QSize(20, 20));
        QCOMPARE(m_server->requests().size(), 1); // kept in memory for the run
    }

    // What the site answers decides whether the service is asked; the service is never asked
    // about internal hosts.
    void siteThenService_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("serviceAsked");
        QTest::addColumn<QSize>("result");
        const QSize none(0, 0);
        QTest::newRow("site icon") << "example.com" << "png" << false << QSize(32, 32);
        QTest::newRow("site 404, public") << "example.com" << "404" << true << QSize(64, 64);
        QTest::newRow("site 404, internal name") << "printer.local" << "404" << false << none;
        QTest::newRow("site 404, private address") << "192.168.1.9" << "404" << false << none;
        QTest::newRow("site 404, single label") << "nas" << "404" << false << none;
        QTest::newRow("site 500") << "example.com" << "500" << true << QSize(64, 64);
        QTest::newRow("redirect to the icon") << "example.com" << "redirect" << false << QSize(32, 32);
        QTest::newRow("redirect loop") << "example.com" << "loop" << true << QSize(64, 64);
        QTest::newRow("redirect to a file address") << "example.com" << "file" << true << QSize(64, 64);
        QTest::newRow("not an image") << "example.com" << "html" << true << QSize(64, 64);
        QTest::newRow("empty body") << "example.com" << "empty" << true << QSize(64, 64);
        QTest::newRow("image one pixel wide") << "example.com" << "1px" << true << QSize(64, 64);
        QTest::newRow("image 1024 square") << "example.com" << "1024" << false << QSize(256, 256);
        QTest::newRow("image 1025 wide") << "example.com" << "1025w" << true << QSize(64, 64);
        QTest::newRow("image 1025 high") << "example.com" << "1025h" << true << QSize(64, 64);
        QTest::newRow("site never answers") << "example.com" << "stall" << true << QSize(64, 64);
    }
    void siteThenService()
    {
        QFETCH(QString, host);
        QFETCH(QString, site);
        QFETCH(bool, serviceAsked);
        QFETCH(QSize, result);

        LocalHttpServer::Response r = body(png(32, 32));
        if (site == QLatin1String("404") || site == QLatin1String("500")) {
            r.status = site.toInt();
            r.body = "<html>no</html>";
        } else if (site == QLatin1String("redirect")) {
            r = LocalHttpServer::redirect(QStringLiteral("http://cdn.example.net/icons/site.png"), 301);
            m_server->serve(QStringLiteral("http://cdn.example.net/icons/site.png"), body(png(32, 32)));
        } else if (site == QLatin1String("loop")) {
            r = LocalHttpServer::redirect(siteUrl(host));
        } else if (site == QLatin1String("file")) {
            r = LocalHttpServer::redirect(QStringLiteral("file://") + QStringLiteral(WH_FIXTURES "/favicons/site.png"));
        } else if (site == QLatin1String("html")) {
            r = body("<!doctype html><title>Welcome</title>", "text/html");
        } else if (site == QLatin1String("empty")) {
            r.body.clear();
        } else if (site == QLatin1String("1px")) {
            r.body = png(1, 40);
        } else if (site == QLatin1String("1024")) {
            r.body = png(1024, 1024);
        } else if (site == QLatin1String("1025w")) {
            r.body = png(1025, 16);
        } else if (site == QLatin1String("1025h")) {
            r.body = png(16, 1025);
        } else if (site == QLatin1String("stall")) {
            r.stall = true;
        }
        m_server->serve(siteUrl(host), r);
        m_server->serve(serviceUrl(host), body(png(64, 64)));

        FaviconCache cache(options(site == QLatin1String("stall") ? 400 : 3000));
        const QImage image = lookUp(cache, QStringLiteral("https://") + host + QStringLiteral("/start"));
        QCOMPARE(image.size(), result);

        const QStringList asked = m_server->requestedUrls();
        QCOMPARE(asked.value(0), siteUrl(host));
        QCOMPARE(asked.contains(serviceUrl(host)), serviceAsked);
        QCOMPARE(asked.filter(QStringLiteral("icons.test")).size(), serviceAsked ? 1 : 0);
        // Only an icon is ever stored.
        QCOMPARE(QFileInfo::exists(cache.filePathFor(host)), !result.isEmpty());
    }

    // The body is capped at 512 KiB: by the announced length before reading, and by the bytes
    // that arrive when no length is announced.
    void bodySizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exactly the limit, announced") << qint64(524288) << true << true;
        QTest::newRow("exactly the limit, unannounced") << qint64(524288) << false << true;
        QTest::newRow("one byte over, announced") << qint64(524289) << true << false;
        QTest::newRow("one byte over, unannounced") << qint64(524289) << false << false;
        QTest::newRow("far over, unannounced") << qint64(3 * 1024 * 1024) << false << false;
    }
    void bodySizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, announced);
        QFETCH(bool, accepted);
        // A real icon, padded after its end to the size under test.
        QByteArray bytes = png(40, 40);
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        LocalHttpServer::Response r = body(bytes);
        r.announceLength = announced;
        m_server->serve(siteUrl(QStringLiteral("nas.local")), r);

        FaviconCache cache(options());
        QCOMPARE(lookUp(cache, QStringLiteral("nas.local")).isNull(), !accepted);
        QCOMPARE(QFileInfo::exists(cache.filePathFor(QStringLiteral("nas.local"))), accepted);
    }

    void anAnnouncedOversizeBodyIsNotWaitedFor()
    {
        // The headers promise one byte too many and no body follows: only refusing on the
        // headers answers before the minute-long time limits run out.
        LocalHttpServer::Response r = body(QByteArray());
        r.announcedLength = 524289;
        m_server->serve(siteUrl(QStringLiteral("nas.local")), r);
        FaviconCache cache(options(60000, 60000));
        QVERIFY(lookUp(cache, QStringLiteral("nas.local")).isNull());
        QTRY_COMPARE(m_server->abortedByClient(), 1);
    }

    void endlessHeadersEndAtTheirOwnLimit()
    {
        // Header lines keep coming (never idle) and never end; the time limits are a minute.
        LocalHttpServer::Response r;
        r.headerFlood = 8 << 20;
        m_server->serve(siteUrl(QStringLiteral("nas.local")), r);
        FaviconCache cache(options(60000, 60000));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(lookUp(cache, QStringLiteral("nas.local")).isNull());
        qInfo("endless headers ended after %lld ms", clock.elapsed());
    }

    // Sites whose header lines come as fast as they are taken and never end, with the time
    // limits at a minute: each download hangs up once the headers pass their cap, well before
    // the headers' own time limit, so a site gets rid of no more than the socket buffers hold.
    void endlessHeadersAreCutOffAtTheirCap_data()
    {
        QTest::addColumn<int>("sites");
        QTest::newRow("one site") << 1;
        QTest::newRow("eight sites at once") << 8;
    }
    void endlessHeadersAreCutOffAtTheirCap()
    {
        QFETCH(int, sites);
        LocalHttpServer::Response r;
        r.headerFlood = qint64(1) << 30;
        FaviconCache cache(options(60000, 60000));
        std::vector<std::unique_ptr<FaviconLookup>> lookups;
        for (int i = 0; i < sites; ++i) {
            const QString host = QStringLiteral("nas%1.local").arg(i);
            m_server->serve(siteUrl(host), r);
            lookups.emplace_back(cache.image(host));
        }
        for (const auto &lookup : lookups) {
            QTRY_VERIFY_WITH_TIMEOUT(lookup->isFinished(), FaviconDownload::headersTimeoutMs - 1000);
            QVERIFY(lookup->image().isNull());
        }
        QTest::qWait(200); // a client that keeps reading would show it here
        QVERIFY2(m_server->headerFloodSent() < sites * qint64(16 << 20), qPrintable(QString::number(m_server->headerFloodSent())));
    }

    void aSlowDownloadEndsAtTheTotalLimit()
    {
        // Data keeps coming (never idle), far too slowly to finish in time.
        LocalHttpServer::Response r = body(png(40, 40));
        r.chunkDelayMs = 100;
        r.chunkSize = 1;
        m_server->serve(siteUrl(QStringLiteral("nas.local")), r);
        FaviconCache cache(options(5000, 700));
        QVERIFY(lookUp(cache, QStringLiteral("nas.local")).isNull());
        QTRY_COMPARE(m_server->abortedByClient(), 1);
    }

    void linksWithoutAHostAskNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("mailto") << "mailto:someone@example.com";
        QTest::newRow("file") << "file:///home/me/notes.html";
        QTest::newRow("empty") << "";
        QTest::newRow("unparsable") << "https://exa mple.com";
    }
    void linksWithoutAHostAskNothing()
    {
        QFETCH(QString, address);
        FaviconCache cache(options());
        QVERIFY(lookUp(cache, address).isNull());
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(QDir(cache.diskDir()).entryList(QDir::Files).isEmpty());
    }

    void failuresAreNotRememberedAndSendNoCookies()
    {
        LocalHttpServer::Response r;
        r.status = 404;
        r.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=secret; Path=/")));
        m_server->serve(siteUrl(QStringLiteral("nas.local")), r);
        FaviconCache cache(options());
        QVERIFY(lookUp(cache, QStringLiteral("nas.local")).isNull());
        QVERIFY(lookUp(cache, QStringLiteral("nas.local")).isNull());
        QCOMPARE(m_server->requests().size(), 2);
        QVERIFY(!m_server->requests().at(1).headers.contains("cookie"));
        // Bodies come unpacked, so the size limit counts what really arrives.
        QCOMPARE(m_server->requests().at(1).headers.value("accept-encoding"), QByteArray("identity"));
    }

    void lookupsOfOneHostShareOneDownload()
    {
        LocalHttpServer::Response r = body(png(32, 32));
        r.chunkDelayMs = 20; // long enough for both lookups to be waiting
        m_server->serve(siteUrl(QStringLiteral("example.com")), r);
        FaviconCache cache(options());
        std::unique_ptr<FaviconLookup> a(cache.image(QStringLiteral("example.com/a")));
        std::unique_ptr<FaviconLookup> b(cache.image(QStringLiteral("https://example.com/b")));
        QTRY_VERIFY(a->isFinished() && b->isFinished());
        QCOMPARE(a->image().size(), QSize(32, 32));
        QCOMPARE(b->image().size(), QSize(32, 32));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void givingUpTheLastLookupStopsTheDownload()
    {
        LocalHttpServer::Response r = body(png(200, 200));
        r.chunkDelayMs = 50;
        r.chunkSize = 64;
        m_server->serve(siteUrl(QStringLiteral("example.com")), r);
        FaviconCache cache(options());
        FaviconLookup *lookup = cache.image(QStringLiteral("example.com"));
        QTRY_COMPARE(m_server->requests().size(), 1);
        delete lookup;
        QTRY_COMPARE(m_server->abortedByClient(), 1);
        // Nothing half-done is left behind, and the next lookup starts afresh.
        QVERIFY(!QFileInfo::exists(cache.filePathFor(QStringLiteral("example.com"))));
        m_server->serve(siteUrl(QStringLiteral("example.com")), body(png(16, 16)));
        QCOMPARE(lookUp(cache, QStringLiteral("example.com")).size(), QSize(16, 16));
    }

    void decodeLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << fixture(QStringLiteral("site.png")) << QSize(64, 64);
        QTest::newRow("icon file: its largest picture") << fixture(QStringLiteral("site.ico")) << QSize(48, 48);
        QTest::newRow("truncated png") << fixture(QStringLiteral("site.png")).left(200) << QSize(0, 0);
        QTest::newRow("garbage") << QByteArray("GIF89a\x01\x02garbage", 16) << QSize(0, 0);
        QTest::newRow("jpeg") << encoded(40, 30, "JPEG") << QSize(40, 30);
        QTest::newRow("bmp") << encoded(24, 24, "BMP") << QSize(24, 24);
        QTest::newRow("icon file with an oversized PNG among small pictures")
            << iconFile({png(2000, 2000), png(16, 16)}) << QSize(16, 16);
        QTest::newRow("icon file with only an oversized PNG") << iconFile({png(1100, 20)}) << QSize(0, 0);
        // Only the raster formats of site icons are read; nothing else is sniffed.
        QTest::newRow("drawing") << QByteArray(tinySvg) << QSize(0, 0);
        QTest::newRow("compressed drawing") << fixture(QStringLiteral("drawing.svgz")) << QSize(0, 0);
        QTest::newRow("drawing of a local file") << drawingOf(QStringLiteral(WH_FIXTURES "/favicons/site.png")) << QSize(0, 0);
        QTest::newRow("drawing of a pipe") << drawingOf(m_fifo) << QSize(0, 0);
        QTest::newRow("portable pixmap") << encoded(16, 16, "PPM") << QSize(0, 0);
        QTest::newRow("X pixmap") << encoded(16, 16, "XPM") << QSize(0, 0);
        QTest::newRow("png bytes behind a drawing's start") << QByteArray("<svg ") + png(16, 16) << QSize(0, 0);
    }
    void decodeLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const int limitBefore = QImageReader::allocationLimit();
        QCOMPARE(FaviconCache::decode(bytes).size(), size);
        // The program's own limit for every other picture stays as it was.
        QCOMPARE(QImageReader::allocationLimit(), limitBefore);
    }
};

QTEST_MAIN(TestFaviconCache)
#include "tst_favicon_cache.moc"
