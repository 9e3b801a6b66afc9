/*
 * Compares plain strings and URLs with tables of expected ones to pin down how a link becomes a
 * host and how that host becomes a list of icon addresses and a file name. The host is the shared
 * key: hostOf normalizes it, isInternalHost classes it, and candidates and fileNameFor build on
 * it, so a change in its spelling shows in the later results too. Endpoints, either filled in by
 * hand or read from the preferences, decide where the candidates point. Each test with a _data
 * partner runs once per row of that table.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "launcher/favicons/FaviconSources.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

// Which host a link's icon belongs to, which hosts stay away from the favicon service, the
// cache's file names and the addresses asked, in order.
class TestFaviconSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so it is done by the time
    // serviceHostPreference writes and removes a stored preference.
    void initTestCase() { RingFixture::isolateUserFolders(); }

    void hostOfLinks_data()
    {
        // An empty expected host means the link has no site to ask; candidates turns such a host
        // into an empty list.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::newRow("no scheme gets https") << "example.com/docs" << "example.com";
        QTest::newRow("white space and letter case") << "  https://Docs.Example.COM/a?b#c \n" << "docs.example.com";
        QTest::newRow("trailing dot") << "https://example.com./" << "example.com";
        QTest::newRow("port and user") << "http://me@example.com:8080/x" << "example.com";
        // The scheme need not be a web one: an ftp link names a host and so gets an icon, while
        // file and mailto links give none.
        QTest::newRow("other scheme") << "ftp://files.example.org/pub" << "files.example.org";
        // The host loses its brackets as well as the port. Building an address from it has to put
        // the brackets back, which candidatesInOrder checks with the same "::1".
        QTest::newRow("IPv6 literal") << "http://[::1]:8080/" << "::1";
        QTest::newRow("numeric IPv4 form") << "http://2130706433/" << "127.0.0.1";
        QTest::newRow("international name") << "https://bücher.de" << "xn--bcher-kva.de";
        QTest::newRow("mailto") << "mailto:someone@example.com" << "";
        QTest::newRow("MAILTO upper case") << "MAILTO:someone@example.com" << "";
        QTest::newRow("local file") << "file:///home/me/page.html" << "";
        QTest::newRow("empty") << "   " << "";
        QTest::newRow("space in host") << "https://exa mple.com" << "";
        QTest::newRow("no host") << "https:///path" << "";
    }
    void hostOfLinks()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(FaviconSources::hostOf(address), host);
    }

    void internalHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("internal");
        QTest::newRow("single label") << "printer" << true;
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("IPv6") << "fe80::1" << true;
        // This literal is outside the link-local range of the row above and still counts as
        // internal. The brackets are accepted here although hostOf strips them.
        QTest::newRow("IPv6 in brackets") << "[2001:db8::1]" << true;
        QTest::newRow(".local") << "nas.local" << true;
        QTest::newRow(".lan") << "router.lan" << true;
        QTest::newRow(".internal") << "wiki.internal" << true;
        QTest::newRow(".intranet") << "hr.intranet" << true;
        QTest::newRow(".corp") << "mail.corp" << true;
        QTest::newRow(".home") << "tv.home" << true;
        QTest::newRow(".home.arpa") << "nas.home.arpa" << true;
        QTest::newRow(".localhost") << "app.localhost" << true;
        // The hosts here do not pass through hostOf first, so isInternalHost itself has to cope
        // with upper case and, in the next row, a trailing dot.
        QTest::newRow("upper case suffix") << "NAS.LOCAL" << true;
        QTest::newRow("trailing dot") << "nas.local." << true;
        QTest::newRow("10/8") << "10.1.2.3" << true;
        QTest::newRow("127/8") << "127.0.0.1" << true;
        // A /10 prefix fixes the top two bits of the second number, so it runs from 64 to 127; the
        // four rows from here test both ends and the neighbours 128 and 63.
        QTest::newRow("100.64/10 low") << "100.64.0.1" << true;
        QTest::newRow("100.64/10 high") << "100.127.255.1" << true;
        QTest::newRow("100.128 is public") << "100.128.0.1" << false;
        QTest::newRow("100.63 is public") << "100.63.0.1" << false;
        QTest::newRow("169.254/16") << "169.254.10.10" << true;
        // With /12 the second number runs from 16 to 31, so 172.32 is the first one outside.
        QTest::newRow("172.16/12 low") << "172.16.0.1" << true;
        QTest::newRow("172.16/12 high") << "172.31.255.255" << true;
        QTest::newRow("172.32 is public") << "172.32.0.1" << false;
        QTest::newRow("192.168/16") << "192.168.1.1" << true;
        QTest::newRow("192.169 is public") << "192.169.1.1" << false;
        QTest::newRow("public address") << "93.184.216.34" << false;
        // Five numbers are no IPv4 address, so the leading 10 must not make this internal.
        QTest::newRow("five numbers") << "10.1.2.3.4" << false;
        QTest::newRow("numbers in a name") << "10.0.0.example" << false;
        QTest::newRow("only the first two numbers count") << "10.999.999.999" << true;
        QTest::newRow("public name") << "www.example.com" << false;
        // There is no dot in this name, so the single-label rule, as for "printer", is enough to
        // make it internal.
        QTest::newRow("suffix needs its dot") << "mylocal" << true;
        QTest::newRow("local inside a name") << "local.example.com" << false;
    }
    void internalHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, internal);
        QCOMPARE(FaviconSources::isInternalHost(host), internal);
    }

    void candidatesInOrder_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("public host: site, then service")
            << "example.com"
            << QStringList{"https://example.com/favicon.ico", "https://www.google.com/s2/favicons?domain=example.com&sz=64"};
        QTest::newRow("internal host: the site only") << "nas.local" << QStringList{"https://nas.local/favicon.ico"};
        QTest::newRow("private address: the site only") << "192.168.1.20" << QStringList{"https://192.168.1.20/favicon.ico"};
        QTest::newRow("IPv6: the site only, bracketed") << "::1" << QStringList{"https://[::1]/favicon.ico"};
        QTest::newRow("no host: nothing") << "" << QStringList{};
    }
    void candidatesInOrder()
    {
        QFETCH(QString, host);
        QFETCH(QStringList, urls);
        QStringList got;
        // The encoded form is compared, so the expected strings show the addresses with their
        // escapes intact.
        for (const QUrl &url : FaviconSources::candidates(host))
            got << url.toString(QUrl::FullyEncoded);
        QCOMPARE(got, urls);
    }

    void endpointsReplaceSchemePortAndService()
    {
        FaviconSources::Endpoints endpoints;
        endpoints.siteScheme = QStringLiteral("http");
        endpoints.sitePort = 8080;
        endpoints.service = QUrl(QStringLiteral("http://icons.test:9000"));
        const QList<QUrl> urls = FaviconSources::candidates(QStringLiteral("example.com"), endpoints);
        // A failed QCOMPARE leaves the test function, so the two index accesses below are reached
        // only when both entries exist.
        QCOMPARE(urls.size(), 2);
        QCOMPARE(urls[0].toString(), QStringLiteral("http://example.com:8080/favicon.ico"));
        // The service keeps its own port 9000; sitePort applies to the site's address alone.
        QCOMPARE(urls[1].toString(), QStringLiteral("http://icons.test:9000/s2/favicons?domain=example.com&sz=64"));
    }

    // The service's host is a preference; only a plain host name is taken, over https.
    void serviceHostPreference_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<QString>("service");
        const QString fallback = QStringLiteral("https://www.google.com");
        QTest::newRow("nothing stored") << QVariant() << fallback;
        QTest::newRow("another host") << QVariant(QStringLiteral("icons.example.org")) << "https://icons.example.org";
        QTest::newRow("spaces around") << QVariant(QStringLiteral(" icons.example.org ")) << "https://icons.example.org";
        // A QVariant holding a null QString is still valid, so this row stores an empty value
        // instead of removing the key as the first row does.
        QTest::newRow("empty") << QVariant(QString()) << fallback;
        QTest::newRow("an address, not a host") << QVariant(QStringLiteral("http://icons.example.org")) << fallback;
        // A value with a port is refused as a whole, not trimmed down to its host; the same goes
        // for a path or a user.
        QTest::newRow("with a port") << QVariant(QStringLiteral("icons.example.org:80")) << fallback;
        QTest::newRow("with a path") << QVariant(QStringLiteral("icons.example.org/x")) << fallback;
        QTest::newRow("with a user") << QVariant(QStringLiteral("me@icons.example.org")) << fallback;
        QTest::newRow("not a host name") << QVariant(QStringLiteral("icons example")) << fallback;
    }
    void serviceHostPreference()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, service);
        // The rows share one stored key, so each either overwrites or removes it and none depends
        // on what the row before left behind.
        if (stored.isValid())
            Preferences::set(PreferenceKeys::faviconServiceHost, stored.toString());
        else
            Preferences::remove(PreferenceKeys::faviconServiceHost);
        const FaviconSources::Endpoints endpoints = FaviconSources::configuredEndpoints();
        QCOMPARE(endpoints.service.toString(), service);
        QCOMPARE(endpoints.siteScheme, QStringLiteral("https"));
        // value(1) gives an empty QUrl when the service entry is absent, so the comparison fails
        // cleanly instead of reading past the end.
        QCOMPARE(FaviconSources::candidates(QStringLiteral("example.com"), endpoints).value(1).host(),
                 QUrl(service).host());
    }

    void fileNamesNeverCarryTheHost()
    {
        const QString name = FaviconSources::fileNameFor(QStringLiteral("example.com"));
        // The length is fixed at 64 hex digits, so not even the length of the host shows in the
        // name.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}\\.png$")).match(name).hasMatch());
        QVERIFY(!name.contains(QStringLiteral("example")));
        // The same site however it was typed; another site elsewhere.
        QCOMPARE(FaviconSources::fileNameFor(FaviconSources::hostOf(QStringLiteral("HTTPS://Example.com./x"))), name);
        QVERIFY(FaviconSources::fileNameFor(QStringLiteral("example.org")) != name);
        // Hosts that would be awkward as file names still give a plain one.
        QVERIFY(!FaviconSources::fileNameFor(QStringLiteral("::1")).contains(QLatin1Char(':')));
    }
};

// Only strings, URLs and preferences are handled, so a core application without a display is
// enough.
QTEST_GUILESS_MAIN(TestFaviconSources)
#include "tst_favicon_sources.moc"
