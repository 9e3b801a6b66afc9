#include "common/LocalHttpServer.h"
#include "support/ProgramUnderTest.h"

#include "launcher/favicons/FaviconSources.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
const QColor kCachedIconColour(255, 0, 255);
const QString kModuleName = QStringLiteral("wrenhollow-network");

// Pixels of the shown launcher that are the cached icon's colour.
int cachedIconPixels()
{
    const QRect panel = ProgramUnderTest::visiblePanel();
    if (panel.isEmpty())
        return 0;
    const QImage shot = ProgramUnderTest::screenshot().copy(panel);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.red() > 230 && c.green() < 40 && c.blue() > 230;
        }
    return count;
}

bool containsFile(const QStringList &files, const QString &name)
{
    return std::any_of(files.cbegin(), files.cend(), [&](const QString &file) { return file.contains(name); });
}
} // namespace

// The network module in the whole program. Starting loads no network library, and neither do
// site icons already in the disk cache; the first download opens the module beside the
// program, and its requests go out through the desktop's proxy. A program whose module is
// missing or broken says so, downloads nothing and goes on working.
class TestEndToEndNetworkModule : public QObject
{
    Q_OBJECT
private:
    // A program whose lists hold links to `hosts`, with its requests going to `proxy`.
    static void prepare(ProgramUnderTest &program, const QStringList &hosts, const LocalHttpServer &proxy)
    {
        QVERIFY(program.writeLinks(hosts));
        program.setProxy(proxy.baseUrl().toString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
    }

    void cachedIconsNeedNoNetwork()
    {
        ProgramUnderTest program;
        LocalHttpServer proxy;
        proxy.setFallback(LocalHttpServer::refusal());
        prepare(program, {QStringLiteral("cached.example")}, proxy);
        // An icon of one plain colour, kept from an earlier run.
        const QString favicons = program.home(QStringLiteral("cache/Wrenhollow/favicons"));
        QVERIFY(QDir().mkpath(favicons));
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(kCachedIconColour);
        QVERIFY(icon.save(favicons + QLatin1Char('/') + FaviconSources::fileNameFor(QStringLiteral("cached.example")), "PNG"));
        QVERIFY(program.start());
        QStringList mapped = ProgramUnderTest::mappedFiles(program.processId());
        QVERIFY(!mapped.isEmpty());
        QVERIFY2(!containsFile(mapped, QStringLiteral("libQt6Network")), qPrintable(mapped.join(QLatin1Char('\n'))));

        QVERIFY(program.showLauncher());
        QTRY_VERIFY_WITH_TIMEOUT(cachedIconPixels() > 100, ProgramUnderTest::eventTimeoutMs);
        mapped = ProgramUnderTest::mappedFiles(program.processId());
        QVERIFY(!containsFile(mapped, kModuleName));
        QVERIFY(!containsFile(mapped, QStringLiteral("libQt6Network")));
        QCOMPARE(proxy.requestLines(), QStringList());
    }

    void firstDownloadOpensTheModule()
    {
        ProgramUnderTest program;
        LocalHttpServer proxy;
        proxy.setFallback(LocalHttpServer::refusal());
        prepare(program, {QStringLiteral("fetched.example")}, proxy);
        QVERIFY(program.start());
        QVERIFY(program.showLauncher());
        // The site's own icon, then the favicon service; both refused, so the link keeps its globe.
        const QStringList asked{QStringLiteral("CONNECT fetched.example:443 HTTP/1.1"),
                                QStringLiteral("CONNECT www.google.com:443 HTTP/1.1")};
        QTRY_COMPARE_WITH_TIMEOUT(proxy.requestLines(), asked, ProgramUnderTest::eventTimeoutMs);
        const QString module = QFileInfo(QFileInfo(QStringLiteral(WH_BINARY)).absolutePath() + QStringLiteral("/wrenhollow-network.so"))
                                   .canonicalFilePath();
        QVERIFY(!module.isEmpty());
        const QStringList mapped = ProgramUnderTest::mappedFiles(program.processId());
        QVERIFY2(mapped.contains(module), qPrintable(mapped.join(QLatin1Char('\n'))));
        QVERIFY(program.isRunning());
        QCOMPARE(program.runAgain(), 0);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
    }

    void withoutAUsableModuleItGoesOn_data()
    {
        QTest::addColumn<QString>("besideProgram"); // what lies where the module should be
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << QString() << QStringLiteral("The network module is missing");
        QTest::newRow("not a library") << QStringLiteral("text") << QStringLiteral("could not be loaded");
        QTest::newRow("another plugin") << QStringLiteral("plugin") << QStringLiteral("not the module this program needs");
    }
    void withoutAUsableModuleItGoesOn()
    {
        QFETCH(QString, besideProgram);
        QFETCH(QString, said);
        // A copy of the program in a folder of its own, where it finds no module of ours.
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("bin/wrenhollow"));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("bin"))));
        QVERIFY(QFile::copy(QStringLiteral(WH_BINARY), copy));
        const QString module = folder.filePath(QStringLiteral("bin/wrenhollow-network.so"));
        if (besideProgram == QLatin1String("text"))
            QVERIFY(ProgramUnderTest::writeFile(module, "not a module\n"));
        else if (besideProgram == QLatin1String("plugin"))
            QVERIFY(QFile::copy(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqico.so"), module));

        ProgramUnderTest program;
        LocalHttpServer proxy;
        proxy.setFallback(LocalHttpServer::refusal());
        prepare(program, {QStringLiteral("fetched.example")}, proxy);
        program.setProgram(copy);
        QVERIFY(program.start());
        // The launcher's link asks for its icon while the launcher shows.
        QCOMPARE(program.runAgain(), 0);
        const QStringList warning = program.traceUntil(QStringLiteral("update checks and site icon downloads are off."));
        QVERIFY(!warning.isEmpty());
        QVERIFY2(warning.last().contains(said), qPrintable(warning.last()));
        // Still working: the launcher hides when asked, and nothing was sent.
        QCOMPARE(program.runAgain(), 0);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(program.isRunning());
        QCOMPARE(proxy.requestLines(), QStringList());
        QVERIFY(!containsFile(ProgramUnderTest::mappedFiles(program.processId()), QStringLiteral("libQt6Network")));
    }
};

QTEST_MAIN(TestEndToEndNetworkModule)
#include "tst_e2e_network_module.moc"
