/*
 * Plays the panel's side against TrayHostWatch and checks what the watch reports. The first test
 * exports a fake watcher on a private bus from one connection while the watch listens on another;
 * the second takes the tray selection through an X connection of its own. News passes through the
 * bus daemon or the X server, so the tests poll after each change, for up to ten seconds, instead
 * of checking at once. The bus is started once for the whole run.
 */
#include "common/PrivateSessionBus.h"
#include "platform/session/TrayHostWatch.h"
#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbSelection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>


namespace {
// A StatusNotifierWatcher standing in for a panel's, whose host can come and go.
class FakeWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
public:
    // Changing this field sends nothing over the bus, so a test sets it first and then emits the
    // matching signal; a reader that asks for the property on the signal then sees the new value.
    bool host = true;
    bool hostRegistered() const { return host; }
Q_SIGNALS:
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();
};

} // namespace

// Finding out whether the desktop shows tray icons, as it happens: a StatusNotifierWatcher
// with a host appearing and leaving on a private session bus, and an XEmbed tray taking and
// dropping its selection on the X display.
class TestTrayHostWatch : public QObject
{
    Q_OBJECT
private:
    PrivateSessionBus m_bus;
    QString m_address;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_bus.start());
        m_address = m_bus.address();
    }

    void cleanupTestCase()
    {
        // Qt keeps connections made by connectToBus() under their names until they are
        // disconnected, so both are dropped before the bus stops.
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        QDBusConnection::disconnectFromBus(QStringLiteral("panel"));
        m_bus.stop();
    }

    void statusNotifierWatcherComesAndGoes()
    {
        QDBusConnection program = QDBusConnection::connectToBus(m_address, QStringLiteral("program"));
        QVERIFY(program.isConnected());
        // With no X connection, only the D-Bus side can make a tray host available.
        TrayHostWatch watch(program, nullptr);
        QVERIFY(!watch.available());
        // Created after the first check, so it counts only the changes made from here on.
        QSignalSpy changes(&watch, &TrayHostWatch::availableChanged);

        QDBusConnection panel = QDBusConnection::connectToBus(m_address, QStringLiteral("panel"));
        FakeWatcher watcher;
        // The object is exported before the service name is taken: whoever sees the name appear
        // can query the object straight away.
        QVERIFY(panel.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                     QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSignals));
        QVERIFY(panel.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QTRY_VERIFY_WITH_TIMEOUT(watch.available(), 10000);
        QVERIFY(watch.statusNotifierHost());

        // The panel's host leaves while its watcher stays.
        watcher.host = false;
        Q_EMIT watcher.StatusNotifierHostUnregistered();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.available(), 10000);
        watcher.host = true;
        Q_EMIT watcher.StatusNotifierHostRegistered();
        QTRY_VERIFY_WITH_TIMEOUT(watch.available(), 10000);

        // The whole panel goes.
        QVERIFY(panel.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        QTRY_VERIFY_WITH_TIMEOUT(!watch.available(), 10000);
        // One signal for each turn: the panel arrives (true), its host leaves (false), the host
        // returns (true), the service goes (false). A repeated signal without a change would break
        // the count.
        QCOMPARE(changes.count(), 4);
        QCOMPARE(changes.last().first().toBool(), false);
        panel.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }

    void xembedTrayComesAndGoes()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        std::unique_ptr<XcbConnection> program = XcbConnection::open();
        QVERIFY(program);
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(c));
        // The selection's name ends in the screen number: screen 0 gives _NET_SYSTEM_TRAY_S0.
        const xcb_atom_t selection =
            internAtom(c, qPrintable(QStringLiteral("_NET_SYSTEM_TRAY_S%1").arg(program->screenNumber())));
        // A tray already running would make the watch available from the start, and claiming the
        // selection would take it from that tray.
        if (selectionHasOwner(c, selection)) {
            xcb_disconnect(c);
            QSKIP("a tray already runs on this display");
        }

        // No connection named "none" was opened, so this one is not connected and only the X side
        // is tested.
        TrayHostWatch watch(QDBusConnection(QStringLiteral("none")), program.get());
        QVERIFY(!watch.available());

        // A tray takes the selection and announces itself, as the XEmbed tray rules ask.
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t tray = xcb_generate_id(c);
        // The window is never mapped; it exists to own the selection.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        QVERIFY(claimSelection(c, tray, selection));
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = internAtom(c, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = tray;
        // With this mask the server passes the event to the clients that selected structure events
        // on the root window.
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&manager));
        xcb_flush(c);
        QTRY_VERIFY_WITH_TIMEOUT(watch.xembedTray(), 10000);
        QVERIFY(watch.available());

        // The tray ends: its window goes, and with it the selection.
        xcb_destroy_window(c, tray);
        // Requests wait in xcb's buffer; without the flush the server might not see the window
        // destroyed before the wait below runs out.
        xcb_flush(c);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.available(), 10000);
        xcb_disconnect(c);
    }
};

QTEST_GUILESS_MAIN(TestTrayHostWatch)
#include "tst_e2e_tray_host_watch.moc"
