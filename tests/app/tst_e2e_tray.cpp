/*
 * Plays the tray host for a running program on a private session bus and takes its tray item from
 * registration to quitting. The class owns the bus, and its named connection serves the watcher
 * object through which the item announces itself; the calls to the item go out over that same
 * connection. One long test runs in stages that build on each other: the service name found first
 * addresses every later call, and each click starts from the launcher state the previous one left.
 * D-Bus replies, trace lines and the windows on screen are checked against each other.
 */
#include "common/PrivateSessionBus.h"
#include "support/ProgramUnderTest.h"
#include "support/RecordingTrayWatcher.h"

#include "platform/x11/XcbRoundTrip.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QRegularExpression>
#include <QTest>

#include <xcb/xcb.h>

namespace {
// Asked beside the trace lines, so that a step which is logged but changes nothing on screen still
// fails the test.
bool panelShown() { return !ProgramUnderTest::visiblePanel().isEmpty(); }

struct IconImage
{
    int width = 0;
    int height = 0;
    QByteArray data;
};

// One entry of a com.canonical.dbusmenu layout: (id, properties, children).
struct MenuEntry
{
    int id = 0;
    QVariantMap properties;
    QList<MenuEntry> children;
};

// Reads one entry and, by recursion, everything below it. The reads must follow the wire order:
// id, properties, then the array of children. Each child travels wrapped in a variant, so it is
// unwrapped to a QDBusArgument of its own before the recursive call; an entry without children
// ends the recursion with an empty list.
MenuEntry readMenuEntry(const QDBusArgument &argument)
{
    MenuEntry entry;
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        entry.children.append(readMenuEntry(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return entry;
}

// Unpacks an array of structures, each holding width, height and the pixel bytes. An empty array
// gives an empty list.
QList<IconImage> readIconPixmaps(const QDBusArgument &argument)
{
    QList<IconImage> result;
    argument.beginArray();
    while (!argument.atEnd()) {
        IconImage image;
        argument.beginStructure();
        argument >> image.width >> image.height >> image.data;
        argument.endStructure();
        result.append(image);
    }
    argument.endArray();
    return result;
}
}

class TestEndToEndTray : public QObject
{
    Q_OBJECT
private:
    PrivateSessionBus m_bus;
    // Empty until initTestCase has started the bus; startProgram hands it to the program.
    QString m_address;
    RecordingTrayWatcher m_watcher;

    // Looks the connection up by its name, so it is usable only between initTestCase and
    // cleanupTestCase.
    QDBusConnection bus() const { return QDBusConnection(QStringLiteral("tray-host")); }

    // Blocks for up to 3 seconds. A failure or timeout comes back as a message of another type
    // than ReplyMessage, so a caller that cares has to check the type.
    QDBusMessage callItem(const QString &service, const QString &method, const QVariantList &args)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"), method);
        call.setArguments(args);
        return bus().call(call, QDBus::Block, 3000);
    }

    // The value arrives as a variant inside the reply and is unwrapped here. An error reply gives
    // an invalid QVariant, which the callers notice as a failed conversion or an empty path.
    QVariant itemProperty(const QString &service, const QString &name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << name;
        const QDBusMessage reply = bus().call(get, QDBus::Block, 3000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    // The environment has to be complete before start(), since a running process no longer sees
    // changes to it. The bus address makes the program find this test's watcher instead of the
    // desktop's.
    bool startProgram(ProgramUnderTest &program)
    {
        program.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        // The menu's texts are checked in English.
        program.setEnvironmentVariable(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        program.setEnvironmentVariable(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return program.start();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping here skips the test functions of the whole class, before a bus is started.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        QVERIFY(m_bus.start());
        m_address = m_bus.address();
        // The connection stays open under its name after this local handle is gone, which is what
        // bus() relies on.
        QDBusConnection host = QDBusConnection::connectToBus(m_address, QStringLiteral("tray-host"));
        QVERIFY(host.isConnected());
        QVERIFY(host.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                        | QDBusConnection::ExportAllSignals));
        // The name is claimed last, so that whoever sees the service appear finds the object
        // already in place.
        QVERIFY(host.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    }

    void cleanupTestCase()
    {
        // Closes the host's side while the bus is still running.
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-host"));
        m_bus.stop();
    }

    void itemRegistersAndAnswersClicks()
    {
        ProgramUnderTest program;
        // A leftover entry would end the wait below at once, and first() would then name the wrong
        // item.
        m_watcher.registered.clear();
        QVERIFY(startProgram(program));
        // The wait runs the event loop, which the incoming registration call needs to reach
        // m_watcher in this thread.
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.registered.isEmpty(), ProgramUnderTest::eventTimeoutMs);
        const QString item = m_watcher.registered.first();

        // Its icon comes as images drawn at the sizes a host uses, among them 22 and 64.
        const QVariant pixmaps = itemProperty(item, QStringLiteral("IconPixmap"));
        QVERIFY(pixmaps.canConvert<QDBusArgument>());
        QList<int> sides;
        for (const IconImage &image : readIconPixmaps(pixmaps.value<QDBusArgument>())) {
            QCOMPARE(image.width, image.height);
            // Four bytes per pixel: an image 22 wide must carry 22 * 22 * 4 = 1936 bytes.
            QCOMPARE(image.data.size(), image.width * image.height * 4);
            sides << image.width;
        }
        QVERIFY2(sides.contains(22) && sides.contains(64), qPrintable(QString::number(sides.size())));
        // The menu goes to the host over D-Bus, which shows it on a right click.
        const QString menuPath = itemProperty(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        // Qt's and KDE's items give this path when they have no menu; an empty one means that the
        // property could not be read.
        QVERIFY(!menuPath.isEmpty() && menuPath != QStringLiteral("/NO_DBUSMENU"));

        // Left click: the launcher opens; again: it closes.
        const QRect screen = ProgramUnderTest::screenGeometry();
        ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                                   QString::number(screen.center().y())});
        QCOMPARE(callItem(item, QStringLiteral("Activate"), {0, 0}).type(), QDBusMessage::ReplyMessage);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QVERIFY(panelShown());
        callItem(item, QStringLiteral("Activate"), {0, 0});
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());

        // Right click: the host opens the menu (first telling the item, which refreshes its
        // texts); the launcher stays closed.
        callItem(item, QStringLiteral("ContextMenu"), {1700, 30});
        QDBusMessage aboutToShow = QDBusMessage::createMethodCall(item, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                                  QStringLiteral("AboutToShow"));
        aboutToShow << 0;
        QCOMPARE(bus().call(aboutToShow, QDBus::Block, 3000).type(), QDBusMessage::ReplyMessage);
        QDBusMessage getLayout = QDBusMessage::createMethodCall(item, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                                QStringLiteral("GetLayout"));
        // From the root entry 0, with -1 for all levels and an empty list for all properties. The
        // layout is the reply's second argument, after the revision number, hence at(1) below.
        getLayout << 0 << -1 << QStringList();
        const QDBusMessage layout = bus().call(getLayout, QDBus::Block, 3000);
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        const MenuEntry menuRoot = readMenuEntry(layout.arguments().at(1).value<QDBusArgument>());
        QStringList labels;
        int quitId = -1;
        for (const MenuEntry &entry : menuRoot.children) {
            const bool separator = entry.properties.value(QStringLiteral("type")).toString() == QStringLiteral("separator");
            labels << (separator ? QStringLiteral("|") : entry.properties.value(QStringLiteral("label")).toString());
            // Overwritten on each pass, so the last entry's id remains; the comparison of the
            // labels then proves that this entry is Quit.
            quitId = entry.id;
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("About Wrenhollow"), QStringLiteral("Check for Updates"),
                                      QStringLiteral("Send Feedback"), QStringLiteral("|"), QStringLiteral("Settings"),
                                      QStringLiteral("|"), QStringLiteral("Quit")}));
        // The item hands clicks on in order: what the next left click does shows that the
        // right click did nothing.
        QVERIFY(!panelShown());
        callItem(item, QStringLiteral("Activate"), {0, 0});
        QCOMPARE(ProgramUnderTest::showHideSteps(program.traceUntil(QStringLiteral("wrenhollow.panel: shown"))),
                 (QStringList{QStringLiteral("show"), QStringLiteral("shown")}));

        // The host's own window takes the press of a click on the tray icon: that press
        // dismisses the launcher as a click outside it, and the click report that follows
        // must not open it again.
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t tray = xcb_generate_id(c);
        // The values have to stand in the order of the mask's bits: background pixel first, then
        // override-redirect. The 1 keeps a window manager from moving or framing the window, so it
        // covers x 1650 to 1749 and y 0 to 59, with the press at 1700, 30 in its middle.
        const uint32_t values[] = {root->white_pixel, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, root->root, 1650, 0, 100, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, tray);
        // xcb buffers requests and xdotool uses a connection of its own, so the window must have
        // reached the server before the press.
        xcbRoundTrip(c);
        ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QStringLiteral("1700"), QStringLiteral("30")});
        ProgramUnderTest::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden"))); // a slow click: the fade is over
        ProgramUnderTest::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        callItem(item, QStringLiteral("Activate"), {1700, 30});
        // Comparing the whole list shows that no other line, such as a renewed show, came before
        // the ignored click.
        QCOMPARE(program.traceUntil(QStringLiteral("wrenhollow.panel: tray click ignored (its press closed the launcher)")),
                 QStringList{QStringLiteral("wrenhollow.panel: tray click ignored (its press closed the launcher)")});
        QVERIFY(!panelShown());
        xcb_disconnect(c);
        // The next click on the icon is the user's own and opens it.
        callItem(item, QStringLiteral("Activate"), {1700, 30});
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        callItem(item, QStringLiteral("Activate"), {0, 0});
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));

        // Quit from the menu ends the program.
        QDBusMessage clicked = QDBusMessage::createMethodCall(item, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                              QStringLiteral("Event"));
        // The types matter as much as the values: the data must go out as a variant and the
        // timestamp as unsigned, which a plain 0 would not be.
        clicked << quitId << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << uint(0);
        bus().call(clicked, QDBus::Block, 3000);
        // The reply to the click goes unchecked; the exit and its code are the proof.
        QVERIFY(program.waitForExit());
        QCOMPARE(program.exitCode(), 0);
    }
};

// The test itself needs no GUI application object, as it reaches the display through xcb and
// xdotool.
QTEST_GUILESS_MAIN(TestEndToEndTray)
#include "tst_e2e_tray.moc"
