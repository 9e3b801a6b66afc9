#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class ProgramUnderTest;

// A Wayland session as a desktop runs it, with XWayland for X11 clients and a seat that takes
// real input through the compositor:
// - weston on its X11 backend, nested in the test run's X display, whose pointer and keys
//   (xdotool there) become the session's input; its screen is that window's pixels;
// - sway (wlroots) on its X11 backend, nested the same way (its headless backend has no
//   pointer for a seat), run as an unprivileged user as it insists; its screen read back with
//   grim;
// - mutter headless on a private session bus; input through its RemoteDesktop interface. It
//   offers no way to read its screen back without a screencast service.
// Everything runs in a temporary folder and is stopped when the object goes.
class WaylandDesktop
{
public:
    enum class Compositor { weston, sway, mutter };

    explicit WaylandDesktop(Compositor compositor);
    ~WaylandDesktop();

    // What is not installed for that compositor, for a test's QSKIP; empty when nothing is.
    static QString missing(Compositor compositor);
    // Starts it and waits until its XWayland takes X clients and its seat takes input.
    bool start();
    QString error() const { return m_error; }

    // Has the program (and its later starts) join the session.
    void join(ProgramUnderTest &program) const;
    // The environment of an X11 client in the session (DISPLAY, XAUTHORITY).
    QProcessEnvironment x11Environment() const;
    QString x11Display() const { return m_x11Display; }
    QString xauthority() const { return m_xauthority; }

    // Real input through the compositor: a key ("Escape", "Return", "Down", or "ctrl+a"),
    // text typed key by key, a click with button 1 (left) or 3 (right) at a point of the
    // session's screen.
    bool key(const QString &key);
    bool type(const QString &text);
    bool click(QPoint at, int button = 1);

    // The session's screen around a point as it is shown, or a null image where the session
    // gives no way to read it.
    QImage screen(const QRect &area);

private:
    QProcessEnvironment outerEnvironment() const;
    bool startWeston();
    bool startSway();
    bool startMutter();
    bool runAsSessionUser(const QString &program, const QStringList &args);
    bool swayCommand(const QString &command);
    bool remoteDesktop(const char *method, const QList<QVariant> &args);
    bool mutterKeysym(quint32 keysym, bool pressed);

    Compositor m_compositor;
    QTemporaryDir m_dir;
    QProcess m_process;
    QProcess m_bus;                 // mutter: its session bus
    QString m_error;
    QString m_x11Display;
    QString m_xauthority;
    QString m_waylandDisplay;       // an absolute path
    QString m_outerDisplay;         // weston, sway: the X display they are nested in
    QString m_outerAccess;          // sway: the entry its user got in that display's access list
    QString m_swaySocket;           // sway: its IPC socket
    QString m_busAddress;           // mutter: its session bus
    QString m_busName;
    QString m_remoteSession;        // mutter: the RemoteDesktop session's object path
};
