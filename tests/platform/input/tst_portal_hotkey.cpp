#include "common/PrivateSessionBus.h"
#include "platform/input/PortalHotkey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace {
// One entry of the shortcut list as it travels over D-Bus: a structure of a string and a map of
// properties. The two operators below must write and read the fields in the same order, because
// the order makes up the wire signature.
struct Shortcut
{
    QString id;
    QVariantMap properties;
};
}
Q_DECLARE_METATYPE(Shortcut)

QDBusArgument &operator<<(QDBusArgument &argument, const Shortcut &s)
{
    argument.beginStructure();
    argument << s.id << s.properties;
    argument.endStructure();
    return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, Shortcut &s)
{
    argument.beginStructure();
    argument >> s.id >> s.properties;
    argument.endStructure();
    return argument;
}

// The desktop's GlobalShortcuts portal, which does not run here: it answers the calls as the
// portal documents them (a request object whose Response signal carries the result) and
// records what it was asked.
class FakeShortcutsPortal : public QDBusVirtualObject
{
public:
    explicit FakeShortcutsPortal(QDBusConnection connection) : m_bus(connection) {}

    // The result code sent for the next BindShortcuts: 0 means bound, anything else refused. Tests
    // set it before they call bind.
    uint bindResponse = 0;
    QList<Shortcut> bound;
    // Session paths in the order they were made; the last one is the current session.
    QStringList sessions;
    QStringList closed;

    // Sends the signal for any pair of session and id, known or not, so that tests can also check
    // which ones are ignored.
    void activate(const QString &session, const QString &id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                         QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << QVariantMap();
        m_bus.send(signal);
    }

    // Nothing is described to introspection; calls still reach handleMessage.
    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        const QString member = message.member();
        // Any property asked for is answered with 1, without a look at its name.
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == QLatin1String("Get")) {
            m_bus.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
            return true;
        }
        if (member == QLatin1String("Close")) {
            // Close names its target by the object path it is called on, so the path is what gets
            // recorded.
            closed << message.path();
            m_bus.send(message.createReply());
            return true;
        }
        // Turns the caller's unique bus name into a path element: ":1.42" loses the colon and
        // becomes "1_42".
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        if (member == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().at(0));
            // The path is built from the caller's name and its own token, so the caller can work
            // it out beforehand and listen for the Response before it makes the call.
            const QString request = requestPath(sender, options.value(QStringLiteral("handle_token")).toString());
            const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                                        .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
            sessions << session;
            // The reply goes out before the Response signal, so the caller has the request path
            // before the result arrives.
            m_bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            respond(request, 0, {{QStringLiteral("session_handle"), session}});
            return true;
        }
        if (member == QLatin1String("BindShortcuts")) {
            const QList<QVariant> args = message.arguments();
            // Argument 1 is the list of shortcuts and argument 3 the options. The list is recorded
            // even when the answer will be a refusal.
            bound = qdbus_cast<QList<Shortcut>>(args.at(1));
            const QVariantMap options = qdbus_cast<QVariantMap>(args.at(3));
            const QString request = requestPath(sender, options.value(QStringLiteral("handle_token")).toString());
            m_bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            QVariantMap results;
            // A refused request gets an empty result map, without a list of shortcuts.
            if (bindResponse == 0)
                results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
            respond(request, bindResponse, results);
            return true;
        }
        // False tells Qt that the call was not handled, and Qt then answers with an error, so the
        // caller is not left waiting.
        return false;
    }

private:
    static QString requestPath(const QString &sender, const QString &token)
    {
        return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    }
    void respond(const QString &request, uint response, const QVariantMap &results)
    {
        // The signal is sent from the request's own path, which is how the caller tells the
        // answers to different requests apart.
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
};

class TestPortalHotkey : public QObject
{
    Q_OBJECT
private:
    PrivateSessionBus m_bus;
    std::unique_ptr<FakeShortcutsPortal> m_portal;

    // Looks up the connection opened in initTestCase by its name, so it is usable only after that
    // has run and until cleanupTestCase closes it.
    QDBusConnection portalBus() const { return QDBusConnection(QStringLiteral("portal")); }

    void offerPortal()
    {
        m_portal = std::make_unique<FakeShortcutsPortal>(portalBus());
        // SubPath hands over calls to everything below this path as well; without it, Close on a
        // session's path would not reach the fake.
        QVERIFY(portalBus().registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), m_portal.get(),
                                                  QDBusConnection::SubPath));
        // The name is claimed after the object is in place, so a caller that finds the service
        // also finds something that answers.
        QVERIFY(portalBus().registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both the structure and its list must be known to QtDBus before they can be sent or read
        // back with qdbus_cast.
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        QVERIFY(m_bus.start());
        // Must be set before the first use of sessionBus(), because Qt opens that shared
        // connection once and keeps it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        // The portal gets a connection of its own, so it has another bus name than the code under
        // test and the two talk through the bus daemon.
        QVERIFY(QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("portal")).isConnected());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_bus.stop();
    }

    void withoutPortalTheShortcutIsUnavailable()
    {
        PortalHotkey hotkey;
        QSignalSpy status(&hotkey, &PortalHotkey::statusChanged);
        QCOMPARE(hotkey.bind({0x7a, false, false, true}), HotkeyStatus::unavailable);
        // The unavailable status is also signalled once, besides being returned by bind.
        QTRY_COMPARE(status.count(), 1);
        QCOMPARE(status.first().first().value<HotkeyStatus>(), HotkeyStatus::unavailable);
        // An empty chord means no shortcut is wanted, which is off and not unavailable.
        QCOMPARE(hotkey.bind({}), HotkeyStatus::off);
    }

    void boundByThePortal()
    {
        offerPortal();
        PortalHotkey hotkey;
        QSignalSpy status(&hotkey, &PortalHotkey::statusChanged);
        QSignalSpy activated(&hotkey, &PortalHotkey::activated);
        // Not working until the desktop says so.
        QCOMPARE(hotkey.bind({0x7a, false, true, true}), HotkeyStatus::unavailable);
        QTRY_COMPARE(status.count(), 1);
        QCOMPARE(status.first().first().value<HotkeyStatus>(), HotkeyStatus::active);
        QCOMPARE(m_portal->bound.size(), 1);
        QCOMPARE(m_portal->bound.first().id, PortalHotkey::shortcutId);
        QCOMPARE(m_portal->bound.first().properties.value(QStringLiteral("preferred_trigger")).toString(),
                 QStringLiteral("CTRL+ALT+z"));
        QVERIFY(!m_portal->bound.first().properties.value(QStringLiteral("description")).toString().isEmpty());

        const QString session = m_portal->sessions.last();
        m_portal->activate(session, PortalHotkey::shortcutId);
        QTRY_COMPARE(activated.count(), 1);
        // First the right session with a foreign id, then a foreign session with the right id:
        // both have to match.
        m_portal->activate(session, QStringLiteral("something-else"));
        m_portal->activate(QStringLiteral("/org/freedesktop/portal/desktop/session/x/other"), PortalHotkey::shortcutId);
        // A fixed time on purpose: it checks that the other activations do nothing.
        QTest::qWait(200);
        QCOMPARE(activated.count(), 1);

        // Another choice: the old session is closed and a new one bound.
        QCOMPARE(hotkey.bind({0x20, false, true, true}), HotkeyStatus::unavailable);
        // Waiting for the second status means the new session is bound, so the Close of the first
        // one has been recorded by then.
        QTRY_COMPARE(status.count(), 2);
        QCOMPARE(m_portal->closed, QStringList{session});
        QCOMPARE(m_portal->bound.first().properties.value(QStringLiteral("preferred_trigger")).toString(),
                 QStringLiteral("CTRL+ALT+space"));
        m_portal->activate(session, PortalHotkey::shortcutId); // the old session is gone
        // A fixed time on purpose: it checks that the old session does nothing.
        QTest::qWait(200);
        QCOMPARE(activated.count(), 1);

        QCOMPARE(hotkey.bind({}), HotkeyStatus::off);
        // One Close from the change of shortcut and one from switching off. It is awaited because
        // off is returned without waiting for the portal.
        QTRY_COMPARE(m_portal->closed.size(), 2);
    }

    void refusedByThePortal()
    {
        // When this function is run alone, no earlier test has registered the portal.
        if (!m_portal)
            offerPortal();
        m_portal->bindResponse = 1; // the user cancelled the desktop's dialog
        PortalHotkey hotkey;
        QSignalSpy status(&hotkey, &PortalHotkey::statusChanged);
        QCOMPARE(hotkey.bind({0x7a, false, false, true}), HotkeyStatus::unavailable);
        QTRY_COMPARE(status.count(), 1);
        // After a refusal the signalled status is the same as the one bind returned, so the
        // signal's count is what shows that the portal has answered.
        QCOMPARE(status.first().first().value<HotkeyStatus>(), HotkeyStatus::unavailable);
        // The portal object outlives this function, so later binds should be accepted again.
        m_portal->bindResponse = 0;
    }
};

QTEST_GUILESS_MAIN(TestPortalHotkey)
#include "tst_portal_hotkey.moc"
