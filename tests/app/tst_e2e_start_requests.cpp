#include "common/PrivateSessionBus.h"
#include "support/ProgramUnderTest.h"
#include "support/RecordingTrayWatcher.h"

#include "platform/x11/XcbRoundTrip.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
bool panelShown() { return !ProgramUnderTest::visiblePanel().isEmpty(); }

// Holds the X server for one connection of the test's own: every other client, a program
// that is starting included, waits at its first word to the server until it lets go. A first
// start held there has taken its lock and bound its request socket, and has not yet made its
// application object.
class DisplayHeld
{
public:
    DisplayHeld() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_grab_server(m_connection);
        // Answered only once the grab is in force.
        xcbRoundTrip(m_connection);
        m_held = true;
    }
    ~DisplayHeld() { xcb_disconnect(m_connection); } // lets go of the server
    DisplayHeld(const DisplayHeld &) = delete;
    DisplayHeld &operator=(const DisplayHeld &) = delete;
    bool isHeld() const { return m_held; }

private:
    xcb_connection_t *m_connection;
    bool m_held = false;
};
} // namespace

// What later starts ask while the first one is still starting: nothing is refused or lost,
// a launcher asked for shows, and neither a word nobody knows nor a start that says nothing
// holds start-up up.
class TestEndToEndStartRequests : public QObject
{
    Q_OBJECT
private:
    PrivateSessionBus m_bus;
    RecordingTrayWatcher m_watcher;

    QDBusConnection trayHost() const { return QDBusConnection(QStringLiteral("tray-host")); }

    // Starts the first instance and stops it where it opens the display, with its request
    // socket in place; `held` lets it go on.
    void launchHeld(ProgramUnderTest &program, const DisplayHeld &held)
    {
        QVERIFY(held.isHeld());
        program.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        program.setEnvironmentVariable(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        program.setEnvironmentVariable(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QVERIFY(program.launch());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(program.socketPath()), ProgramUnderTest::eventTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        QVERIFY(m_bus.start());
        QDBusConnection host = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("tray-host"));
        QVERIFY(host.isConnected());
        QVERIFY(host.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                        | QDBusConnection::ExportAllSignals));
        QVERIFY(host.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        const QRect screen = ProgramUnderTest::screenGeometry();
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                                           QString::number(screen.center().y())}));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-host"));
        m_bus.stop();
    }

    void secondStartDuringStartIsServed()
    {
        ProgramUnderTest program;
        {
            DisplayHeld held;
            launchHeld(program, held);
            if (QTest::currentTestFailed())
                return;
            // The first start cannot answer yet; the request waits for it all the same.
            QCOMPARE(program.runAgainWith({QStringLiteral("--settings")}), 0);
        }
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.windows: shown Wrenhollow — Settings")));
        QVERIFY(program.isRunning());
        QVERIFY(!panelShown());
    }

    // Asked before the event loop runs, the end still comes once start-up is over.
    void quitSentDuringStartEndsTheProgram()
    {
        ProgramUnderTest program;
        {
            DisplayHeld held;
            launchHeld(program, held);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(program.runAgainWith({QStringLiteral("--quit")}), 0);
        }
        // Waited for with the test's event loop running: its tray host answers the program meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(!program.isRunning(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(program.socketPath()));
    }

    void toggleSentDuringStartShowsTheLauncher()
    {
        ProgramUnderTest program;
        m_watcher.registered.clear();
        {
            DisplayHeld held;
            launchHeld(program, held);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(program.runAgain(), 0);
        }
        // Shown as part of start-up, not after it.
        QCOMPARE(ProgramUnderTest::showHideSteps(program.traceUntil(QStringLiteral("wrenhollow.panel: ready"))),
                 QStringList{QStringLiteral("show")});
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QVERIFY(panelShown());

        // The shortcut and the tray item came after it, and both work.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("alt+z")}));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.registered.isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QDBusMessage activate = QDBusMessage::createMethodCall(m_watcher.registered.first(), QStringLiteral("/StatusNotifierItem"),
                                                               QStringLiteral("org.kde.StatusNotifierItem"),
                                                               QStringLiteral("Activate"));
        activate << 0 << 0;
        QCOMPARE(trayHost().call(activate, QDBus::Block, 3000).type(), QDBusMessage::ReplyMessage);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QVERIFY(panelShown());
    }

    void strayConnectionsDuringStartDoNotHoldItUp()
    {
        ProgramUnderTest program;
        QLocalSocket unknown;
        QLocalSocket silent;
        {
            DisplayHeld held;
            launchHeld(program, held);
            if (QTest::currentTestFailed())
                return;
            unknown.connectToServer(program.socketPath());
            QVERIFY(unknown.waitForConnected(ProgramUnderTest::eventTimeoutMs));
            unknown.write("restart\n");
            QVERIFY(unknown.waitForBytesWritten(ProgramUnderTest::eventTimeoutMs));
            silent.connectToServer(program.socketPath());
            QVERIFY(silent.waitForConnected(ProgramUnderTest::eventTimeoutMs));
        }
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: ready")));
        QVERIFY(!panelShown());

        // The start that said nothing is still heard once it speaks, and later starts are served.
        silent.write("toggle\n");
        QVERIFY(silent.waitForBytesWritten(ProgramUnderTest::eventTimeoutMs));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QCOMPARE(program.runAgain(), 0);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(program.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestEndToEndStartRequests)
#include "tst_e2e_start_requests.moc"
