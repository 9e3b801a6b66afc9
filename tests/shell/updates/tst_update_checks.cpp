/*
 * Runs update checks against an HTTP server inside the test process and compares what arrives,
 * what it is judged to be and what the window then says. The server is filled once with one path
 * per kind of answer; a test picks a path, fetches it with a download alone or through an
 * UpdateChecker, and the result becomes an UpdateVerdict. Rules on addresses, documents, version
 * order and scheduling are called directly, without traffic. Server, network and linked factory
 * are shared between tests, so the shared server's counters are read as differences, and the
 * factory must be set before a checker runs.
 */
#include "common/GzipBomb.h"
#include "common/LocalHttpServer.h"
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
#include <QTemporaryDir>
#include <QDir>
#include <QLayout>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>

namespace {
// A fixture that cannot be opened comes back as empty bytes, so it shows up later as an unreadable
// feed and not as an error here.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(WH_FIXTURES "/updates/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A feed that gzip packs into about half a megabyte and unpacks into 512 MB: a comment of
// spaces before a release.
QByteArray packedFeedBomb()
{
    // Static because packing 512 MB takes a while and the bytes are needed twice: when the server
    // is filled and in the gzip test itself.
    static const QByteArray packed = gzipBomb("<releases><!--", 512, "--><release version=\"9.0\"/></releases>");
    return packed;
}

// A valid feed of exactly `size` bytes: a release whose notes are long.
QByteArray validFeedOf(qint64 size)
{
    // Head and tail take 49 and 39 bytes, so a size of 256000 gets 255912 letters between them. A
    // size below 88 still yields the 88 bytes of markup.
    const QByteArray head = "<releases><release version=\"2.0\"><description><p>";
    const QByteArray tail = "</p></description></release></releases>";
    return head + QByteArray(std::max<qint64>(0, size - head.size() - tail.size()), 'x') + tail;
}

// The status is separate from the body so that an error answer can carry a perfectly readable
// feed.
LocalHttpServer::Response feed(const QByteArray &body, int status = 200)
{
    LocalHttpServer::Response r;
    r.status = status;
    r.body = body;
    r.contentType = "application/xml";
    return r;
}

// A feed that never ends: 64 KiB pieces for as long as the client reads, up to 64 MiB.
LocalHttpServer::Response endlessFeed()
{
    // Begins like a real feed, so nothing but its size speaks against it. The limit amounts to
    // 1024 pieces, which ends the stream even for a client that fails to stop.
    LocalHttpServer::Response r = feed("<releases>");
    r.stream = QByteArray(64 << 10, ' ');
    r.streamLimit = 64 << 20;
    return r;
}

// Each path answered in its own way: the fixture feeds, error statuses, bodies that are too
// large, broken or endless, redirects, and answers that come slowly or not at all.
void serveFeeds(LocalHttpServer &server)
{
    // Answers are keyed by the full address and not by the path alone, which is also how one test
    // serves two host names from the same port.
    const auto at = [&server](const char *path, const LocalHttpServer::Response &response) {
        server.serve(server.baseUrl().toString() + QLatin1String(path), response);
    };
    at("/releases.xml", feed(fixture("releases.xml")));
    // Despite its name it offers 1.3.0, a higher version than the 1.2.0 that is newest in
    // releases.xml.
    at("/old.xml", feed(fixture("old.xml")));
    at("/empty", feed(QByteArray()));
    at("/missing", feed("<html>not here</html>", 404));
    // The body is a good feed on purpose: the status has to decide, not what could be read from
    // the body.
    at("/server-error", feed(fixture("releases.xml"), 500));
    // The version is complete before the document breaks off, so a reader that kept partial
    // results would announce 9.9.
    at("/malformed", feed("<releases><release version=\"9.9\"><description><p>broken"));
    // Well formed and with a release inside, but under the wrong root element.
    at("/not-a-feed", feed("<html><body><release version=\"9.9\"/></body></html>"));
    at("/redirect-inside", LocalHttpServer::redirect(QStringLiteral("/releases.xml")));
    // The target lies in a range reserved for documentation, so no real host is involved even if
    // the redirect were followed.
    at("/redirect-outside", LocalHttpServer::redirect(QStringLiteral("http://203.0.113.7/releases.xml")));
    // Stays below 1 MiB, a size that downloads must still accept, so the long text gets as far as
    // the window.
    at("/huge-version", feed("<releases><release version=\"2." + QByteArray(900000, '9')
                             + "\"><description><p>Faster.</p></description></release></releases>"));
    // 13 characters repeated 70000 times make 910000, again small enough to be received.
    at("/huge-notes", feed("<releases><release version=\"2.0\"><description><p>"
                           + QByteArray("so much more ").repeated(70000) + "</p></description></release></releases>"));
    LocalHttpServer::Response bomb = feed(packedFeedBomb());
    // Tells the client that the body is packed. Without this header the bytes would arrive as they
    // are and nothing would be inflated.
    bomb.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    at("/gzip-bomb", bomb);
    // Header lines that do not end: as fast as they are taken, up to 8 MiB or 1 GiB, or a short
    // one every 50 ms.
    LocalHttpServer::Response endlessHeaders;
    endlessHeaders.headerFlood = 8 << 20;
    at("/endless-headers", endlessHeaders);
    LocalHttpServer::Response headerFlood;
    headerFlood.headerFlood = qint64(1) << 30;
    at("/header-flood", headerFlood);
    LocalHttpServer::Response headerDrip;
    headerDrip.headerDripEveryMs = 50;
    at("/header-drip", headerDrip);
    // The headers, then one byte every 50 ms for ever (or nothing at all).
    LocalHttpServer::Response silent = feed("<");
    // One byte is sent and a million are announced, so the client goes on waiting for the other
    // 999999.
    silent.announcedLength = 1000000;
    at("/silent", silent);
    // Keeps the announced length of the silent answer. At one byte every 50 ms the body would take
    // almost 14 hours, so the client has to end it.
    LocalHttpServer::Response trickle = silent;
    trickle.stream = " ";
    trickle.streamEveryMs = 50;
    at("/trickle", trickle);
    // The length in the headers gives the size away before the body has been read.
    LocalHttpServer::Response declared = endlessFeed();
    declared.announcedLength = 64 << 20;
    at("/huge-declared", declared);
    // Without a length the client can find out only by counting what it has received.
    LocalHttpServer::Response undeclared = endlessFeed();
    undeclared.announceLength = false;
    at("/huge-undeclared", undeclared);
}
} // namespace

// Update checks against a real feed served from this machine: which addresses may be fetched,
// what the feed's answers come to, and what the user sees.
class TestUpdateChecks : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Tests that block the program's thread bring a server of their own, run on its own thread,
    // instead of using this one.
    LocalHttpServer m_server;
    // Shared by the downloads here. The test that maps host names makes a separate one, so that
    // its mapping does not carry over.
    std::shared_ptr<CurlMulti> m_network = std::make_shared<CurlMulti>();
    NetworkClientFactory m_linked; // the downloads, linked in place of the network module
    // Collects the https pages the program asks to open, so that no browser starts.
    QList<QUrl> m_opened;

    // Fetches one address and blocks, with the event loop running, until it ends. After 15 seconds
    // without an end it returns a default Result, which the caller's comparisons then judge.
    FeedDownload::Result download(const QUrl &url)
    {
        // There is no separate start call: constructing the object begins the fetch. The spy is
        // attached before the event loop next runs.
        FeedDownload fetch(m_network, url);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        if (!finished.wait(15000))
            return {};
        return finished.first().first().value<FeedDownload::Result>();
    }

    // Joins the text as it is, so the path needs its leading slash to match an address that was
    // served.
    QUrl feedUrl(const QString &path) const { return QUrl(m_server.baseUrl().toString() + path); }

    // A loopback address passes the address rule, so a failure here comes from the connection and
    // not from a refusal.
    static QUrl closedPort()
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/releases.xml").arg(LocalHttpServer::closedPort()));
    }

public Q_SLOTS:
    // Called by name through the meta-object system, so it has to stay a slot with this name and a
    // single QUrl parameter.
    void openUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase()
    {
        // The result travels as a signal argument, and QSignalSpy can keep such a value only if
        // its type is registered.
        qRegisterMetaType<FeedDownload::Result>();
        // Hands over a pointer to a member, so the factory stays valid for as long as the tests
        // run.
        NetworkModule::setFactory(&m_linked);
        qRegisterMetaType<UpdateVerdict>();
        // Settings written by the checker tests go to the temporary home and not to that of the
        // user running them.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("LANGUAGE", "en");
        L::setLanguage(AppLanguage::en);
        // Port 0 would mean that the server is not listening. This has to hold before the next
        // line, which builds its addresses from the server's base URL.
        QVERIFY(m_server.port() != 0);
        serveFeeds(m_server);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    }

    // QDesktopServices keeps a pointer to the handler object, so it has to be withdrawn before
    // this object is destroyed.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // One test ends with the interface in German, while others compare English texts, so the
    // language is reset before every row.
    void init() { L::setLanguage(AppLanguage::en); }

    // The rows show two ways in: https to any named host, and plain http if the host is this
    // machine.
    void addressRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://wrenhollow.org/releases.xml" << true;
        // QUrl lowers the case of the scheme while parsing, so the spelling makes no difference.
        QTest::newRow("HTTPS upper case") << "HTTPS://wrenhollow.org/releases.xml" << true;
        QTest::newRow("plain http elsewhere") << "http://wrenhollow.org/releases.xml" << false;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8080/feed" << true;
        QTest::newRow("http loopback 127/8") << "http://127.4.5.6/feed" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080/feed" << true;
        QTest::newRow("http localhost") << "http://localhost/feed" << true;
        // Being close by is not enough for plain http; a private network is still a network.
        QTest::newRow("http private network") << "http://192.168.1.2/feed" << false;
        // Starts with the digits of a loopback address but is a DNS name under another domain, so
        // a comparison of the text's beginning would be fooled.
        QTest::newRow("http host named like loopback") << "http://127.0.0.1.example.org/feed" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://wrenhollow.org/feed" << false;
        // The right scheme does not help when there is no host to connect to.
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
        // Here https is not the issue: the target is refused for where it lies, as seen from a
        // public origin.
        QTest::newRow("public to loopback") << pub << "https://127.0.0.1/r.xml" << false;
        QTest::newRow("public to loopback, plain http") << pub << "http://127.0.0.1:8080/r.xml" << false;
        QTest::newRow("public to localhost") << pub << "http://localhost/r.xml" << false;
        QTest::newRow("public to IPv6 loopback") << pub << "https://[::1]/r.xml" << false;
        QTest::newRow("public to private 10/8") << pub << "https://10.1.2.3/r.xml" << false;
        QTest::newRow("public to private 192.168/16") << pub << "https://192.168.1.1/r.xml" << false;
        QTest::newRow("public to private 172.16/12") << pub << "https://172.20.0.1/r.xml" << false;
        QTest::newRow("public to link-local") << pub << "https://169.254.169.254/latest" << false;
        QTest::newRow("public to a .local name") << pub << "https://nas.local/r.xml" << false;
        // A name without a dot is normally resolved inside the local network, so it is treated
        // like a private address.
        QTest::newRow("public to a single-label name") << pub << "https://router/r.xml" << false;
        QTest::newRow("loopback to loopback") << "http://127.0.0.1:8080/feed" << "http://127.0.0.1:8080/r.xml" << true;
        // The same kind of target is fine when the feed itself already lives on the private
        // network, as set by whoever chose its address.
        QTest::newRow("private to private") << "https://192.168.1.2/feed" << "https://192.168.1.3/r.xml" << true;
        // Both ends are public, but the target fails the plain address rule.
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
        // With no origin there was no redirect, so the address was configured directly and may be
        // this machine.
        QTest::newRow("first request to loopback") << "" << "127.0.0.1" << true;
        QTest::newRow("public to public") << pub << "93.184.216.34" << true;
        QTest::newRow("public to loopback") << pub << "127.0.0.1" << false;
        QTest::newRow("public to private 10/8") << pub << "10.0.0.5" << false;
        QTest::newRow("public to link-local") << pub << "169.254.169.254" << false;
        // This shared range lies outside the three classic private blocks and needs a check of its
        // own.
        QTest::newRow("public to carrier-grade NAT") << pub << "100.64.0.1" << false;
        QTest::newRow("public to public IPv6") << pub << "2606:2800:220:1::1" << true;
        QTest::newRow("public to IPv6 loopback") << pub << "::1" << false;
        QTest::newRow("public to IPv6 link-local") << pub << "fe80::1" << false;
        QTest::newRow("public to IPv6 unique local") << pub << "fd12:3456::1" << false;
        // An IPv4 address wrapped in IPv6 has to be judged by the address inside, or it would pass
        // as an ordinary IPv6 one.
        QTest::newRow("public to a private IPv4 in IPv6") << pub << "::ffff:192.168.1.1" << false;
        QTest::newRow("private to private") << "https://192.168.1.2/feed" << "192.168.1.3" << true;
        QTest::newRow("loopback to loopback") << "http://127.0.0.1:8080/feed" << "127.0.0.1" << true;
    }
    void connectedAddressRule()
    {
        QFETCH(QString, from);
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        // Large enough and suitably aligned for either family. It starts zeroed, so the fields not
        // set below have a defined value.
        sockaddr_storage storage{};
        const QByteArray text = address.toLatin1();
        // A colon occurs in the IPv6 texts but not in the IPv4 ones, so it settles which family to
        // build.
        if (address.contains(QLatin1Char(':'))) {
            auto *v6 = reinterpret_cast<sockaddr_in6 *>(&storage);
            v6->sin6_family = AF_INET6;
            // inet_pton() returns 1 only for well-formed text, so a mistyped row fails here
            // instead of testing an all-zero address.
            QCOMPARE(inet_pton(AF_INET6, text.constData(), &v6->sin6_addr), 1);
        } else {
            auto *v4 = reinterpret_cast<sockaddr_in *>(&storage);
            v4->sin_family = AF_INET;
            QCOMPARE(inet_pton(AF_INET, text.constData(), &v4->sin_addr), 1);
        }
        // An empty text gives an empty QUrl, which stands for the first request.
        QCOMPARE(FeedDownload::mayConnect(QUrl(from), reinterpret_cast<const sockaddr *>(&storage)), allowed);
    }

    // A public name that redirects to another public name which DNS answers with this machine's
    // address: the rule on the address connected to refuses the second request.
    void aRedirectToANameLeadingHereIsRefused_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<int>("ending");
        QTest::newRow("with the address rule") << true << int(LimitedGet::Ending::refused);
        // The control row: the same redirect reaches the feed once the rule is left out, which
        // shows that the refusal above is the rule's doing.
        QTest::newRow("without it") << false << int(LimitedGet::Ending::received);
    }
    void aRedirectToANameLeadingHereIsRefused()
    {
        QFETCH(bool, guarded);
        QFETCH(int, ending);
        // Requests go straight to the server here, not through a proxy of the desktop's.
        for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
        const QByteArray port = QByteArray::number(m_server.port());
        const QString second = QStringLiteral("http://second.example:%1/releases.xml").arg(port);
        m_server.serve(QStringLiteral("http://first.example:%1/redirect-named").arg(port), LocalHttpServer::redirect(second));
        m_server.serve(second, feed(fixture("releases.xml")));
        // A network of its own, because the name mapping below is set on the whole object and
        // would affect other downloads.
        auto network = std::make_shared<CurlMulti>();
        // Entries have curl's form of host, port and address. They lead both names to loopback
        // without asking DNS.
        network->setResolve({"first.example:" + port + ":127.0.0.1", "second.example:" + port + ":127.0.0.1"});
        LimitedGet::Limits limits;
        limits.maxBytes = FeedDownload::defaultMaxBytes;
        // Accepts every redirect by name, so that the address rule alone is tested. The program's
        // own redirect rule would already stop at plain http to a public name.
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
        // Outcome and verdict are separate columns because they differ: a broken document is
        // received in full and yet unreadable, while an error status makes the feed count as
        // unreachable.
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
        // A refused redirect is reported to the user just like a server that does not answer.
        QTest::newRow("redirect to plain http elsewhere") << "/redirect-outside" << int(O::notAllowed) << int(V::unreachable) << "";
        // Too large counts as unreadable, not unreachable, since the server did respond.
        QTest::newRow("declared huge") << "/huge-declared" << int(O::tooLarge) << int(V::unreadable) << "";
        QTest::newRow("endless body") << "/huge-undeclared" << int(O::tooLarge) << int(V::unreadable) << "";
    }
    void answers()
    {
        QFETCH(QString, path);
        QFETCH(int, outcome);
        QFETCH(int, verdict);
        QFETCH(QString, version);
        const FeedDownload::Result result = download(feedUrl(path));
        QCOMPARE(int(result.outcome), outcome);
        // Holds for the oversized rows too: what was collected up to the cut must not exceed the
        // cap either.
        QVERIFY(result.body.size() <= FeedDownload::defaultMaxBytes);
        const UpdateVerdict found = UpdateVerdict::from(result, QStringLiteral("1.0.0"));
        QCOMPARE(int(found.kind), verdict);
        // Without a newer release the verdict carries an empty version, so failed rows check that
        // nothing leaked out of a broken feed.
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
        // Bytes 50 ms apart keep resetting an idle time of 1000 ms, so only the deadline at 1500
        // ms can end this row.
        QTest::newRow("a byte every 50 ms") << "/trickle" << 1000 << 1500 << int(O::unreachable);
        // The other way round: the idle time of 500 ms has to act long before the deadline of a
        // minute.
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
        FeedDownload fetch(m_network, feedUrl(path), FeedDownload::defaultMaxBytes, idleMs, deadlineMs);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        // Half the deadline of the silent row, so that row fails if its idle time does not work,
        // instead of being rescued by the deadline.
        QVERIFY(finished.wait(30000));
        QCOMPARE(int(finished.first().first().value<FeedDownload::Result>().outcome), outcome);
    }

    // Valid feeds of a few hundred KB up to the cap, from a server that closes the connection
    // once it has answered, are read to their end every time.
    void validLargeFeedsAreReadToTheEnd_data()
    {
        QTest::addColumn<qint64>("size");
        // The last size is 1048576 bytes, which must still be accepted whole.
        for (const qint64 size : {250 * 1024, 400 * 1024, 700 * 1024, 1024 * 1024})
            QTest::addRow("%lld KB", size / 1024) << size;
    }
    void validLargeFeedsAreReadToTheEnd()
    {
        QFETCH(qint64, size);
        // On a thread of its own, it answers at once and closes, as many HTTP/1.1 servers do.
        LocalHttpServer server;
        const QUrl url(server.baseUrl().toString() + QStringLiteral("/valid"));
        server.serve(url.toString(), feed(validFeedOf(size)));
        // The answer is registered before the thread starts, so the server already knows it when
        // it begins to run.
        server.runOnOwnThread();
        // The wait grows from 0 to 35 ms over the eight rounds, so the blocked stretch below falls
        // on a different point of the transfer each time.
        for (int round = 0; round < 8; ++round) {
            FeedDownload fetch(m_network, url, FeedDownload::defaultMaxBytes, 5000, 60000);
            QSignalSpy finished(&fetch, &FeedDownload::finished);
            // The program's thread busy while the answer comes and the server closes.
            QTest::qWait(round * 5);
            // Blocks without running the event loop, unlike the wait before it, so whatever the
            // network delivers meanwhile has to be kept.
            QThread::msleep(100);
            // Looks at the count instead of using the spy's wait(), because the signal may have
            // come during the short wait above and wait() would then look for a second one.
            QVERIFY2(QTest::qWaitFor([&] { return finished.size() == 1; }, 6000),
                     qPrintable(QStringLiteral("round %1 did not end").arg(round)));
            const FeedDownload::Result result = finished.first().first().value<FeedDownload::Result>();
            QVERIFY2(result.outcome == FeedDownload::Outcome::received, qPrintable(QStringLiteral("round %1: outcome %2").arg(round).arg(int(result.outcome))));
            // The exact size matters here: a lost tail would still leave a plausible outcome but
            // fewer bytes.
            QCOMPARE(result.body.size(), size);
        }
    }

    // A feed that unpacks into 512 MB is never unpacked beyond the cap: it ends at once, as
    // unreadable, instead of after half a minute of inflating.
    void gzipBombIsNotUnpacked()
    {
        // The packed form has to fit under the cap, otherwise the download would be cut for its
        // transferred size and unpacking would never be tested.
        QVERIFY(packedFeedBomb().size() < FeedDownload::defaultMaxBytes);
        QElapsedTimer clock;
        clock.start();
        const FeedDownload::Result result = download(feedUrl(QStringLiteral("/gzip-bomb")));
        // The time is logged but not checked, so a slow machine does not fail the test.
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
        // Two minutes is longer than the test waits, so the cap on the headers' size has to end
        // this row.
        QTest::newRow("lines as fast as taken") << "/header-flood" << 120000;
        QTest::newRow("8 MiB of lines, a short deadline") << "/endless-headers" << 1500;
        // A short line every 50 ms adds up to very little, so the size cap plays no part and the
        // headers' deadline must act.
        QTest::newRow("a line every 50 ms") << "/header-drip" << 1500;
    }
    void endlessHeaders()
    {
        QFETCH(QString, path);
        QFETCH(int, headersDeadlineMs);
        // The counter belongs to the shared server and goes on from row to row, so only the growth
        // since this point counts.
        const qint64 before = m_server.headerFloodSent();
        const auto sent = [&] { return m_server.headerFloodSent() - before; };
        // Idle time and overall deadline are both 120 seconds, twice as long as the wait below, so
        // neither can be what ends the download.
        FeedDownload fetch(m_network, feedUrl(path), FeedDownload::defaultMaxBytes, 120000, 120000);
        // Set before the event loop runs again, while the download has not yet made progress on
        // this thread.
        fetch.setHeadersDeadline(headersDeadlineMs);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(finished.wait(60000));
        qInfo("endless headers: %lld ms, %lld KB sent", clock.elapsed(), sent() >> 10);
        // Endless headers count as unreachable; tooLarge is the outcome for bodies.
        QCOMPARE(int(finished.first().first().value<FeedDownload::Result>().outcome), int(FeedDownload::Outcome::unreachable));
        QTest::qWait(200); // a client that keeps reading would show it here
        const qint64 sentInAll = sent();
        // The counter includes bytes that merely sit in socket buffers, so the bound is generous,
        // yet far below the 1 GiB the flood could send.
        QVERIFY2(sentInAll < (16 << 20), qPrintable(QString::number(sentInAll)));
    }

    void cappedDownloadStopsReading()
    {
        // Taken before the download because the shared server has already sent bytes to earlier
        // tests.
        const qint64 before = m_server.bytesTaken();
        QCOMPARE(download(feedUrl(QStringLiteral("/huge-undeclared"))).outcome, FeedDownload::Outcome::tooLarge);
        // A fixed time on purpose: it checks that the server is not read on afterwards.
        QTest::qWait(200);
        // The connection was dropped soon after the cap, not read to the server's end.
        const qint64 taken = m_server.bytesTaken() - before;
        // A quarter of the 64 MiB the server would send: enough room for what the buffers hold,
        // too little for a client that reads on.
        QVERIFY2(taken < (16 << 20), qPrintable(QString::number(taken)));
    }

    // A busy moment of the program's thread while an endless body streams in: the network
    // thread reads ahead only a little, so the body waits on the sender instead of in memory.
    void endlessBodyWaitsWhileTheProgramIsBusy()
    {
        // On a thread of its own, so that it keeps sending while this thread is busy; the body
        // starts only when released, so all of it comes while this thread does something else.
        LocalHttpServer flood;
        const QUrl url(flood.baseUrl().toString() + QStringLiteral("/releases.xml"));
        LocalHttpServer::Response endless = endlessFeed();
        // With an announced length the download could end on the headers alone, and no body would
        // stream at all.
        endless.announceLength = false;
        endless.held = true;
        flood.serve(url.toString(), endless);
        flood.runOnOwnThread();
        FeedDownload fetch(m_network, url);
        QSignalSpy finished(&fetch, &FeedDownload::finished);
        // The request has to be in before the body is released, so that the busy stretch below
        // really coincides with the stream.
        QTRY_COMPARE_WITH_TIMEOUT(flood.requestCount(), 1, 15000);
        flood.release();
        // Busy on purpose: nothing here reads the reply meanwhile.
        QThread::msleep(600);
        // Read before the event loop runs again, so it shows what was taken without this thread's
        // help. Later the download resumes and the figure would mean something else.
        const qint64 takenWhileBusy = flood.bytesTaken();
        // Counts signals instead of waiting for a new one, so it does not matter when exactly the
        // first arrives.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 15000);
        QCOMPARE(int(finished.first().first().value<FeedDownload::Result>().outcome), int(FeedDownload::Outcome::tooLarge));
        QVERIFY2(takenWhileBusy < (16 << 20), qPrintable(QString::number(takenWhileBusy)));
    }

    // A check given up while its answer trickles in (its parent deleted) stops there: the
    // server sees the connection closed, and the check never reports.
    void aDeletedCheckNeverReports()
    {
        std::unique_ptr<WebClient> client = m_linked.createClient();
        // Has no other job than to own the check, so that deleting it gives the check up.
        auto *parent = new QObject;
        bool reported = false;
        const int requestsBefore = m_server.requestCount();
        client->getFeed(feedUrl(QStringLiteral("/trickle")), FeedLimits(), parent,
                        [&reported](const FeedResult &) { reported = true; });
        // Without this wait the parent could be gone before the connection exists, and the server
        // would have no dropped connection to count.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount(), requestsBefore + 1, 15000);
        // Earlier tests have cut connections as well, so the count is taken right before the
        // deletion.
        const int abortedBefore = m_server.abortedByClient();
        delete parent;
        QTRY_COMPARE_WITH_TIMEOUT(m_server.abortedByClient(), abortedBefore + 1, 15000);
        client.reset();
        // Gives a callback that might still be queued the chance to run before the flag is
        // checked.
        QTest::qWait(100);
        QVERIFY(!reported);
    }

    void unreachableFeed()
    {
        // Covers two ways of getting nothing: here the address is allowed and nobody listens,
        // while below the address itself is turned down.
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
        // As numbers 1.10.0 is above 1.2.0, although it sorts below it as text, so no update must
        // be offered.
        QTest::newRow("newer running") << "1.10.0" << int(UpdateVerdict::Kind::upToDate);
    }
    void upToDateWhenNotNewer()
    {
        QFETCH(QString, running);
        QFETCH(int, verdict);
        const FeedDownload::Result result = download(feedUrl(QStringLiteral("/releases.xml")));
        QCOMPARE(int(UpdateVerdict::from(result, running).kind), verdict);
    }

    void feedNotes()
    {
        // Opened here and not through fixture(), so that a missing file fails at once under its
        // own name.
        QFile file(QStringLiteral(WH_FIXTURES "/updates/releases.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto releases = ReleaseFeed::parse(file.readAll());
        QVERIFY(releases);
        // With three releases in the list, newest() has a real choice to make.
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
        // A proper feed without any release is refused instead of giving an empty list, so a
        // parsed result has a first element.
        QTest::newRow("no release") << QByteArray("<releases/>") << -1 << "";
        QTest::newRow("other root") << QByteArray("<feed><release version=\"2\"/></feed>") << -1 << "";
        // The release is already complete when the stray tag comes, yet the whole document is
        // refused.
        QTest::newRow("trailing garbage") << QByteArray("<releases><release version=\"2\"/></releases><x>") << -1 << "";
        QTest::newRow("not xml") << QByteArray("{\"version\": \"2\"}") << -1 << "";
        // Just the page address is dropped; the release itself still counts.
        QTest::newRow("javascript page dropped")
            << QByteArray("<releases><release version=\"2\"><url>javascript:alert(1)</url></release></releases>") << 1 << "";
        QTest::newRow("file page dropped")
            << QByteArray("<releases><release version=\"2\"><url>file:///etc/passwd</url></release></releases>") << 1 << "";
        // Plain http is fine for a page that the browser opens, although the feed itself may not
        // be fetched that way from a public host.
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
        // Taking the first element needs a non-empty list, which holds because refused documents
        // never get here.
        if (parsed)
            QCOMPARE(parsed->first().url.toString(), url);
    }

    void externalEntitiesAreNotRead()
    {
        const auto parsed = ReleaseFeed::parse(
            "<!DOCTYPE releases [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
            "<releases><release version=\"2\"><description><p>a&x;b</p></description></release></releases>");
        // Either result is fine: the document may be refused, or it may be read without the file's
        // text. The word looked for is the account name found in that file on Unix systems.
        QVERIFY(!parsed || !parsed->first().notes.contains(QStringLiteral("root")));
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.2.0" << "1.2.0" << 0;
        // Compared as text, 1.9 would win, because the character 9 sorts after 1.
        QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
        QTest::newRow("leading zeros") << "1.02" << "1.2" << 0;
        QTest::newRow("longer is newer") << "1.2.1" << "1.2" << 1;
        // A tilde sorts before even the end of the text, so a release candidate comes before its
        // release. Debian package versions follow the same order.
        QTest::newRow("tilde before release") << "1.0~rc1" << "1.0" << -1;
        QTest::newRow("tildes compare") << "1.0~rc2" << "1.0~rc1" << 1;
        QTest::newRow("number beats letters") << "1.0.1" << "1.0.beta" << 1;
        QTest::newRow("letters") << "1.0b" << "1.0a" << 1;
        QTest::newRow("separators do not count") << "1-2" << "1.2" << 0;
        // The long part has 21 digits, more than a 64-bit integer holds, so converting it to a
        // number would overflow.
        QTest::newRow("huge numbers") << "1.123456789012345678901" << "1.99" << 1;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(ReleaseFeed::compareVersions(a, b), order);
        // The swapped call must give the exact opposite, which catches a rule that is applied to
        // one side only.
        QCOMPARE(ReleaseFeed::compareVersions(b, a), -order);
    }

    void schedule_data()
    {
        QTest::addColumn<qint64>("last");   // -1: never
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("seconds");
        // Without an earlier check the full interval is waited out; nothing is fetched right after
        // the first start.
        QTest::newRow("never checked") << qint64(-1) << qint64(1000000) << qint64(86400);
        // 3600 of the 86400 seconds have passed, so 82800 remain.
        QTest::newRow("checked an hour ago") << qint64(1000000 - 3600) << qint64(1000000) << qint64(86400 - 3600);
        // The check was due 113600 seconds ago. Instead of a negative wait the start grace is
        // returned.
        QTest::newRow("overdue waits for the start to settle") << qint64(1000000 - 200000) << qint64(1000000)
                                                                << UpdateChecker::startGrace;
        // The last check lies 1000000 seconds in the future. Simply adding the interval would wait
        // 1086400 seconds, so one plain interval is used instead.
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
        // Each value is the opposite of what start() has to leave behind or far from it, so the
        // checks below cannot pass by accident.
        Preferences::set(PreferenceKeys::updateAutomaticChecks, false);
        Preferences::set(PreferenceKeys::updateAutomaticInstall, true);
        Preferences::set(PreferenceKeys::updateCheckInterval, 60);
        // With no last check stored, start() sees a first start.
        Preferences::remove(PreferenceKeys::updateLastCheck);
        UpdateChecker checker(feedUrl(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        checker.start();
        QCOMPARE(Preferences::stored(PreferenceKeys::updateAutomaticChecks), std::optional<bool>(true));
        QCOMPARE(Preferences::stored(PreferenceKeys::updateAutomaticInstall), std::optional<bool>(false));
        QCOMPARE(Preferences::stored(PreferenceKeys::updateCheckInterval), std::optional<qint64>(86400));
        // A first start reaches out to nobody: it counts as a check and waits a day.
        QVERIFY(Preferences::stored(PreferenceKeys::updateLastCheck).has_value());
        QVERIFY(checker.isScheduled());
        // A day is 86400000 ms; the bound of 86000000 leaves 400 seconds for the time that passes
        // inside the test.
        QVERIFY(checker.scheduledInMs() > 86000 * 1000);
    }

    void userCheckShowsTheNewerVersion()
    {
        UpdateChecker checker(feedUrl(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        // The window is there as soon as this returns, with the text for a running check, before
        // the event loop has brought any answer.
        checker.checkNow();
        UpdateWindow *window = checker.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->heading()->text(), WindowTexts::checkingForUpdates());
        QVERIFY(checked.wait(10000));
        QCOMPARE(window->heading()->text(), QStringLiteral("A new version of Wrenhollow is available"));
        QCOMPARE(window->message()->text(), QStringLiteral("Wrenhollow 1.2.0 is available. You have 1.0.0."));
        // Plain text keeps a label from interpreting markup that might come with the feed.
        QCOMPARE(window->heading()->textFormat(), Qt::PlainText);
        QVERIFY(window->notes()->isVisible());
        // The escaped tags of the fixture must appear as characters and not turn into bold text.
        QVERIFY(window->notes()->toPlainText().contains(QStringLiteral("<b>after</b>")));
        QVERIFY(window->openReleasePageButton()->isVisible());
        m_opened.clear();
        QTest::mouseClick(window->openReleasePageButton(), Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://wrenhollow.org/releases/1.2.0"))});
        // The window speaks the interface language, also after a change.
        L::setLanguage(AppLanguage::de);
        // No second check runs here: the window has to translate the result it already shows.
        QCOMPARE(window->heading()->text(), QStringLiteral("Eine neue Version von Wrenhollow ist verfügbar"));
        QCOMPARE(window->windowTitle(), L::checkForUpdates());
        QCOMPARE(window->openReleasePageButton()->text(), QStringLiteral("Versionsseite öffnen"));
        QTest::qWait(10);
    }

    // A program without its network module cannot reach the feed, and says so at once.
    void userCheckWithoutTheNetworkModule()
    {
        NetworkModule::setFactory(nullptr); // nothing of the kind lies beside the test program
        // Runs on every way out, also when a QVERIFY returns early. Otherwise the tests that
        // follow would be left without a network.
        const auto restore = qScopeGuard([this] { NetworkModule::setFactory(&m_linked); });
        UpdateChecker checker(feedUrl(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        QVERIFY(checked.wait(10000));
        // A missing module is reported through the same signal and verdict as a server out of
        // reach, so the window needs no case of its own.
        QCOMPARE(checked.first().first().value<UpdateVerdict>().kind, UpdateVerdict::Kind::unreachable);
        QCOMPARE(checker.window()->heading()->text(), QStringLiteral("Couldn't check for updates"));
    }

    void userCheckResults_data()
    {
        QTest::addColumn<QString>("path");   // empty: nothing listens
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("message");
        // The running version is 1.3.0, the same as the one release in this feed.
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
        // An empty path selects a port where nothing listens; the others go to the shared server.
        UpdateChecker checker(path.isEmpty() ? closedPort() : feedUrl(path), QStringLiteral("1.3.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        QVERIFY(checked.wait(10000));
        UpdateWindow *window = checker.window();
        QCOMPARE(window->heading()->text(), heading);
        QCOMPARE(window->message()->text(), message);
        // Notes and release page belong to a newer version, so neither may show for these results.
        QVERIFY(!window->notes()->isVisible());
        QVERIFY(!window->openReleasePageButton()->isVisible());

        // Sized to what it says, and centred on its screen like the other windows.
        const QImage picture = window->grab().toImage();
        // The row's name becomes the file name, with spaces turned into dashes, as in
        // update-window-up-to-date.png.
        QVERIFY(picture.save(QDir::temp().filePath(QStringLiteral("update-window-%1.png")
                                                       .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')))));
        QLayout *layout = window->layout();
        // Wrapped labels need more height the narrower the window is, so the layout is asked for
        // the height at the actual width where it supports that.
        const int fitting = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                        : layout->totalSizeHint().height();
        // Two pixels of slack, so that the window may not carry an empty strip below its content.
        QVERIFY2(window->height() <= fitting + 2,
                 qPrintable(QStringLiteral("%1 high for %2 of content").arg(window->height()).arg(fitting)));
        QVERIFY2(window->width() <= 560, qPrintable(QString::number(window->width())));
        const QRect screen = window->screen()->availableGeometry();
        const QPoint offset = window->frameGeometry().center() - screen.center();
        // Across and down together the centre may be off by 4 pixels, which leaves room for
        // rounding when sizes are halved.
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
        // Of the 65 characters one is the ellipsis. The 7 are the whole of the short notes,
        // "Faster.", which must not suffer from the long version.
        QTest::newRow("a version of 900 000 characters") << "/huge-version" << 65 << 7;
        // Here the version is the 3 characters of 2.0, and the notes are cut to 16001 characters.
        QTest::newRow("notes of 910 000 characters") << "/huge-notes" << 3 << 16001;
        // The 5 characters are 1.2.0, shown uncut; -1 leaves the length of the notes unchecked.
        QTest::newRow("an ordinary feed") << "/releases.xml" << 5 << -1;
    }
    void shownTextIsCapped()
    {
        QFETCH(QString, path);
        QFETCH(int, versionShown);
        QFETCH(int, notesShown);
        UpdateChecker checker(feedUrl(path), QStringLiteral("1.0.0"));
        QSignalSpy checked(&checker, &UpdateChecker::checked);
        checker.checkNow();
        QVERIFY(checked.wait(15000));
        UpdateWindow *window = checker.window();
        const QString message = window->message()->text();
        // The same message with an empty version gives the length of the fixed words, so the
        // difference below is the part taken by the version.
        const QString frame = WindowTexts::updateAvailableMessage(QString(), QStringLiteral("1.0.0"));
        QCOMPARE(message.size() - frame.size(), versionShown);
        if (notesShown >= 0)
            QCOMPARE(window->notes()->toPlainText().size(), notesShown);
        // Applies to the cut version alone, since an ordinary one is far shorter than 60
        // characters.
        if (versionShown > 60)
            QVERIFY(message.contains(QChar(0x2026)));
    }

    void backgroundCheckSpeaksOnlyOfNewerVersions()
    {
        UpdateChecker quiet(feedUrl(QStringLiteral("/old.xml")), QStringLiteral("1.3.0"));
        QSignalSpy quietChecked(&quiet, &UpdateChecker::checked);
        quiet.checkInBackground();
        QVERIFY(quietChecked.wait(10000));
        // No window may have been created at all, which is more than its being hidden.
        QVERIFY(!quiet.window());

        // A background check that fails stays silent too, whereas the same failure is shown when
        // the user asked.
        UpdateChecker failing(closedPort(), QStringLiteral("1.3.0"));
        QSignalSpy failingChecked(&failing, &UpdateChecker::checked);
        failing.checkInBackground();
        QVERIFY(failingChecked.wait(10000));
        QVERIFY(!failing.window());

        UpdateChecker finding(feedUrl(QStringLiteral("/releases.xml")), QStringLiteral("1.0.0"));
        QSignalSpy found(&finding, &UpdateChecker::checked);
        finding.checkInBackground();
        QVERIFY(found.wait(10000));
        // Here the check opens the window by itself, with the same message as a check the user
        // starts.
        QVERIFY(finding.window() && finding.window()->isVisible());
        QCOMPARE(finding.window()->message()->text(), QStringLiteral("Wrenhollow 1.2.0 is available. You have 1.0.0."));
    }
};

// The tests create widgets, for which QTEST_MAIN sets up a QApplication. The moc output follows
// because the class is defined in this source file.
QTEST_MAIN(TestUpdateChecks)
#include "tst_update_checks.moc"
