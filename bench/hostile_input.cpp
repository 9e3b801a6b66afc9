// Prints what hostile input costs: time, peak memory and outcome of decoding hostile site
// icons, of shutting the icon cache down, of hovering and listing very long names, of an
// update feed that trickles and of one with a huge version text, of header lines without end
// (feed and site icons), of large feeds from a server that closes after answering, and the memory a window
// keeps per language change. Each case runs in its own process, so its peak memory is its
// own and a case that blocks is stopped (and reported) instead of holding the others up.
//
//   bench_hostile_input            every case
//   bench_hostile_input <case>     one case, in this process
#include "ProcessStatus.h"
#include "l10n/L10n.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageRoot.h"
#include "launcher/favicons/FaviconCache.h"
#include "launcher/favicons/FaviconLookup.h"
#include "launcher/ring/HoverLabelView.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/editing/MoveDestination.h"
#include "launcher/editing/TileContextMenu.h"
#include "platform/network/NetworkModule.h"
#include "platform/network/downloads/NetworkClient.h"
#include "shell/updates/UpdateVerdict.h"
#include "shell/updates/UpdateWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/stat.h>

namespace {
constexpr int caseLimitSeconds = 90;

double peakMB()
{
    return ProcessStatus::kibibytes("VmHWM") / 1024.0;
}

void report(const char *name, const QString &outcome, double ms)
{
    std::printf("%-22s %-44s %9.1f ms  peak %7.1f MB\n", name, qPrintable(outcome), ms, peakMB());
    std::fflush(stdout);
}

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QByteArray gzip(const QByteArray &bytes)
{
    QProcess gz;
    gz.start(QStringLiteral("gzip"), {QStringLiteral("-9c")});
    gz.write(bytes);
    gz.closeWriteChannel();
    gz.waitForFinished(-1);
    return gz.readAllStandardOutput();
}

QString decodeOutcome(const QImage &image)
{
    return image.isNull() ? QStringLiteral("refused")
                          : QStringLiteral("accepted %1x%2").arg(image.width()).arg(image.height());
}

// A compressed drawing of one icon's size whose drawing has no end of shapes.
void svgzBomb()
{
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'>";
    const QByteArray shape = "<path d='M0 0L1024 1024L0 1024Z' fill='#808080' opacity='0.5'/>";
    // Enough shapes to keep a drawing's reader busy for about a minute (HOSTILE_SVGZ_SHAPES sets it).
    const int shapes = qEnvironmentVariableIntValue("HOSTILE_SVGZ_SHAPES");
    svg += shape.repeated(shapes > 0 ? shapes : 8000);
    svg += "</svg>";
    const QByteArray body = gzip(svg);
    QElapsedTimer t;
    t.start();
    const QImage image = FaviconCache::decode(body);
    report("favicon svgz bomb", QStringLiteral("%1 (%2 KB)").arg(decodeOutcome(image)).arg(body.size() / 1024),
           t.nsecsElapsed() / 1e6);
}

// A drawing whose picture is a file of this machine.
QByteArray drawingOf(const QString &path)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='64' "
           "height='64'><image width='64' height='64' xlink:href='" + path.toUtf8() + "'/></svg>";
}

// A drawing that pulls a picture in from the local disk.
void svgLocalFile()
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.png"));
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(secret);
    QElapsedTimer t;
    t.start();
    const QImage image = FaviconCache::decode(drawingOf(secret));
    const bool readFile = !image.isNull() && image.pixelColor(32, 32) == QColor(Qt::red);
    report("favicon svg <image>", decodeOutcome(image) + (readFile ? QStringLiteral(", local file drawn") : QString()),
           t.nsecsElapsed() / 1e6);
}

// A drawing that points at a pipe nobody writes to.
void svgFifo()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QElapsedTimer t;
    t.start();
    const QImage image = FaviconCache::decode(drawingOf(fifo));
    report("favicon svg fifo", decodeOutcome(image), t.nsecsElapsed() / 1e6);
}

// The disk cache's file of a host is a pipe: the lookup, then closing the cache.
void cacheShutdown()
{
    QTemporaryDir dir;
    FaviconCache::Options options;
    options.diskDir = dir.filePath(QStringLiteral("favicons"));
    options.endpoints.service = QUrl();
    options.proxy = QUrl(QStringLiteral("http://127.0.0.1:9"));
    auto *cache = new FaviconCache(options);
    mkfifo(QFile::encodeName(cache->filePathFor(QStringLiteral("pipe.example"))).constData(), 0600);
    bool answered = false;
    FaviconLookup *lookup = cache->image(QStringLiteral("https://pipe.example/"));
    QObject::connect(lookup, &FaviconLookup::finished, [&answered] { answered = true; });
    QElapsedTimer t;
    t.start();
    while (!answered && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    delete lookup;
    QElapsedTimer closing;
    closing.start();
    delete cache;
    report("favicon cache shutdown", answered ? QStringLiteral("lookup answered, closed") : QStringLiteral("lookup stuck, closed"),
           closing.nsecsElapsed() / 1e6);
}

QString longName(QChar c, int length = 100000)
{
    return QString(length, c);
}

// Hovering five items whose names are 100 000 characters long, one after the other.
void hoverLongNames()
{
    HoverModel model;
    HoverLabelView view(&model);
    view.resize(900, 900);
    const QUuid id = QUuid::createUuid();
    view.setInputs({{id, QPointF(0, 100)}}, 87, 1, true);
    QImage frame(900, 900, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    qint64 busyNs = 0;
    for (int i = 0; i < 5; ++i) {
        t.start();
        model.setName(longName(QChar(u'a' + i)));
        model.setHoveredID(id);
        busyNs += t.nsecsElapsed();
        spin(150); // the label fades in
        t.start();
        QPainter p(&frame);
        view.render(&p);
        p.end();
        busyNs += t.nsecsElapsed();
        model.setHoveredID(std::nullopt);
        spin(150);
    }
    report("hover 5 long names", QStringLiteral("capsule %1 px wide").arg(int(view.capsuleRect().width())),
           busyNs / 1e6 / 5);
}

// A tile's "Move to" menu whose list has a 100 000 character name.
void moveMenuLongName()
{
    AppItem item;
    item.id = QUuid::createUuid();
    item.name = QStringLiteral("Notes");
    item.appPath = QStringLiteral("/tmp/notes.txt");
    TileMenuCallbacks callbacks;
    MoveDestination destination;
    destination.id = destination.listID = QUuid::createUuid();
    destination.label = longName(QChar(u'm'));
    callbacks.moveDestinations = {destination};
    delete TileContextMenu::build(item, TileMenuCallbacks(), nullptr); // the style and symbols, once
    QElapsedTimer t;
    t.start();
    QMenu *menu = TileContextMenu::build(item, callbacks, nullptr);
    QMenu *moveMenu = nullptr;
    for (QAction *a : menu->actions())
        if (a->menu())
            moveMenu = a->menu();
    const int width = moveMenu ? moveMenu->sizeHint().width() : 0;
    QImage frame(std::min(width, 4000), 200, QImage::Format_ARGB32_Premultiplied);
    if (moveMenu) {
        moveMenu->resize(moveMenu->sizeHint());
        QPainter p(&frame);
        moveMenu->render(&p);
    }
    report("move-to menu long name", QStringLiteral("menu %1 px wide").arg(width), t.nsecsElapsed() / 1e6);
    delete menu;
}

// A feed server that sends its answer one byte every 100 ms, for ever.
class TrickleServer : public QTcpServer
{
public:
    TrickleServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
            auto *drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            drip->start(100);
        });
    }
};

void feedTrickle()
{
    TrickleServer server;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/releases.xml").arg(server.serverPort()));
    bool done = false;
    const std::unique_ptr<WebClient> client = NetworkModule::createClient();
    client->getFeed(url, FeedLimits(), qApp, [&done](const FeedResult &) { done = true; });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < (caseLimitSeconds - 10) * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    report("feed 1 byte / 100 ms", done ? QStringLiteral("check ended") : QStringLiteral("still checking"),
           t.nsecsElapsed() / 1e6);
}

// A server whose every answer is header lines, as fast as they are taken, for ever. Counts
// what the clients took.
class HeaderFloodServer : public QTcpServer
{
public:
    qint64 sent = 0;

    HeaderFloodServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            socket->write("HTTP/1.1 200 OK\r\n");
            const QByteArray lines = QByteArray("X-Padding: " + QByteArray(1000, 'h') + "\r\n").repeated(64);
            const auto pump = [this, socket, lines] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (256 << 10)) {
                    socket->write(lines);
                    sent += lines.size();
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            pump();
        });
    }
    QUrl url(int n) const { return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(n)); }
};

// Header lines without end, to the feed's check or to `icons` site-icon downloads at once with
// the cache's time limits, each from a site of its own through the server as their proxy:
// when the downloads give up, and what the lines cost by then and a few seconds later (a
// client that keeps reading shows there).
void headerFlood(const char *name, int icons)
{
    HeaderFloodServer server;
    const FaviconCache::Options cacheLimits;
    const std::unique_ptr<WebClient> client = NetworkModule::createClient(icons > 0 ? server.url(0) : QUrl());
    int pending = std::max(icons, 1);
    QElapsedTimer t;
    t.start();
    if (icons == 0)
        client->getFeed(server.url(0), FeedLimits(), qApp, [&pending](const FeedResult &) { --pending; });
    for (int i = 0; i < icons; ++i)
        client->getIcon(QUrl(QStringLiteral("http://site%1.example/favicon.ico").arg(i)), cacheLimits.idleTimeoutMs,
                        cacheLimits.totalTimeoutMs, qApp, [&pending](const QByteArray &) { --pending; });
    while (pending > 0 && t.elapsed() < (caseLimitSeconds - 20) * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double endedMs = t.nsecsElapsed() / 1e6;
    const qint64 sentAtEnd = server.sent;
    spin(3000);
    report(name, QStringLiteral("%1, %2 MB sent, %3 MB 3 s later")
                     .arg(pending > 0 ? QStringLiteral("still waiting") : QStringLiteral("gave up"))
                     .arg(sentAtEnd >> 20).arg(server.sent >> 20),
           endedMs);
}

// A server that answers every request with a valid feed of `size` bytes at once and closes
// the connection, as many HTTP/1.1 servers do.
class ClosingFeedServer : public QTcpServer
{
public:
    explicit ClosingFeedServer(qint64 size)
    {
        listen(QHostAddress::LocalHost);
        const QByteArray head = "<releases><release version=\"2.0\"><description><p>";
        const QByteArray tail = "</p></description></release></releases>";
        const QByteArray body = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
        connect(this, &QTcpServer::newConnection, this, [this, body] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, body] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return; // a request this small comes in one piece
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
};

// Twenty checks of a valid 250 KB feed from a server that closes after answering, each with a
// busy moment of the program's thread while the answer comes: how many stall until the idle
// time instead of being read.
void feedsFromClosingServer()
{
    ClosingFeedServer server(250 * 1024);
    const std::unique_ptr<WebClient> client = NetworkModule::createClient();
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/releases.xml").arg(server.serverPort()));
    FeedLimits limits;
    limits.idleTimeoutMs = 5000;
    const int checks = 20;
    int stalled = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < checks; ++i) {
        bool done = false;
        client->getFeed(url, limits, qApp, [&](const FeedResult &result) {
            done = true;
            stalled += result.outcome != FeedResult::Outcome::received || result.body.size() != 250 * 1024;
        });
        spin(i % 4 * 5);
        QThread::msleep(100);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    report("feed 250 KB, closing", QStringLiteral("%1 of %2 stalled").arg(stalled).arg(checks), t.nsecsElapsed() / 1e6 / checks);
}

// The update window showing a release whose version and notes are 1 MB of text each.
void updateWindowHugeVersion()
{
    UpdateWindow window(QStringLiteral("1.0"));
    window.resize(600, 400);
    UpdateVerdict verdict;
    verdict.kind = UpdateVerdict::Kind::newerVersion;
    verdict.release.version = QStringLiteral("2.") + QString(1 << 20, QLatin1Char('9'));
    verdict.release.notes = QString(1 << 20, QLatin1Char('n'));
    QElapsedTimer t;
    t.start();
    window.showVerdict(verdict);
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&frame);
    static_cast<QWidget &>(window).render(&p);
    report("update window 1 MB text",
           QStringLiteral("version shown: %1 chars").arg(window.message()->text().size()), t.nsecsElapsed() / 1e6);
}

// The heap a window keeps for every language change.
void languageChanges()
{
    LanguageRoot root([] { return new FirstLaunchLanguageView({}, {}); });
    const auto flip = [](int times) {
        for (int i = 0; i < times; ++i) {
            L::setLanguage(i % 2 ? AppLanguage::en : AppLanguage::de);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    flip(400); // fonts, translations and caches settle first
    const size_t before = mallinfo2().uordblks;
    const int changes = 1000;
    QElapsedTimer t;
    t.start();
    flip(changes);
    const double perChange = (double(mallinfo2().uordblks) - double(before)) / changes;
    report("language changes", QStringLiteral("heap kept: %1 bytes per change").arg(perChange, 0, 'f', 1),
           t.nsecsElapsed() / 1e6 / changes);
}

const QList<QPair<const char *, std::function<void()>>> &cases()
{
    static const QList<QPair<const char *, std::function<void()>>> all = {
        {"svgz", svgzBomb},
        {"svg-file", svgLocalFile},
        {"svg-fifo", svgFifo},
        {"cache-shutdown", cacheShutdown},
        {"hover", hoverLongNames},
        {"move-menu", moveMenuLongName},
        {"feed-trickle", feedTrickle},
        {"feed-header-flood", [] { headerFlood("feed endless headers", 0); }},
        {"icons-header-flood", [] { headerFlood("8 icons endless headers", 8); }},
        {"feed-closing-250k", feedsFromClosingServer},
        {"update-window", updateWindowHugeVersion},
        {"language", languageChanges},
    };
    return all;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        L::setLanguage(AppLanguage::en);
        static NetworkClientFactory linked; // the downloads, in place of the network module
        NetworkModule::setFactory(&linked);
        for (const auto &c : cases())
            if (qstrcmp(c.first, argv[1]) == 0) {
                c.second();
                std::fflush(stdout);
                std::_Exit(0); // a stuck worker must not hold the figures back
            }
        return 2;
    }
    for (const auto &c : cases()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(c.first)});
        QElapsedTimer t;
        t.start();
        if (!child.waitForFinished(caseLimitSeconds * 1000)) {
            child.kill();
            child.waitForFinished();
            std::printf("%-22s blocked: stopped after %d s\n", c.first, caseLimitSeconds);
        }
        const QByteArray out = child.readAllStandardOutput();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
    }
    return 0;
}
