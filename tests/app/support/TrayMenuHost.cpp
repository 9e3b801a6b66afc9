/*
 * Plays the desktop's tray host on a private D-Bus session: it owns the watcher service, waits for
 * the program to register its tray item, reads that item's menu and sends clicks to the entries.
 * The order is start(), serve(), the program's own start, waitForItem(), then choose(). The
 * methods share one named bus connection, and waitForItem() stores the item, menu path and entry
 * ids that choose() uses.
 */
#include "support/TrayMenuHost.h"

#include "support/ProgramUnderTest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

TrayMenuHost::TrayMenuHost() : m_connectionName(QStringLiteral("tray-menu-host")) {}

TrayMenuHost::~TrayMenuHost()
{
    // Qt keeps a named connection until it is disconnected by name, even when no QDBusConnection
    // object refers to it.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_bus.stop();
}

bool TrayMenuHost::start()
{
    if (!m_bus.start())
        return false;
    QDBusConnection host = QDBusConnection::connectToBus(m_bus.address(), m_connectionName);
    // The object is registered before the service name, so a program that sees the name finds the
    // watcher already there.
    return host.isConnected()
        && host.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                   | QDBusConnection::ExportAllSignals)
        && host.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

void TrayMenuHost::serve(ProgramUnderTest &program) const
{
    program.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
}

bool TrayMenuHost::waitForItem()
{
    // qWaitFor runs the event loop, which the program's registration call needs to reach the
    // watcher.
    if (!QTest::qWaitFor([this] { return !m_watcher.registered.isEmpty(); }, ProgramUnderTest::eventTimeoutMs))
        return false;
    m_item = m_watcher.registered.first();
    QDBusConnection host(m_connectionName);

    QDBusMessage get = QDBusMessage::createMethodCall(m_item, QStringLiteral("/StatusNotifierItem"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuReply = host.call(get, QDBus::Block, 3000);
    if (menuReply.type() != QDBusMessage::ReplyMessage || menuReply.arguments().isEmpty())
        return false;
    // Get wraps its result in a variant, so the object path is unwrapped from it.
    m_menuPath = menuReply.arguments().first().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();

    QDBusMessage getLayout = QDBusMessage::createMethodCall(m_item, m_menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                            QStringLiteral("GetLayout"));
    // Parent 0 is the menu's root and depth 1 asks for its direct children only, so entries of
    // submenus are not collected.
    getLayout << 0 << 1 << QStringList{QStringLiteral("label")};
    const QDBusMessage layout = host.call(getLayout, QDBus::Block, 3000);
    if (layout.type() != QDBusMessage::ReplyMessage || layout.arguments().size() < 2)
        return false;
    // Argument 0 is the layout's revision, argument 1 the root entry: id, properties, children. It
    // has to be const, because beginStructure() on a non-const QDBusArgument is the overload for
    // writing.
    const QDBusArgument root = layout.arguments().at(1).value<QDBusArgument>();
    root.beginStructure();
    int rootId = 0;
    QVariantMap rootProperties;
    root >> rootId >> rootProperties;
    root.beginArray();
    while (!root.atEnd()) {
        QDBusVariant child;
        root >> child;
        // Each child is a variant around a structure of the same shape as the root.
        const QDBusArgument entry = child.variant().value<QDBusArgument>();
        int id = 0;
        QVariantMap properties;
        entry.beginStructure();
        entry >> id >> properties;
        entry.endStructure();
        m_entries.insert(properties.value(QStringLiteral("label")).toString(), id);
    }
    root.endArray();
    root.endStructure();
    return true;
}

// Looks the label up among the entries waitForItem() read, so a later change of the menu is not
// seen. True means the program answered the event, not that the action has finished.
bool TrayMenuHost::choose(const QString &label)
{
    if (!m_entries.contains(label))
        return false;
    QDBusMessage clicked = QDBusMessage::createMethodCall(m_item, m_menuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                          QStringLiteral("Event"));
    clicked << m_entries.value(label) << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << uint(0);
    return QDBusConnection(m_connectionName).call(clicked, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage;
}
