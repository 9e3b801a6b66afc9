#include "platform/session/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant v)
{
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}
} // namespace

SystemAppearance *SystemAppearance::shared()
{
    static SystemAppearance *instance = new SystemAppearance(qApp);
    return instance;
}

SystemAppearance::SystemAppearance(QObject *parent) : QObject(parent)
{
    // The palette decides until the portal answers anyway: the question goes out from the
    // event loop, so that whoever asked first (the launcher's panel, built at start-up) does
    // not wait for the session bus.
    QTimer::singleShot(0, this, &SystemAppearance::listenToPortal);
}

void SystemAppearance::listenToPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The bus finds the slot's argument types by name, which QDBusVariant has only once it is
    // registered: without that the signal is never connected, and changes go unseen.
    qRegisterMetaType<QDBusVariant>();
    if (!bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(portalSettingChanged(QString, QString, QDBusVariant))))
        qWarning("[Wrenhollow] Cannot follow the desktop's colour scheme: %s", qPrintable(bus.lastError().message()));
    // Asked without waiting: until the answer comes, the palette decides.
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        QDBusPendingReply<QVariant> reply = *w;
        if (!reply.isError())
            applyPortalValue(reply.value());
        w->deleteLater();
    });
}

void SystemAppearance::portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == kGroup && key == kKey)
        applyPortalValue(value.variant());
}

void SystemAppearance::applyPortalValue(const QVariant &value)
{
    const QVariant v = unwrap(value);
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    if (!ok)
        return;
    // 0 is "no preference": the palette decides then.
    const std::optional<bool> dark = scheme == 1 ? std::optional<bool>(true)
                                   : scheme == 2 ? std::optional<bool>(false)
                                                 : std::nullopt;
    if (m_portalDark == dark)
        return;
    m_portalDark = dark;
    Q_EMIT changed();
}

bool SystemAppearance::isDark() const
{
    if (m_override)
        return *m_override;
    if (m_portalDark)
        return *m_portalDark;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void SystemAppearance::setOverride(std::optional<bool> dark)
{
    m_override = dark;
    Q_EMIT changed();
}
