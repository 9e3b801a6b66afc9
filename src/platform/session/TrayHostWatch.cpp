#include "platform/session/TrayHostWatch.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbSelection.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <cstdlib>

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

TrayHostWatch::TrayHostWatch(const QDBusConnection &bus, XcbConnection *x11, QObject *parent)
    : QObject(parent), m_bus(bus), m_x11(x11)
{
    watchStatusNotifier();
    watchXEmbed();
}

TrayHostWatch *TrayHostWatch::shared()
{
    static QPointer<TrayHostWatch> instance;
    if (!instance)
        instance = new TrayHostWatch(QDBusConnection::sessionBus(), XcbConnection::shared(),
                                     QCoreApplication::instance());
    return instance;
}

// --- StatusNotifierWatcher on the session bus --------------------------------------------------

void TrayHostWatch::watchStatusNotifier()
{
    if (!m_bus.isConnected())
        return;
    m_serviceWatcher = new QDBusServiceWatcher(kWatcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                if (newOwner.isEmpty())
                    setStatusNotifierHost(false);
                else
                    watcherAppeared();
            });
    // A host that comes or goes behind the same watcher.
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherInterface, QStringLiteral("StatusNotifierHostRegistered"),
                  this, SLOT(watcherHostsChanged()));
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherInterface, QStringLiteral("StatusNotifierHostUnregistered"),
                  this, SLOT(watcherHostsChanged()));
    // Asking the bus itself is quick; whether a host sits behind the watcher is asked without waiting.
    if (m_bus.interface() && m_bus.interface()->isServiceRegistered(kWatcherService))
        watcherAppeared();
}

void TrayHostWatch::watcherAppeared()
{
    // A watcher counts as a host until it says otherwise.
    setStatusNotifierHost(true);
    watcherHostsChanged();
}

void TrayHostWatch::watcherHostsChanged()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get, 5000), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // A watcher that cannot tell (or has gone meanwhile) is left to the owner changes.
        if (reply.isError())
            return;
        const QVariant value = reply.value().variant();
        if (value.typeId() == QMetaType::Bool)
            setStatusNotifierHost(value.toBool());
    });
}

void TrayHostWatch::setStatusNotifierHost(bool present)
{
    update(present, m_xembedTray);
}

// --- XEmbed system tray on the X display -------------------------------------------------------

void TrayHostWatch::watchXEmbed()
{
    if (!m_x11)
        return;
    xcb_connection_t *c = m_x11->connection();
    const QByteArray tray = "_NET_SYSTEM_TRAY_S" + QByteArray::number(m_x11->screenNumber());
    m_trayAtom = internAtom(c, std::string_view(tray.constData(), size_t(tray.size())));
    m_managerAtom = internAtom(c, "MANAGER");
    if (m_trayAtom == XCB_ATOM_NONE)
        return;
    // A new tray announces itself to the root window with a MANAGER client message.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_x11->root(), XCB_CW_EVENT_MASK, &mask);
    connect(m_x11, &XcbConnection::eventReceived, this, &TrayHostWatch::handleX11Event);
    checkXEmbedOwner();
}

void TrayHostWatch::checkXEmbedOwner()
{
    xcb_connection_t *c = m_x11->connection();
    // The tray goes away with its window: be told when that window is destroyed. A tray that
    // ended before the server took that request sends no word of it, and the selection then
    // has no owner: the reply to a second look comes after the request, so it tells.
    xcb_window_t owner = selectionOwner(c, m_trayAtom);
    for (int tries = 0; owner != XCB_WINDOW_NONE && tries < 4; ++tries) {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, owner, XCB_CW_EVENT_MASK, &mask);
        const xcb_window_t now = selectionOwner(c, m_trayAtom);
        if (now == owner)
            break;
        owner = now;
    }
    m_trayOwner = owner;
    update(m_statusNotifierHost, m_trayOwner != XCB_WINDOW_NONE);
}

void TrayHostWatch::handleX11Event(const xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE) {
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (message->type == m_managerAtom && message->format == 32 && message->data.data32[1] == m_trayAtom)
            checkXEmbedOwner();
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        if (m_trayOwner != XCB_WINDOW_NONE && destroyed->window == m_trayOwner)
            checkXEmbedOwner();
    }
}

void TrayHostWatch::update(bool statusNotifierHost, bool xembedTray)
{
    const bool before = available();
    m_statusNotifierHost = statusNotifierHost;
    m_xembedTray = xembedTray;
    if (available() != before)
        Q_EMIT availableChanged(available());
}
