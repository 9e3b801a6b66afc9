#include "common/LocalHttpServer.h"
#include "common/PrivateSessionBus.h"
#include "common/SettledPicture.h"
#include "support/ProgramUnderTest.h"
#include "support/RecordingTrayWatcher.h"
#include "support/ScreenReadback.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <memory>

#undef signals
#include <gio/gdesktopappinfo.h>

namespace {
const QString kId = QStringLiteral("org.wrenhollow.Wrenhollow");

QString prefix(const QString &relative)
{
    return QStringLiteral(WH_TEST_PREFIX "/") + relative;
}

QString networkModule()
{
    return prefix(QStringLiteral(WH_LIBDIR "/wrenhollow/wrenhollow-network.so"));
}

QString desktopFile()
{
    return prefix(QStringLiteral("share/applications/") + kId + QStringLiteral(".desktop"));
}

// Runs a command to its end; its exit code, or -1. Its output goes to `output`.
int runTool(const QString &program, const QStringList &args, QString *output = nullptr,
            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
} // namespace

// The program installed as a user would (cmake --install into a prefix) and used through its
// desktop entry: started by it, its actions (Settings, Show in menu bar, Quit) reaching the
// running program or starting it, the settings window's note on a desktop without a tray, and
// "Open at login", which the installed program offers.
class TestEndToEndInstalled : public QObject
{
    Q_OBJECT
private:
    PrivateSessionBus m_bus;
    QString m_address;
    // Each test's private home; the program started in it is ended after the test, whatever
    // became of it (it is the desktop's child, not ours, and holds our output open).
    std::unique_ptr<ProgramUnderTest> m_home;

    // The environment a desktop session would hand the program: the private home, the
    // prefix on the search paths, the private session bus.
    QProcessEnvironment sessionEnvironment(const ProgramUnderTest &home) const
    {
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("PATH"), prefix(QStringLiteral("bin:")) + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), prefix(QStringLiteral("share:/usr/share")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Started through the desktop entry, the program outlives the launcher whose standard
        // error it was given: no trace, or a line would end it with SIGPIPE.
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        return env;
    }

    // Runs one of the entry's actions the way a taskbar does, through GIO.
    static bool launchAction(const QProcessEnvironment &env, const char *action)
    {
        GDesktopAppInfo *info = g_desktop_app_info_new_from_filename(qPrintable(desktopFile()));
        if (!info)
            return false;
        GAppLaunchContext *context = g_app_launch_context_new();
        for (const QString &key : env.keys())
            g_app_launch_context_setenv(context, qPrintable(key), qPrintable(env.value(key)));
        g_desktop_app_info_launch_action(info, action, context);
        g_object_unref(context);
        g_object_unref(info);
        return true;
    }

    // The running program's process id, from the lock it holds; 0 while none runs.
    static qint64 runningProgram(const ProgramUnderTest &home)
    {
        QFile lock(home.home(QStringLiteral("runtime/wrenhollow.lock")));
        if (!lock.open(QIODevice::ReadOnly))
            return 0;
        const qint64 pid = lock.readLine().trimmed().toLongLong();
        const QFileInfo process(QStringLiteral("/proc/%1/exe").arg(pid));
        return pid > 0 && process.exists() ? pid : 0;
    }

    static bool listening(const ProgramUnderTest &home)
    {
        return QFileInfo::exists(home.home(QStringLiteral("runtime/wrenhollow.socket")));
    }

    static QRect settingsWindow()
    {
        const QStringList ids = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--name"), QStringLiteral("Settings$")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (ids.isEmpty())
            return {};
        const QString geometry = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                       {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ids.first()});
        QRect rect;
        for (const QString &line : geometry.split(QLatin1Char('\n'))) {
            const int value = line.section(QLatin1Char('='), 1).toInt();
            if (line.startsWith(QLatin1String("X=")))
                rect.moveLeft(value);
            else if (line.startsWith(QLatin1String("Y=")))
                rect.moveTop(value);
            else if (line.startsWith(QLatin1String("WIDTH=")))
                rect.setWidth(value);
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                rect.setHeight(value);
        }
        return rect;
    }

    // Ends the running program through the Quit action and waits until it has gone.
    void quitThroughTheEntry(const ProgramUnderTest &home)
    {
        const qint64 pid = runningProgram(home);
        QVERIFY(pid > 0);
        QVERIFY(launchAction(sessionEnvironment(home), "quit"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1/exe").arg(pid)), 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        QDir(QStringLiteral(WH_TEST_PREFIX)).removeRecursively();
        // GIO takes an entry whose program it cannot find on this process's path as broken.
        qputenv("PATH", prefix(QStringLiteral("bin:")).toUtf8() + qgetenv("PATH"));
        QString output;
        QCOMPARE(runTool(QStringLiteral(WH_CMAKE), {QStringLiteral("--install"), QStringLiteral(WH_BUILD_DIR),
                                                    QStringLiteral("--prefix"), QStringLiteral(WH_TEST_PREFIX)},
                         &output), 0);
        // The program built for this prefix, in place of the one built for the configured one
        // (removed first: an install copies nothing over a file of the same second).
        QVERIFY(QFile::remove(prefix(QStringLiteral("bin/wrenhollow"))));
        QCOMPARE(runTool(QStringLiteral(WH_CMAKE), {QStringLiteral("--install"), QStringLiteral(WH_BUILD_DIR),
                                                    QStringLiteral("--prefix"), QStringLiteral(WH_TEST_PREFIX),
                                                    QStringLiteral("--component"), QStringLiteral("test-prefix")},
                         &output), 0);

        QVERIFY(m_bus.start());
        m_address = m_bus.address();
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
        m_bus.stop();
    }

    void init()
    {
        m_home = std::make_unique<ProgramUnderTest>();
    }

    void cleanup()
    {
        if (const qint64 pid = runningProgram(*m_home)) {
            ::kill(pid_t(pid), SIGKILL);
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1/exe").arg(pid)), 10000);
        }
        m_home.reset();
    }

    void installsWhatTheDesktopNeeds()
    {
        for (const QString &file : {prefix(QStringLiteral("bin/wrenhollow")), networkModule(), desktopFile(),
                                    prefix(QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml")),
                                    prefix(QStringLiteral("share/icons/hicolor/scalable/apps/") + kId + QStringLiteral(".svg")),
                                    prefix(QStringLiteral("share/icons/hicolor/48x48/apps/") + kId + QStringLiteral(".png")),
                                    prefix(QStringLiteral("share/icons/hicolor/256x256/apps/") + kId + QStringLiteral(".png"))})
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        QVERIFY(QFileInfo(prefix(QStringLiteral("bin/wrenhollow"))).isExecutable());
        QCOMPARE(QImage(prefix(QStringLiteral("share/icons/hicolor/48x48/apps/") + kId + QStringLiteral(".png"))).size(),
                 QSize(48, 48));
        QString output;
        QVERIFY2(runTool(QStringLiteral("desktop-file-validate"), {desktopFile()}, &output) == 0, qPrintable(output));
        QVERIFY2(runTool(QStringLiteral("appstreamcli"),
                         {QStringLiteral("validate"), QStringLiteral("--no-net"),
                          prefix(QStringLiteral("share/metainfo/") + kId + QStringLiteral(".metainfo.xml"))},
                         &output) == 0,
                 qPrintable(output));
    }

    void startedByItsEntryAndEndedByQuit()
    {
        ProgramUnderTest &home = *m_home;
        const QProcessEnvironment env = sessionEnvironment(home);
        QString output;
        QVERIFY2(runTool(QStringLiteral("gio"), {QStringLiteral("launch"), desktopFile()}, &output, env) == 0,
                 qPrintable(output));
        QTRY_VERIFY_WITH_TIMEOUT(listening(home), 20000);
        const qint64 pid = runningProgram(home);
        QVERIFY(pid > 0);
        // The program that runs is the installed one.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath(),
                 QFileInfo(prefix(QStringLiteral("bin/wrenhollow"))).canonicalFilePath());
        quitThroughTheEntry(home);
    }

    // The installed program finds its network module where it was installed, relative to itself.
    void downloadsThroughItsInstalledModule()
    {
        ProgramUnderTest &home = *m_home;
        LocalHttpServer proxy;
        proxy.setFallback(LocalHttpServer::refusal());
        QVERIFY(home.writeLinks({QStringLiteral("fetched.example")}));
        home.setProxy(proxy.baseUrl().toString());
        const QProcessEnvironment env = sessionEnvironment(home);
        QString output;
        QVERIFY2(runTool(QStringLiteral("gio"), {QStringLiteral("launch"), desktopFile()}, &output, env) == 0,
                 qPrintable(output));
        QTRY_VERIFY_WITH_TIMEOUT(listening(home), 20000);
        // Started again, it shows the launcher, whose link asks for its site icon.
        QVERIFY2(runTool(QStringLiteral("gio"), {QStringLiteral("launch"), desktopFile()}, &output, env) == 0,
                 qPrintable(output));
        QTRY_VERIFY_WITH_TIMEOUT(proxy.requestLines().contains(QStringLiteral("CONNECT fetched.example:443 HTTP/1.1")), 20000);
        QVERIFY(ProgramUnderTest::mappedFiles(runningProgram(home)).contains(QFileInfo(networkModule()).canonicalFilePath()));
        quitThroughTheEntry(home);
    }

    void settingsActionWithoutATray()
    {
        ProgramUnderTest &home = *m_home;
        const QProcessEnvironment env = sessionEnvironment(home);
        const QString autostart = home.home(QStringLiteral("config/autostart/") + kId + QStringLiteral(".desktop"));

        // Nothing runs: the action starts the program, which opens its settings.
        QVERIFY(launchAction(env, "settings"));
        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = settingsWindow()).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(listening(home), 20000);
        settledPicture([&] { return ScreenReadback::grab(window); }); // painted, for the picture
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/screenshots/installed-settings-no-tray.png"));

        // "Open at login" is offered to the installed program. Once the window has the
        // keyboard, its focus is on the first checkbox that can change ("Hide from the
        // taskbar"); the next one is "Open at login".
        const QString windowId = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), QStringLiteral("Settings$")})
                                     .section(QLatin1Char('\n'), 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ProgramUnderTest::run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed(),
                                  windowId, 10000);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(autostart), 10000);
        QFile entry(autostart);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        QVERIFY2(text.contains("Exec=\"" + QFileInfo(prefix(QStringLiteral("bin/wrenhollow"))).canonicalFilePath().toUtf8() + "\""),
                 text.constData());
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(autostart), 10000);

        // "Show in menu bar" from the entry reaches the running program, which stores it.
        const QString settingsFile = home.home(QStringLiteral("config/Wrenhollow/Wrenhollow.conf"));
        auto stored = [&] {
            QFile file(settingsFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(launchAction(env, "toggle-tray"));
        QTRY_VERIFY_WITH_TIMEOUT(stored().contains("showInMenuBar=false"), 10000);
        QVERIFY(launchAction(env, "toggle-tray"));
        QTRY_VERIFY_WITH_TIMEOUT(stored().contains("showInMenuBar=true"), 10000);

        quitThroughTheEntry(home);

        // With a panel that shows tray icons, the note is not there: the same window is lower.
        QDBusConnection panel = QDBusConnection::connectToBus(m_address, QStringLiteral("panel"));
        RecordingTrayWatcher watcher;
        QVERIFY(panel.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                     QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(panel.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QString output;
        QVERIFY2(runTool(QStringLiteral("gio"), {QStringLiteral("launch"), desktopFile()}, &output, env) == 0,
                 qPrintable(output));
        QTRY_VERIFY_WITH_TIMEOUT(listening(home), 20000);
        QVERIFY(launchAction(env, "settings"));
        QRect withTray;
        QTRY_VERIFY_WITH_TIMEOUT(!(withTray = settingsWindow()).isEmpty(), 20000);
        QVERIFY2(withTray.height() + 40 < window.height(),
                 qPrintable(QStringLiteral("%1 with a tray, %2 without").arg(withTray.height()).arg(window.height())));
        quitThroughTheEntry(home);
        panel.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
};

QTEST_MAIN(TestEndToEndInstalled)
#include "tst_e2e_installed.moc"
