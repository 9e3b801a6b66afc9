#pragma once

#include "platform/input/HotkeyChord.h"
#include "platform/input/HotkeyStatus.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

// The global shortcut on Wayland, through the desktop's org.freedesktop.portal.GlobalShortcuts:
// a session of our own with one shortcut in it. The desktop may let the user pick other keys
// and may refuse; the shortcut counts as working only once the desktop has bound it.
class PortalHotkey : public QObject
{
    Q_OBJECT
public:
    explicit PortalHotkey(QObject *parent = nullptr);
    ~PortalHotkey() override;

    // Starts binding the chord (an empty one only closes the session). Returns off for an
    // empty chord and otherwise unavailable: the desktop's answer comes by statusChanged(),
    // active once it has bound the shortcut, unavailable when there is no portal or it refused.
    HotkeyStatus bind(const HotkeyChord &chord);

    // The chord as the portal's preferred trigger, for example "CTRL+ALT+space".
    static QString triggerText(const HotkeyChord &chord);

    static inline const QString shortcutId = QStringLiteral("toggle-launcher");

Q_SIGNALS:
    void activated();
    void statusChanged(HotkeyStatus status);

private Q_SLOTS:
    void sessionCreated(uint response, const QVariantMap &results);
    void shortcutsBound(uint response, const QVariantMap &results);
    void shortcutActivated(const QDBusMessage &message);

private:
    void createSession();
    QString requestPath(const QString &token) const;
    QString nextToken();
    void closeSession();
    void requestBinding();

    HotkeyChord m_chord;
    QString m_session;
    QString m_pendingRequest;
    int m_tokenCounter = 0;
    quint64 m_generation = 0;
};
