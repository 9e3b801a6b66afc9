#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The parts of a real desktop that a whole-program test can put on its display: openbox as
// the window manager, picom as the compositor, tint2 as an XEmbed tray host. Each part is
// started on request and waited for until it has announced itself on the display (its
// selection or root window property); everything still running is stopped, and the display
// left without a trace of it, when the rig goes away.
class DesktopRig
{
public:
    DesktopRig();
    ~DesktopRig();

    // Whether the program for that part is installed, for a test's QSKIP.
    static bool hasWindowManager();
    static bool hasCompositor();
    static bool hasTrayHost();
    // Why the tests of the program on a desktop with a window manager cannot run here (no X
    // display, or no window manager installed), for a test's QSKIP; null where they can.
    static const char *whyNoDesktop();

    bool startWindowManager();
    void stopWindowManager();
    static bool windowManagerRunning();

    bool startCompositor();
    void stopCompositor();
    // A compositing manager owns _NET_WM_CM_S0.
    static bool compositorRunning();

    // tint2 with only its system tray, a small panel at the screen's top right corner. It
    // stays unmapped until an icon docks in it.
    bool startTrayHost();
    void stopTrayHost();
    static bool trayHostRunning();
    // The first icon docked in the tray panel, in screen coordinates, or an empty rect.
    static QRect trayIcon();

    // weston on its headless backend with XWayland: a Wayland session of its own, without
    // screens or input devices. False when weston is missing or XWayland does not come up.
    static bool hasWaylandCompositor();
    bool startWaylandCompositor();
    // What a program needs to join that session: WAYLAND_DISPLAY, XDG_RUNTIME_DIR and the
    // DISPLAY of its XWayland.
    QString waylandSocket() const { return QStringLiteral("wh-e2e-wayland"); }
    QString waylandRuntimeDir() const { return m_dir.filePath(QStringLiteral("wayland")); }
    QString xwaylandDisplay() const { return m_xwaylandDisplay; }

    // Whether an X selection has an owner on the display.
    static bool selectionOwned(const char *selection);

private:
    QTemporaryDir m_dir;
    QProcess m_windowManager;
    QProcess m_compositor;
    QProcess m_trayHost;
    QProcess m_waylandCompositor;
    QString m_xwaylandDisplay;
};
