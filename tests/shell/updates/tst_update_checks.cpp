#include "l10n/L10n.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "platform/network/NetworkModule.h"
#include "platform/network/downloads/CurlMulti.h"
#include "platform/network/downloads/FeedDownload.h"
#include "platform/network/downloads/LimitedGet.h"
#include "platform/network/downloads/NetworkClient.h"
#include "shell/updates/ReleaseFeed.h"
#include "shell/updates/UpdateChecker.h"
#include "shell/updates/UpdateVerdict.h"
#include "shell/updates/UpdateWindow.h"
#include "shell/windows/WindowTexts.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QDir>
#include <QLayout>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <atomic>
#include <zlib.h>
#include <future>
#include <thread>

// A small HTTP server on 127.0.0.1 that answers each path in its own way: the fixture feeds,
// error statuses, bodies that are too large or broken, and redirects.
class FixtureServer : public QObject
{
    Q_OBJECT
public:
    qint64 hugeBytesSent = 0;
    qint64 headerBytesSent = 0;
    // Trickling answers whose connection the client has not closed.
    int tricklesOpen() const { return m_tricklesOpen; }

    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FixtureServer::accept);
        return m_server.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // A feed that gzip packs into about half a megabyte and unpacks into 512 MB: a comment of
    // spaces before a release.
    static QByteArray gzipBomb()
    {
        static const QByteArray packed = [] {
            z_stream stream{};
            deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
            QByteArray out;
            char chunk[64 * 1024];
            const auto feed = [&](const QByteArray &in, int flush) {
                stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
                stream.avail_in = uInt(in.size());
                do {
                    stream.next_out = reinterpret_cast<Bytef *>(chunk);
                    stream.avail_out = sizeof chunk;
                    deflate(&stream, flush);
                    out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
                } while (stream.avail_out == 0);
            };
            feed("<releases><!--", Z_NO_FLUSH);
            const QByteArray spaces(1 << 20, ' ');
            for (int i = 0; i < 512; ++i)
                feed(spaces, Z_NO_FLUSH);
            feed("--><release version=\"9.0\"/></releases>", Z_FINISH);
            deflateEnd(&stream);
            return out;
        }();
        return packed;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto *request = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n"))
                    return;
                const QByteArray path = request->split(' ').value(1);
                delete request;
                answer(socket, path);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static QByteArray fixture(const char *name)
    {
        QFile file(QStringLiteral(WH_FIXTURES "/updates/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void reply(QTcpSocket *socket, const QByteArray &status, const QByteArray &body,
                      const QByteArray &extraHeaders = {})
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/xml\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
        socket->disconnectFromHost();
    }

    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        if (path == "/releases.xml")
            reply(socket, "200 OK", fixture("releases.xml"));
        else if (path == "/old.xml")
            reply(socket, "200 OK", fixture("old.xml"));
        else if (path == "/empty")
            reply(socket, "200 OK", QByteArray());
        else if (path == "/missing")
            reply(socket, "404 Not Found", "<html>not here</html>");
        else if (path == "/server-error")
            reply(socket, "500 Internal Server Error", fixture("releases.xml"));
        else if (path == "/malformed")
            reply(socket, "200 OK", "<releases><release version=\"9.9\"><description><p>broken");
        else if (path == "/not-a-feed")
            reply(socket, "200 OK", "<html><body><release version=\"9.9\"/></body></html>");
        else if (path == "/redirect-inside")
            reply(socket, "302 Found", QByteArray(), "Location: /releases.xml\r\n");
        else if (path == "/redirect-named")
            reply(socket, "302 Found", QByteArray(),
                  "Location: http://second.example:" + QByteArray::number(m_server.serverPort()) + "/releases.xml\r\n");
        else if (path == "/redirect-outside")
            reply(socket, "302 Found", QByteArray(), "Location: http://203.0.113.7/releases.xml\r\n");
        else if (path == "/huge-version")
            reply(socket, "200 OK", "<releases><release version=\"2." + QByteArray(900000, '9')
                                        + "\"><description><p>Faster.</p></description></release></releases>");
        else if (path == "/huge-notes")
            reply(socket, "200 OK", "<releases><release version=\"2.0\"><description><p>"
                                        + QByteArray("so much more ").repeated(70000) + "</p></description></release></releases>");
        else if (path.startsWith("/valid-"))
            reply(socket, "200 OK", validFeedOf(path.mid(7).toLongLong()));
        else if (path == "/gzip-bomb")
            reply(socket, "200 OK", gzipBomb(), "Content-Encoding: gzip\r\n");
        else if (path == "/endless-headers")
            endlessHeaders(socket, 8 << 20);
        else if (path == "/header-flood")
            endlessHeaders(socket, qint64(1) << 30);
        else if (path == "/header-drip")
            headerDrip(socket);
        else if (path == "/trickle")
            trickle(socket, 50);
        else if (path == "/silent")
            trickle(socket, 0);
        else if (path == "/huge-declared")
            streamHuge(socket, true);
        else if (path == "/huge-undeclared")
            streamHuge(socket, false);
        else
            reply(socket, "404 Not Found", QByteArray());
    }

public:
    // A valid feed of exactly `size` bytes: a release whose notes are long.
    static QByteArray validFeedOf(qint64 size)
    {
        const QByteArray head = "<releases><release version=\"2.0\"><description><p>";
        const QByteArray tail = "</p></description></release></releases>";
        return head + QByteArray(std::max<qint64>(0, size - head.size() - tail.size()), 'x') + tail;
    }

private:

    // A feed that sends its headers, then one byte every `everyMs` for ever (or nothing, at 0).
    void trickle(QTcpSocket *socket, int everyMs)
    {
        ++m_tricklesOpen;
        connect(socket, &QTcpSocket::disconnected, this, [this] { --m_tricklesOpen; });
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: 1000000\r\n\r\n<");
        if (everyMs <= 0)
            return;
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        drip->start(everyMs);
    }

    // An answer whose header lines do not end, as fast as they are taken, until the client
    // hangs up or `limit` bytes are sent.
    void endlessHeaders(QTcpSocket *socket, qint64 limit)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n");
        const QByteArray lines = QByteArray("X-Padding: " + QByteArray(1000, 'h') + "\r\n").repeated(64);
        auto pump = [this, socket, lines, limit] {
            if (socket->state() != QAbstractSocket::ConnectedState || headerBytesSent >= limit)
                return;
            if (socket->bytesToWrite() < (256 << 10)) {
                socket->write(lines);
                headerBytesSent += lines.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

    // An answer whose header lines trickle in, a short one every 50 ms, for ever.
    void headerDrip(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n");
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [this, socket] {
            socket->write("X-Drip: 1\r\n");
            headerBytesSent += 11;
        });
        drip->start(50);
    }

    // A feed that never ends: 64 KiB pieces for as long as the client reads, up to 64 MiB.
    void streamHuge(QTcpSocket *socket, bool declareLength)
    {
        socket->write(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n")
                      + (declareLength ? "Content-Length: 67108864\r\n" : "Connection: close\r\n") + "\r\n<releases>");
        auto pump = [this, socket] {
            if (socket->state() != QAbstractSocket::ConnectedState || hugeBytesSent >= (64 << 20))
                return;
            if (socket->bytesToWrite() < (256 << 10)) {
                socket->write(QByteArray(64 << 10, ' '));
                hugeBytesSent += 64 << 10;
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

    QTcpServer m_server;
    int m_tricklesOpen = 0;
};

// A feed server on a thread of its own that sends an endless body as fast as it is taken, so
// it keeps sending while the program's own thread is busy. Counts what the connection took.
class FloodServer
{
public:
    FloodServer()
    {
        std::promise<quint16> port;
        m_port = port.get_future();
        m_thread = std::thread([this, port = std::move(port)]() mutable { serve(port); });
    }
    ~FloodServer()
    {
        m_stop = true;
        m_thread.join();
    }
    QUrl url() { return QUrl(QStringLiteral("http://127.0.0.1:%1/releases.xml").arg(m_port.get())); }
    qint64 taken() const { return m_taken; }
    bool requestSeen() const { return m_requestSeen; }
    // The body starts only now, so all of it comes while the test's thread does something else.
    void startBody() { m_go = true; }

private:
    void serve(std::promise<quint16> &port)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port.set_value(server.serverPort());
        QTcpSocket *socket = nullptr;
        while (!m_stop && !socket)
            if (server.waitForNewConnection(50))
                socket = server.nextPendingConnection();
        if (!socket)
            return;
        while (!m_stop && !socket->canReadLine())
            socket->waitForReadyRead(50);
        m_requestSeen = true;
        while (!m_stop && !m_go)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n\r\n<releases>");
        const QByteArray piece(64 << 10, ' ');
        while (!m_stop && socket->state() == QAbstractSocket::ConnectedState && m_taken < (64 << 20)) {
            if (socket->bytesToWrite() < (256 << 10))
                socket->write(piece);
            const qint64 before = socket->bytesToWrite();
            socket->waitForBytesWritten(50);
            m_taken += std::max<qint64>(0, before - socket->bytesToWrite());
        }
    }

    std::shared_future<quint16> m_port;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_requestSeen{false};
    std::atomic<bool> m_go{false};
    std::atomic<qint64> m_taken{0};
    std::thread m_thread;
};

// A feed server on a thread of its own that answers each request with a valid feed of the size
// its path names ("/valid-<bytes>"), all at once, and closes the connection, as many HTTP/1.1
// servers do.
class ClosingServer
{
public:
    ClosingServer()
    {
        std::promise<quint16> port;
        m_port = port.get_future();
        m_thread = std::thread([this, port = std::move(port)]() mutable { serve(port); });
    }
    ~ClosingServer()
    {
        m_stop = true;
        m_thread.join();
    }
    QUrl url(qint64 size) { return QUrl(QStringLiteral("http://127.0.0.1:%1/valid-%2").arg(m_port.get()).arg(size)); }

private:
    void serve(std::promise<quint16> &port)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            QByteArray request;
            while (!m_stop && !request.contains("\r\n\r\n") && socket->state() == QAbstractSocket::ConnectedState)
                if (socket->waitForReadyRead(50))
                    request += socket->readAll();
            const qint64 size = request.split(' ').value(1).mid(7).toLongLong();
            const QByteArray body = FixtureServer::validFeedOf(size);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            while (!m_stop && socket->bytesToWrite() > 0)
                socket->waitForBytesWritten(50);
            socket->disconnectFromHost();
        }
    }

    std::shared_future<quint16> m_port;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Update checks against a real feed served from this machine: which addresses may be fetched,
// what the feed's answers come to, and what the user sees.
class TestUpdateChecks : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    FixtureServer m_server;
    std::shared_ptr<CurlMulti> m_network = std::make_shared<CurlMulti>();
    NetworkClientFactory m_linked; // the downloads, linked in place of the network module
    QList<QUrl> m_opened;

    FeedDownload::Result download(const QUrl &url)
    {
        FeedDownload fetch(m_network, url);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        if (!finished.wait(15000))
            return {};
        return finished.first().first().value<FeedDownload::Result>();
    }

    static QUrl closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1/releases.xml").arg(port));
    }

public Q_SLOTS:
    void openUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<FeedDownload::Result>();
        NetworkModule::setFactory(&m_linked);
        qRegisterMetaType<UpdateVerdict>();
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("LANGUAGE", "en");
        L::setLanguage(AppLanguage::en);
        QVERIFY(m_server.listen());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void init() { L::setLanguage(AppLanguage::en); }

    void addressRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://wrenhollow.org/releases.xml" << true;
        QTest::newRow("HTTPS upper case") << "HTTPS://wrenhollow.org/releases.xml" << true;
        QTest::newRow("plain http elsewhere") << "http://wrenhollow.org/releases.xml" << false;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080/feed" << true;
        QTest::newRow("http loopback 127/8") << "http://127.4.5.6/feed" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080/feed" << true;
        QTest::newRow("http localhost") << "http://localhost/feed" << true;
        QTest::newRow("http private network") << "http://192.168.1.2/feed" << false;
        QTest::newRow("http host named like loopback") << "http://127.0.0.1.example.org/feed" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://wrenhollow.org/feed" << false;
        QTest::newRow("no host") << "https:///feed" << false;
        QTest::newRow("empty") << "" << false;
    }
    void addressRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(FeedDownload::isAllowedAddress(QUrl(address)), allowed);
    }

    // Redirects keep to the address rule, and a public host cannot send the check to this
    // machine or the local network.
    void redirectRule_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        const QString pub = QStringLiteral("https://wrenhollow.org/releases.xml");
        QTest::newRow("public to public") << pub << "https://cdn.example.com/r.xml" << true;
        QTest::newRow("public to loopback") << pub << "https://127.0.0.1/r.xml" << false;
        QTest::newRow("public to loopback, plain http") << pub << "http://127.0.0.1:8080/r.xml" << false;
        QTest::newRow("public to localhost") << pub << "http://localhost/r.xml" << false;
        QTest::newRow("public to IPv6 loopback") << pub << "https://[::1]/r.xml" << false;
        QTest::newRow("public to private 10/8") << pub << "https://10.1.2.3/r.xml" << false;
        QTest::newRow("public to private 192.168/16") << pub << "https://192.168.1.1/r.xml" << false;
        QTest::newRow("public to private 172.16/12") << pub << "https://172.20.0.1/r.xml" << false;
        QTest::newRow("public to link-local") << pub << "https://169.254.169.254/latest" << false;
        QTest::newRow("public to a .local name") << pub << "https://nas.local/r.xml" << false;
        QTest::newRow("public to a single-label name") << pub << "https://router/r.xml" << false;
        QTest::newRow("loopback to loopback") << "http://127.0.0.1:8080/feed" << "http://127.0.0.1:8080/r.xml" << true;
        QTest::newRow("private to private") << "https://192.168.1.2/feed" << "https://192.168.1.3/r.xml" << true;
        QTest::newRow("public to plain http elsewhere") << pub << "http://cdn.example.com/r.xml" << false;
    }
    void redirectRule()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(FeedDownload::isAllowedRedirect(QUrl(from), QUrl(to)), allowed);
    }

    // The address a redirected download connects to keeps to the redirect rule, whatever name
    // led there.
    void connectedAddressRule_data()
    {
        QTest::addColumn<QString>("from"); // empty: the first request
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        const QString pub = QStringLiteral("https://wrenhollow.org/releases.xml");
        QTest::newRow("first request to loopback") << "" << "127.0.0.1" << true;
        QTest::newRow("public to public") << pub << "93.184.216.34" << true;
        QTest::newRow("public to loopback") << pub << "127.0.0.1" << false;
        QTest::newRow("public to private 10/8") << pub << "10.0.0.5" << false;
        QTest::newRow("public to link-local") << pub << "169.254.169.254" << false;
        QTest::newRow("public to carrier-grade NAT") << pub << "100.64.0.1" << false;
        QTest::newRow("public to public IPv6") << pub << "2606:2800:220:1::1" << true;
        QTest::newRow("public to IPv6 loopback") << pub << "::1" << false;
        QTest::newRow("public to IPv6 link-local") << pub << "fe80::1" << false;
        QTest::newRow("public to IPv6 unique local") << pub << "fd12:3456::1" << false;
        QTest::newRow("public to a private IPv4 in IPv6") << pub << "::ffff:192.168.1.1" << false;
        QTest::newRow("private to private") << "https://192.168.1.2/feed" << "192.168.1.3" << true;
        QTest::newRow("loopback to loopback") << "http://127.0.0.1:8080/feed" << "127.0.0.1" << true;
    }
    void connectedAddressRule()
    {
        QFETCH(QString, from);
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        sockaddr_storage storage{};
        const QByteArray text = address.toLatin1();
        if (address.contains(QLatin1Char(':'))) {
            auto *v6 = reinterpret_cast<sockaddr_in6 *>(&storage);
            v6->sin6_family = AF_INET6;
            QCOMPARE(inet_pton(AF_INET6, text.constData(), &v6->sin6_addr), 1);
        } else {
            auto *v4 = reinterpret_cast<sockaddr_in *>(&storage);
            v4->sin_family = AF_INET;
            QCOMPARE(inet_pton(AF_INET, text.constData(), &v4->sin_addr), 1);
        }
        QCOMPARE(FeedDownload::mayConnect(QUrl(from), reinterpret_cast<const sockaddr *>(&storage)), allowed);
    }

    // A public name that redirects to another public name which DNS answers with this machine's
    // address: the rule on the address connected to refuses the second request.
    void aRedirectToANameLeadingHereIsRefused_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<int>("ending");
        QTest::newRow("with the address rule") << true << int(LimitedGet::Ending::refused);
        QTest::newRow("without it") << false << int(LimitedGet::Ending::received);
    }
    void aRedirectToANameLeadingHereIsRefused()
    {
        QFETCH(bool, guarded);
        QFETCH(int, ending);
        // Requests go straight to the server here, not through a proxy of the desktop's.
        for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
        const QByteArray port = QByteArray::number(m_server.url(QString()).port());
        auto network = std::make_shared<CurlMulti>();
        network->setResolve({"first.example:" + port + ":127.0.0.1", "second.example:" + port + ":127.0.0.1"});
        LimitedGet::Limits limits;
        limits.maxBytes = FeedDownload::defaultMaxBytes;
        LimitedGet get(network, QUrl(QStringLiteral("http://first.example:%1/redirect-named").arg(port)), limits,
                       [](const QUrl &, const QUrl &) { return true; });
        if (guarded)
            get.setAddressRule(&FeedDownload::mayConnect);
        QSignalSpy finished(&get, &LimitedGet::finished);
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.first().first().toInt(), ending);
    }

    // Each answer of the feed's server, read by a check from version 1.0.0.
    void answers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("version");
        using O = FeedDownload::Outcome;
        using V = UpdateVerdict::Kind;
        QTest::newRow("newer release") << "/releases.xml" << int(O::received) << int(V::newerVersion) << "1.2.0";
        QTest::newRow("single release") << "/old.xml" << int(O::received) << int(V::newerVersion) << "1.3.0";
        QTest::newRow("redirect on loopback") << "/redirect-inside" << int(O::received) << int(V::newerVersion) << "1.2.0";
        QTest::newRow("empty body") << "/empty" << int(O::received) << int(V::unreadable) << "";
        QTest::newRow("broken document") << "/malformed" << int(O::received) << int(V::unreadable) << "";
        QTest::newRow("not a feed") << "/not-a-feed" << int(O::received) << int(V::unreadable) << "";
        QTest::newRow("404") << "/missing" << int(O::httpError) << int(V::unreachable) << "";
        QTest::newRow("500 with a feed in it") << "/server-error" << int(O::httpError) << int(V::unreachable) << "";
        QTest::newRow("redirect to plain http elsewhere") << "/redirect-outside" << int(O::notAllowed) << int(V::unreachable) << "";
        QTest::newRow("declared huge") << "/huge-declared" << int(O::tooLarge) << int(V::unreadable) << "";
        QTest::newRow("endless body") << "/huge-undeclared" << int(O::tooLarge) << int(V::unreadable) << "";
    }
    void answers()
    {
        QFETCH(QString, path);
        QFETCH(int, outcome);
        QFETCH(int, verdict);
        QFETCH(QString, version);
        const FeedDownload::Result result = download(m_server.url(path));
        QCOMPARE(int(result.outcome), outcome);
        QVERIFY(result.body.size() <= FeedDownload::defaultMaxBytes);
        const UpdateVerdict found = UpdateVerdict::from(result, QStringLiteral("1.0.0"));
        QCOMPARE(int(found.kind), verdict);
        QCOMPARE(found.release.version, version);
    }

    // A check ends in time however the server answers: silence ends it after the idle time,
    // and a server that keeps sending a byte now and then is cut off at the deadline.
    void deadlines_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<int>("outcome");
        using O = FeedDownload::Outcome;
        QTest::newRow("a byte every 50 ms") << "/trickle" << 1000 << 1500 << int(O::unreachable);
        QTest::newRow("silent after the headers") << "/silent" << 500 << 60000 << int(O::unreachable);
        QTest::newRow("a whole feed in time") << "/releases.xml" << 1000 << 5000 << int(O::received);
    }
    void deadlines()
    {
        // A reply that Qt has closed on its time-out is not read.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("device not open")));
        QFETCH(QString, path);
        QFETCH(int, idleMs);
        QFETCH(int, deadlineMs);
        QFETCH(int, outcome);
        FeedDownload fetch(m_network, m_server.url(path), FeedDownload::defaultMaxBytes, idleMs, deadlineMs);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(int(finished.first().first().value<FeedDownload::Result>().outcome), outcome);
    }

    // Valid feeds of a few hundred KB up to the cap, from a server that closes the connection
    // once it has answered, are read to their end every time.
    void validLargeFeedsAreReadToTheEnd_data()
    {
        QTest::addColumn<qint64>("size");
        for (const qint64 size : {250 * 1024, 400 * 1024, 700 * 1024, 1024 * 1024})
            QTest::addRow("%lld KB", size / 1024) << size;
    }
    void validLargeFeedsAreReadToTheEnd()
    {
        QFETCH(qint64, size);
        ClosingServer server;
        for (int round = 0; round < 8; ++round) {
            FeedDownload fetch(m_network, server.url(size), FeedDownload::defaultMaxBytes, 5000, 60000);
            QSignalSpy finished(&fetch, &FeedDownload::finished);
            // The program's thread busy while the answer comes and the server closes.
            QTest::qWait(round * 5);
            QThread::msleep(100);
            QVERIFY2(QTest::qWaitFor([&] { return finished.size() == 1; }, 6000),
                     qPrintable(QStringLiteral("round %1 did not end").arg(round)));
            const FeedDownload::Result result = finished.first().first().value<FeedDownload::Result>();
            QVERIFY2(result.outcome == FeedDownload::Outcome::received, qPrintable(QStringLiteral("round %1: outcome %2").arg(round).arg(int(result.outcome))));
            QCOMPARE(result.body.size(), size);
        }
    }

    // A feed that unpacks into 512 MB is never unpacked beyond the cap: it ends at once, as
    // unreadable, instead of after half a minute of inflating.
    void gzipBombIsNotUnpacked()
    {
        QVERIFY(FixtureServer::gzipBomb().size() < FeedDownload::defaultMaxBytes);
        QElapsedTimer clock;
        clock.start();
        const FeedDownload::Result result = download(m_server.url(QStringLiteral("/gzip-bomb")));
        qInfo("gzip bomb: %lld ms, outcome %d, %lld bytes", clock.elapsed(), int(result.outcome), qint64(result.body.size()));
        QVERIFY(result.body.size() <= FeedDownload::defaultMaxBytes);
        QCOMPARE(UpdateVerdict::from(result, QStringLiteral("1.0.0")).kind, UpdateVerdict::Kind::unreadable);
    }

    // Header lines without end, with the idle time and the deadline far off: lines that come
    // as fast as they are taken are cut off at the headers' cap, so the server gets rid of no
    // more than the socket buffers hold; lines that trickle in end at the headers' own deadline.
    void endlessHeaders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("headersDeadlineMs");
        QTest::newRow("lines as fast as taken") << "/header-flood" << 120000;
        QTest::newRow("8 MiB of lines, a short deadline") << "/endless-headers" << 1500;
        QTest::newRow("a line every 50 ms") << "/header-drip" << 1500;
    }
    void endlessHeaders()
    {
        QFETCH(QString, path);
        QFETCH(int, headersDeadlineMs);
        m_server.headerBytesSent = 0;
        FeedDownload fetch(m_network, m_server.url(path), FeedDownload::defaultMaxBytes, 120000, 120000);
        fetch.setHeadersDeadline(headersDeadlineMs);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(finished.wait(60000));
        qInfo("endless headers: %lld ms, %lld KB sent", clock.elapsed(), m_server.headerBytesSent >> 10);
        QCOMPARE(int(finished.first().first().value<FeedDownload::Result>().outcome), int(FeedDownload::Outcome::unreachable));
        QTest::qWait(200); // a client that keeps reading would show it here
        QVERIFY2(m_server.headerBytesSent < (16 << 20), qPrintable(QString::number(m_server.headerBytesSent)));
    }

    void cappedDownloadStopsReading()
    {
        m_server.hugeBytesSent = 0;
        QCOMPARE(download(m_server.url(QStringLiteral("/huge-undeclared"))).outcome, FeedDownload::Outcome::tooLarge);
        QTest::qWait(200);
        // The connection was dropped soon after the cap, not read to the server's end.
        QVERIFY2(m_server.hugeBytesSent < (16 << 20), qPrintable(QString::number(m_server.hugeBytesSent)));
    }

    // A busy moment of the program's thread while an endless body streams in: the network
    // thread reads ahead only a little, so the body waits on the sender instead of in memory.
    void endlessBodyWaitsWhileTheProgramIsBusy()
    {
        FloodServer flood;
        FeedDownload fetch(m_network, flood.url());
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        QTRY_VERIFY_WITH_TIMEOUT(flood.requestSeen(), 15000);
        flood.startBody();
        // Busy on purpose: nothing here reads the reply meanwhile.
        QThread::msleep(600);
        const qint64 takenWhileBusy = flood.taken();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 15000);
        QCOMPARE(int(finished.first().first().value<FeedDownload::Result>().outcome), int(FeedDownload::Outcome::tooLarge));
        QVERIFY2(takenWhileBusy < (16 << 20), qPrintable(QString::number(takenWhileBusy)));
    }

    // A check given up while its answer trickles in (its parent deleted) stops there: the
    // server sees the connection closed, and the check never reports.
    void aDeletedCheckNeverReports()
    {
        std::unique_ptr<WebClient> client = m_linked.createClient();
        auto *parent = new QObject;
        bool reported = false;
        client->getFeed(m_server.url(QStringLiteral("/trickle")), FeedLimits(), parent,
                        [&reported](const FeedResult &) { reported = true; });
        QTRY_VERIFY_WITH_TIMEOUT(m_server.tricklesOpen() == 1, 15000);
        delete parent;
        QTRY_COMPARE_WITH_TIMEOUT(m_server.tricklesOpen(), 0, 15000);
        client.reset();
        QTest::qWait(100);
        QVERIFY(!reported);
    }

    void unreachableFeed()
    {
        const FeedDownload::Result result = download(closedPort());
        QCOMPARE(result.outcome, FeedDownload::Outcome::unreachable);
        QCOMPARE(UpdateVerdict::from(result, QStringLiteral("1.0.0")).kind, UpdateVerdict::Kind::unreachable);
        // An address outside the rule is refused before anything is sent.
        QCOMPARE(download(QUrl(QStringLiteral("http://198.51.100.3/releases.xml"))).outcome,
                 FeedDownload::Outcome::notAllowed);
    }

    void upToDateWhenNotNewer_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<int>("verdict");
        QTest::newRow("older running") << "1.1.9" << int(UpdateVerdict::Kind::newerVersion);
        QTest::newRow("same version") << "1.2.0" << int(UpdateVerdict::Kind::upToDate);
        QTest::newRow("newer running") << "1.10.0" << int(UpdateVerdict::Kind::upToDate);
    }
    void upToDateWhenNotNewer()
    {
        QFETCH(QString, running);
        QFETCH(int, verdict);
        const FeedDownload::Result result = download(m_server.url(QStringLiteral("/releases.xml")));
        QCOMPARE(int(UpdateVerdict::from(result, running).kind), verdict);
    }

    void feedNotes()
    {
        QFile file(QStringLiteral(WH_FIXTURES "/updates/releases.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto releases = ReleaseFeed::parse(file.readAll());
        QVERIFY(releases);
        QCOMPARE(releases->size(), 3);
        const auto newest = ReleaseFeed::newest(*releases);
        QVERIFY(newest);
        QCOMPARE(newest->version, QStringLiteral("1.2.0"));
        QCOMPARE(newest->date, QStringLiteral("2026-05-14"));
        QCOMPARE(newest->url, QUrl(QStringLiteral("https://wrenhollow.org/releases/1.2.0")));
        // Markup goes, text stays as text (escaped tags included), list items get bullets.
        QCOMPARE(newest->notes, QStringLiteral("Faster start and a clearer settings window.\n\n"
                                               "• Groups keep their colour <b>after</b> an import.\n"
                                               "• The hot corner works on a second screen.\n\n"
                                               "Thanks to everyone who wrote in."));
    }

    void feedDocuments_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("releases");   // -1: refused
        QTest::addColumn<QString>("url");
        QTest::newRow("bare releases") << QByteArray("<releases><release version=\"2\"/></releases>") << 1 << "";
        QTest::newRow("release without version skipped")
            << QByteArray("<releases><release/><release version=\"2\"/></releases>") << 1 << "";
        QTest::newRow("no release") << QByteArray("<releases/>") << -1 << "";
        QTest::newRow("other root") << QByteArray("<feed><release version=\"2\"/></feed>") << -1 << "";
        QTest::newRow("trailing garbage") << QByteArray("<releases><release version=\"2\"/></releases><x>") << -1 << "";
        QTest::newRow("not xml") << QByteArray("{\"version\": \"2\"}") << -1 << "";
        QTest::newRow("javascript page dropped")
            << QByteArray("<releases><release version=\"2\"><url>javascript:alert(1)</url></release></releases>") << 1 << "";
        QTest::newRow("file page dropped")
            << QByteArray("<releases><release version=\"2\"><url>file:///etc/passwd</url></release></releases>") << 1 << "";
        QTest::newRow("http page kept")
            << QByteArray("<releases><release version=\"2\"><url>http://wrenhollow.org/2</url></release></releases>") << 1
            << "http://wrenhollow.org/2";
    }
    void feedDocuments()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, releases);
        QFETCH(QString, url);
        const auto parsed = ReleaseFeed::parse(body);
        QCOMPARE(parsed ? int(parsed->size()) : -1, releases);
        if (parsed)
            QCOMPARE(parsed->first().url.toString(), url);
    }

    void externalEntitiesAreNotRead()
    {
        const auto parsed = ReleaseFeed::parse(
            "<!DOCTYPE releases [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
            "<releases><release version=\"2\"><description><p>a&x;b</p></description></release></releases>");
        QVERIFY(!parsed || !parsed->first().notes.contains(QStringLiteral("root")));
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.0" << "1.2.0" << 0;
        QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
        QTest::newRow("leading zeros") << "1.02" << "1.2" << 0;
        QTest::newRow("longer is newer") << "1.2.1" << "1.2" << 1;
        QTest::newRow("tilde before release") << "1.0~rc1" << "1.0" << -1;
        QTest::newRow("tildes compare") << "1.0~rc2" << "1.0~rc1" << 1;
        QTest::newRow("number beats letters") << "1.0.1" << "1.0.beta" << 1;
        QTest::newRow("letters") << "1.0b" << "1.0a" << 1;
        QTest::newRow("separators do not count") << "1-2" << "1.2" << 0;
        QTest::newRow("huge numbers") << "1.123456789012345678901" << "1.99" << 1;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(ReleaseFeed::compareVersions(a, b), order);
        QCOMPARE(ReleaseFeed::compareVersions(b, a), -order);
    }

    void schedule_data()
    {
        QTest::addColumn<qint64>("last");   // -1: never
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("never checked") << qint64(-1) << qint64(1000000) << qint64(86400);
        QTest::newRow("checked an hour ago") << qint64(1000000 - 3600) << qint64(1000000) << qint64(86400 - 3600);
        QTest::newRow("overdue waits for the start to settle") << qint64(1000000 - 200000) << qint64(1000000)
                                                                << UpdateChecker::startGrace;
        QTest::newRow("clock went back") << qint64(2000000) << qint64(1000000) << qint64(86400);
    }
    void schedule()
    {
        QFETCH(qint64, last);
        QFETCH(qint64, now);
        QFETCH(qint64, seconds);
        QCOMPARE(UpdateChecker::secondsUntilNextCheck(last < 0 ? std::nullopt : std::optional<qint64>(last), now, 86400),
                 seconds);
    }

    void startWritesTheSettingsEveryTime()
    {
        Preferences::set(PreferenceKeys::updateAutomaticChecks, false);
        Preferences::set(PreferenceKeys::updateAutomaticInstall, true);
        Preferences::set(PreferenceKeys::updateCheckInterval, 60);
        Preferences::remove(PreferenceKeys::updateLastCheck);
        UpdateChecker checker(m_server.url(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        checker.start();
        QCOMPARE(Preferences::stored(PreferenceKeys::updateAutomaticChecks), std::optional<bool>(true));
        QCOMPARE(Preferences::stored(PreferenceKeys::updateAutomaticInstall), std::optional<bool>(false));
        QCOMPARE(Preferences::stored(PreferenceKeys::updateCheckInterval), std::optional<qint64>(86400));
        // A first start reaches out to nobody: it counts as a check and waits a day.
        QVERIFY(Preferences::stored(PreferenceKeys::updateLastCheck).has_value());
        QVERIFY(checker.isScheduled());
        QVERIFY(checker.scheduledInMs() > 86000 * 1000);
    }

    void userCheckShowsTheNewerVersion()
    {
        UpdateChecker checker(m_server.url(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        UpdateWindow *window = checker.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->heading()->text(), WindowTexts::checkingForUpdates());
        QVERIFY(checked.wait(10000));
        QCOMPARE(window->heading()->text(), QStringLiteral("A new version of Wrenhollow is available"));
        QCOMPARE(window->message()->text(), QStringLiteral("Wrenhollow 1.2.0 is available. You have 1.0.0."));
        QCOMPARE(window->heading()->textFormat(), Qt::PlainText);
        QVERIFY(window->notes()->isVisible());
        QVERIFY(window->notes()->toPlainText().contains(QStringLiteral("<b>after</b>")));
        QVERIFY(window->openReleasePageButton()->isVisible());
        m_opened.clear();
        QTest::mouseClick(window->openReleasePageButton(), Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://wrenhollow.org/releases/1.2.0"))});
        // The window speaks the interface language, also after a change.
        L::setLanguage(AppLanguage::de);
        QCOMPARE(window->heading()->text(), QStringLiteral("Eine neue Version von Wrenhollow ist verfügbar"));
        QCOMPARE(window->windowTitle(), L::checkForUpdates());
        QCOMPARE(window->openReleasePageButton()->text(), QStringLiteral("Versionsseite öffnen"));
        QTest::qWait(10);
    }

    // A program without its network module cannot reach the feed, and says so at once.
    void userCheckWithoutTheNetworkModule()
    {
        NetworkModule::setFactory(nullptr); // nothing of the kind lies beside the test program
        const auto restore = qScopeGuard([this] { NetworkModule::setFactory(&m_linked); });
        UpdateChecker checker(m_server.url(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        QVERIFY(checked.wait(10000));
        QCOMPARE(checked.first().first().value<UpdateVerdict>().kind, UpdateVerdict::Kind::unreachable);
        QCOMPARE(checker.window()->heading()->text(), QStringLiteral("Couldn't check for updates"));
    }

    void userCheckResults_data()
    {
        QTest::addColumn<QString>("path");   // empty: nothing listens
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("message");
        QTest::newRow("up to date") << "/old.xml" << "You're up to date" << "Wrenhollow 1.3.0 is the latest version.";
        QTest::newRow("unreachable")
            << "" << "Couldn't check for updates"
            << "The update server could not be reached. Check your connection and try again later.";
        QTest::newRow("404")
            << "/missing" << "Couldn't check for updates"
            << "The update server could not be reached. Check your connection and try again later.";
        QTest::newRow("empty feed") << "/empty" << "Couldn't check for updates"
                                    << "The update information could not be read. Try again later.";
    }
    void userCheckResults()
    {
        QFETCH(QString, path);
        QFETCH(QString, heading);
        QFETCH(QString, message);
        UpdateChecker checker(path.isEmpty() ? closedPort() : m_server.url(path), QStringLiteral("1.3.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        QVERIFY(checked.wait(10000));
        UpdateWindow *window = checker.window();
        QCOMPARE(window->heading()->text(), heading);
        QCOMPARE(window->message()->text(), message);
        QVERIFY(!window->notes()->isVisible());
        QVERIFY(!window->openReleasePageButton()->isVisible());

        // Sized to what it says, and centred on its screen like the other windows.
        const QImage picture = window->grab().toImage();
        QVERIFY(picture.save(QDir::temp().filePath(QStringLiteral("update-window-%1.png")
                                                       .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')))));
        QLayout *layout = window->layout();
        const int fitting = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                        : layout->totalSizeHint().height();
        QVERIFY2(window->height() <= fitting + 2,
                 qPrintable(QStringLiteral("%1 high for %2 of content").arg(window->height()).arg(fitting)));
        QVERIFY2(window->width() <= 560, qPrintable(QString::number(window->width())));
        const QRect screen = window->screen()->availableGeometry();
        const QPoint offset = window->frameGeometry().center() - screen.center();
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2 from the centre")
                                                               .arg(offset.x()).arg(offset.y())));
        window->close();
    }

    // The window shows a feed's version text and notes only up to a readable length.
    void shownTextIsCapped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("versionShown"); // characters of the version in the message
        QTest::addColumn<int>("notesShown");
        QTest::newRow("a version of 900 000 characters") << "/huge-version" << 65 << 7;
        QTest::newRow("notes of 910 000 characters") << "/huge-notes" << 3 << 16001;
        QTest::newRow("an ordinary feed") << "/releases.xml" << 5 << -1;
    }
    void shownTextIsCapped()
    {
        QFETCH(QString, path);
        QFETCH(int, versionShown);
        QFETCH(int, notesShown);
        UpdateChecker checker(m_server.url(path), QStringLiteral("1.0.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        QVERIFY(checked.wait(15000));
        UpdateWindow *window = checker.window();
        const QString message = window->message()->text();
        const QString frame = WindowTexts::updateAvailableMessage(QString(), QStringLiteral("1.0.0"));
        QCOMPARE(message.size() - frame.size(), versionShown);
        if (notesShown >= 0)
            QCOMPARE(window->notes()->toPlainText().size(), notesShown);
        if (versionShown > 60)
            QVERIFY(message.contains(QChar(0x2026)));
    }

    void backgroundCheckSpeaksOnlyOfNewerVersions()
    {
        UpdateChecker quiet(m_server.url(QStringLiteral("/old.xml")), QStringLiteral("1.3.0"));
        QSignalSpy quietChecked(&quiet, &UpdateChecker::checked);
        quiet.checkInBackground();
        QVERIFY(quietChecked.wait(10000));
        QVERIFY(!quiet.window());

        UpdateChecker failing(closedPort(), QStringLiteral("1.3.0"));
        QSignalSpy failingChecked(&failing, &UpdateChecker::checked);
        failing.checkInBackground();
        QVERIFY(failingChecked.wait(10000));
        QVERIFY(!failing.window());

        UpdateChecker finding(m_server.url(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        QSignalSpy found(&finding, &UpdateChecker::checked);
        finding.checkInBackground();
        QVERIFY(found.wait(10000));
        QVERIFY(finding.window() && finding.window()->isVisible());
        QCOMPARE(finding.window()->message()->text(), QStringLiteral("Wrenhollow 1.2.0 is available. You have 1.0.0."));
    }
};

QTEST_MAIN(TestUpdateChecks)
#include "tst_update_checks.moc"
