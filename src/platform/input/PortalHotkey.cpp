/*
 * Binds one global shortcut through the desktop portal as a chain of asynchronous D-Bus calls.
 * bind() asks for the interface's version, createSession() requests a session, sessionCreated()
 * stores its handle, requestBinding() asks for the shortcut, and shortcutsBound() reports the
 * result through statusChanged(). m_pendingRequest holds the path of the request whose Response is
 * awaited, and m_session the open session. closeSession() forgets both before a new bind() and on
 * destruction.
 */
#include "platform/input/PortalHotkey.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QStringList>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One entry of the portal's shortcut list. The two operators below give it the D-Bus signature
// (sa{sv}), so both must keep this field order.
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};
}

Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

PortalHotkey::PortalHotkey(QObject *parent) : QObject(parent)
{
    // The structure and its list both need registering before requestBinding() can send the list
    // inside a QVariant.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // Subscribed once for the object's whole life, not per session; shortcutActivated() checks
    // which session a signal belongs to.
    QDBusConnection::sessionBus().connect(portalService, portalPath, shortcutsInterface,
                                          QStringLiteral("Activated"), this,
                                          SLOT(shortcutActivated(QDBusMessage)));
}

PortalHotkey::~PortalHotkey()
{
    closeSession();
}

QString PortalHotkey::triggerText(const HotkeyChord &chord)
{
    QStringList parts;
    if (chord.control)
        parts << QStringLiteral("CTRL");
    if (chord.alt)
        parts << QStringLiteral("ALT");
    if (chord.shift)
        parts << QStringLiteral("SHIFT");
    // Space is named, because the range test below would turn it into a blank character. Keysyms
    // 0x21 to 0x7e equal their ASCII codes, so 0x7a gives "z"; a key outside that range adds
    // nothing and leaves only the modifiers.
    if (chord.keysym == 0x20)
        parts << QStringLiteral("space");
    else if (chord.keysym >= 0x20 && chord.keysym < 0x7f)
        parts << QString(QChar(char16_t(chord.keysym)));
    return parts.join(QLatin1Char('+'));
}

QString PortalHotkey::nextToken()
{
    return QStringLiteral("wrenhollow%1").arg(++m_tokenCounter);
}

QString PortalHotkey::requestPath(const QString &token) const
{
    // The portal names a request after the caller's unique bus name and the token we chose.
    QString sender = QDBusConnection::sessionBus().baseService().mid(1);
    // The leading colon is already cut off and the dots become underscores, since an object path
    // allows neither: ":1.42" ends up as "1_42".
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

HotkeyStatus PortalHotkey::bind(const HotkeyChord &chord)
{
    closeSession();
    m_chord = chord;
    // Raised on every call, even for an empty chord, so that a version reply still under way for
    // an earlier choice is recognised as stale.
    ++m_generation;
    if (chord.isEmpty())
        return HotkeyStatus::off;
    if (!QDBusConnection::sessionBus().isConnected())
        return HotkeyStatus::unavailable;

    // First ask whether the desktop's portal has shortcuts at all; without waiting for the
    // answer, so a slow or missing portal never holds up the program.
    QDBusMessage get = QDBusMessage::createMethodCall(portalService, portalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_generation)
            return; // another choice came meanwhile
        // Any successful reply is enough to go on; the version number itself is not looked at.
        if (watcher->isError())
            Q_EMIT statusChanged(HotkeyStatus::unavailable);
        else
            createSession();
    });
    return HotkeyStatus::unavailable;
}

void PortalHotkey::createSession()
{
    const QString token = nextToken();
    m_pendingRequest = requestPath(token);
    // Subscribed before the call is sent, so that a quick Response is not missed. This is why the
    // path is worked out from the token beforehand instead of being taken from the call's reply.
    QDBusConnection::sessionBus().connect(portalService, m_pendingRequest, requestInterface,
                                          QStringLiteral("Response"), this,
                                          SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage create = QDBusMessage::createMethodCall(portalService, portalPath,
                                                         shortcutsInterface, QStringLiteral("CreateSession"));
    create << QVariantMap{{QStringLiteral("handle_token"), token},
                          {QStringLiteral("session_handle_token"), nextToken()}};
    QDBusConnection::sessionBus().asyncCall(create);
}

void PortalHotkey::sessionCreated(uint response, const QVariantMap &results)
{
    // A request answers once, so its subscription ends here. This must come before
    // m_pendingRequest is cleared, because the path identifies the subscription.
    QDBusConnection::sessionBus().disconnect(portalService, m_pendingRequest, requestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(sessionCreated(uint, QVariantMap)));
    m_pendingRequest.clear();
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // The handle is accepted as an object path or as a string; a missing one gives an empty string
    // and is refused below.
    m_session = handle.canConvert<QDBusObjectPath>() && handle.userType() == qMetaTypeId<QDBusObjectPath>()
                    ? handle.value<QDBusObjectPath>().path()
                    : handle.toString();
    // Response 0 means success. Otherwise m_session is emptied, even if a handle came along, so
    // that no activation can match it.
    if (response != 0 || m_session.isEmpty()) {
        m_session.clear();
        Q_EMIT statusChanged(HotkeyStatus::unavailable);
        return;
    }
    requestBinding();
}

void PortalHotkey::requestBinding()
{
    const QString token = nextToken();
    m_pendingRequest = requestPath(token);
    QDBusConnection::sessionBus().connect(portalService, m_pendingRequest, requestInterface,
                                          QStringLiteral("Response"), this,
                                          SLOT(shortcutsBound(uint, QVariantMap)));
    const QList<PortalShortcut> shortcuts{
        {shortcutId,
         {{QStringLiteral("description"), QStringLiteral("Open or close the launcher")},
          {QStringLiteral("preferred_trigger"), triggerText(m_chord)}}}};
    QDBusMessage bindCall = QDBusMessage::createMethodCall(portalService, portalPath,
                                                           shortcutsInterface, QStringLiteral("BindShortcuts"));
    bindCall << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
             << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    QDBusConnection::sessionBus().asyncCall(bindCall);
}

void PortalHotkey::shortcutsBound(uint response, const QVariantMap &results)
{
    QDBusConnection::sessionBus().disconnect(portalService, m_pendingRequest, requestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(shortcutsBound(uint, QVariantMap)));
    m_pendingRequest.clear();
    bool bound = false;
    // A zero response alone is not enough: the returned list must contain our id, so an empty or
    // missing list reports unavailable.
    if (response == 0) {
        QList<PortalShortcut> shortcuts;
        const QVariant value = results.value(QStringLiteral("shortcuts"));
        // The list arrives still marshalled in a QDBusArgument and is unpacked with the operator
        // defined above.
        if (value.canConvert<QDBusArgument>())
            value.value<QDBusArgument>() >> shortcuts;
        for (const PortalShortcut &s : std::as_const(shortcuts))
            bound = bound || s.id == shortcutId;
    }
    Q_EMIT statusChanged(bound ? HotkeyStatus::active : HotkeyStatus::unavailable);
}

void PortalHotkey::shortcutActivated(const QDBusMessage &message)
{
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2)
        return;
    const QString session = args.at(0).value<QDBusObjectPath>().path();
    // The session is compared as well as the id, so a late activation from a session already
    // closed is ignored. With no session open, nothing matches.
    if (!m_session.isEmpty() && session == m_session && args.at(1).toString() == shortcutId)
        Q_EMIT activated();
}

void PortalHotkey::closeSession()
{
    if (!m_pendingRequest.isEmpty()) {
        // m_pendingRequest does not tell which of the two stages is waiting, so both slots are
        // disconnected; the one that was not connected is unaffected.
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.disconnect(portalService, m_pendingRequest, requestInterface, QStringLiteral("Response"),
                       this, SLOT(sessionCreated(uint, QVariantMap)));
        bus.disconnect(portalService, m_pendingRequest, requestInterface, QStringLiteral("Response"),
                       this, SLOT(shortcutsBound(uint, QVariantMap)));
        m_pendingRequest.clear();
    }
    if (m_session.isEmpty())
        return;
    // Sent without waiting for an answer. Clearing m_session right after makes a second
    // closeSession() do nothing.
    QDBusMessage close = QDBusMessage::createMethodCall(portalService, m_session,
                                                        QStringLiteral("org.freedesktop.portal.Session"),
                                                        QStringLiteral("Close"));
    QDBusConnection::sessionBus().asyncCall(close);
    m_session.clear();
}
