#include "support/ProgramUnderTest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QRegularExpression>
#include <QTest>

#include <xcb/xcb.h>

// A StatusNotifierWatcher on a private session bus, standing in for the desktop's tray host:
// it records the items that register. Everything else is real: the program's item is asked
// for its properties and clicked through the same D-Bus calls a tray host makes.
class RecordingWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    QStringList registered;
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return registered; }
public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service) { registered.append(service); }
    void RegisterStatusNotifierHost(const QString &) {}
Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();
};

namespace {
bool panelShown() { return !ProgramUnderTest::visiblePanel().isEmpty(); }

struct IconImage
{
    int width = 0;
    int height = 0;
    QByteArray data;
};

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
    QProcess m_bus;
    QString m_address;
    RecordingWatcher m_watcher;

    QDBusConnection bus() const { return QDBusConnection(QStringLiteral("tray-host")); }

    QDBusMessage callItem(const QString &service, const QString &method, const QVariantList &args)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"), method);
        call.setArguments(args);
        return bus().call(call, QDBus::Block, 3000);
    }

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

    // Windows of the program that are mapped, other than the launcher panel (a square).
    static QStringList otherVisibleWindows(qint64 pid)
    {
        QStringList result;
        const QStringList ids = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--pid"), QString::number(pid)})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            const QString geometry = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                           {QStringLiteral("getwindowgeometry"), id});
            const auto size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
            if (size.hasMatch() && size.captured(1) != size.captured(2))
                result << id;
        }
        return result;
    }

    bool startProgram(ProgramUnderTest &home, QProcess &process)
    {
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(WH_BINARY));
        process.start();
        return process.waitForStarted(5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the X display that scripts/test provides");
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        QVERIFY(m_bus.waitForStarted(5000));
        QTRY_VERIFY(m_bus.canReadLine());
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        QDBusConnection host = QDBusConnection::connectToBus(m_address, QStringLiteral("tray-host"));
        QVERIFY(host.isConnected());
        QVERIFY(host.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                        | QDBusConnection::ExportAllSignals));
        QVERIFY(host.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-host"));
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.terminate();
            m_bus.waitForFinished(3000);
        }
    }

    void itemRegistersAndAnswersClicks()
    {
        ProgramUnderTest home;
        QProcess program;
        m_watcher.registered.clear();
        QVERIFY(startProgram(home, program));
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.registered.isEmpty(), 5000);
        const QString item = m_watcher.registered.first();

        // Its icon comes as images drawn at the sizes a host uses, among them 22 and 64.
        const QVariant pixmaps = itemProperty(item, QStringLiteral("IconPixmap"));
        QVERIFY(pixmaps.canConvert<QDBusArgument>());
        QList<int> sides;
        for (const IconImage &image : readIconPixmaps(pixmaps.value<QDBusArgument>())) {
            QCOMPARE(image.width, image.height);
            QCOMPARE(image.data.size(), image.width * image.height * 4);
            sides << image.width;
        }
        QVERIFY2(sides.contains(22) && sides.contains(64), qPrintable(QString::number(sides.size())));
        // No menu is exported: the host reports a right click, and the menu is built then.
        QCOMPARE(itemProperty(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path(),
                 QStringLiteral("/NO_DBUSMENU"));

        // Left click: the launcher opens; again: it closes.
        const QRect screen = ProgramUnderTest::screenGeometry();
        ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                                   QString::number(screen.center().y())});
        QCOMPARE(callItem(item, QStringLiteral("Activate"), {0, 0}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(), 3000);
        QTest::qWait(300);
        callItem(item, QStringLiteral("Activate"), {0, 0});
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 3000);

        // Right click: a menu of ours appears and the launcher stays closed.
        ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QStringLiteral("1700"), QStringLiteral("30")});
        callItem(item, QStringLiteral("ContextMenu"), {1700, 30});
        QTRY_VERIFY_WITH_TIMEOUT(!otherVisibleWindows(program.processId()).isEmpty(), 3000);
        QVERIFY(!panelShown());
        // Escape closes the menu; a left click toggles again.
        ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY_WITH_TIMEOUT(otherVisibleWindows(program.processId()).isEmpty(), 3000);
        callItem(item, QStringLiteral("Activate"), {0, 0});
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(), 3000);
        QTest::qWait(300);

        // The host's own window takes the press of a click on the tray icon: that press
        // dismisses the launcher as a click outside it, and the click report that follows
        // must not open it again.
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t tray = xcb_generate_id(c);
        const uint32_t values[] = {root->white_pixel, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, root->root, 1650, 0, 100, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, tray);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QStringLiteral("1700"), QStringLiteral("30")});
        ProgramUnderTest::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 3000); // a slow click: the fade is over
        ProgramUnderTest::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        callItem(item, QStringLiteral("Activate"), {1700, 30});
        QTest::qWait(600);
        QVERIFY(!panelShown());
        xcb_disconnect(c);
        // The next click on the icon is the user's own and opens it.
        callItem(item, QStringLiteral("Activate"), {1700, 30});
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(), 3000);
        QTest::qWait(300);
        callItem(item, QStringLiteral("Activate"), {0, 0});
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 3000);

        // Quit from the menu ends the program.
        callItem(item, QStringLiteral("ContextMenu"), {1700, 30});
        QTRY_VERIFY_WITH_TIMEOUT(!otherVisibleWindows(program.processId()).isEmpty(), 3000);
        ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Up")});
        ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEndToEndTray)
#include "tst_e2e_tray.moc"
