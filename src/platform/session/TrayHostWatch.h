#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <xcb/xcb.h>

class QDBusServiceWatcher;
class XcbConnection;

// Whether the desktop shows tray icons at all, followed live: a StatusNotifierWatcher with a
// host on the session bus (most panels, and GNOME Shell with an extension), or an XEmbed
// system tray (the _NET_SYSTEM_TRAY_Sn selection on the X display). GNOME Shell on its own
// has neither: a tray icon there is never seen.
class TrayHostWatch : public QObject
{
    Q_OBJECT
public:
    // Watches the given bus and X connection (either may be missing: a disconnected bus, a
    // null connection).
    TrayHostWatch(const QDBusConnection &bus, XcbConnection *x11, QObject *parent = nullptr);
    // The program's watch of its session bus and display; made on first use.
    static TrayHostWatch *shared();

    bool available() const { return m_statusNotifierHost || m_xembedTray; }
    bool statusNotifierHost() const { return m_statusNotifierHost; }
    bool xembedTray() const { return m_xembedTray; }

Q_SIGNALS:
    void availableChanged(bool available);

private Q_SLOTS:
    void watcherHostsChanged();

private:
    void watchStatusNotifier();
    void watcherAppeared();
    void setStatusNotifierHost(bool present);
    void watchXEmbed();
    void checkXEmbedOwner();
    void handleX11Event(const xcb_generic_event_t *event);
    void update(bool statusNotifierHost, bool xembedTray);

    QDBusConnection m_bus;
    QPointer<XcbConnection> m_x11;
    QDBusServiceWatcher *m_serviceWatcher = nullptr;
    xcb_atom_t m_trayAtom = XCB_ATOM_NONE;
    xcb_atom_t m_managerAtom = XCB_ATOM_NONE;
    xcb_window_t m_trayOwner = XCB_WINDOW_NONE;
    bool m_statusNotifierHost = false;
    bool m_xembedTray = false;
};
