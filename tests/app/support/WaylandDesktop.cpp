/*
 * Starts weston, sway or mutter as a child process and sends input to the session it runs. start()
 * picks the starter for the compositor, which waits for XWayland and then fills in the display
 * names, sockets and bus names that the rest depends on, so input, screen() and join() have to
 * come after a successful start. For weston and sway, input goes through xdotool on the outer X
 * display; for mutter it goes as D-Bus calls to one RemoteDesktop session. A starter that fails
 * may leave part of its state set, and the destructor undoes just the parts that are there.
 */
#include "support/WaylandDesktop.h"

#include "support/ProgramUnderTest.h"

#include "common/StopProcess.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace {
// An upper bound for the waits during start. Those that watch for output or a file also end when
// the child process exits, so a compositor that dies at once does not cost the full 30 seconds.
constexpr int kStartTimeoutMs = 30000;
// sway will not run as root: it runs as this user, who owns nothing on the machine.
const char *const kSessionUser = "nobody";
// Serves as both the service name and the interface name; remoteDesktop() appends ".Session" to
// get the interface of one session.
const QString kRemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

bool installed(const char *program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// Runs a short program to its end; true when it exited with 0.
bool runToEnd(const QString &program, const QStringList &args, const QProcessEnvironment &env, QByteArray *out = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    // False both when the time is up and when the program could not be started. The second wait
    // after kill() lets the process end before the QProcess goes out of scope.
    if (!p.waitForFinished(ProgramUnderTest::eventTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    // The output is handed over whatever the exit code was; after a timeout the caller's array is
    // left untouched.
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Returns what the first pair of parentheses in the pattern captured, or an empty string without a
// match, which the start loops read as "not said yet".
QString firstMatch(const QRegularExpression &pattern, const QByteArray &text)
{
    const auto m = pattern.match(QString::fromLocal8Bit(text));
    return m.hasMatch() ? m.captured(1) : QString();
}

// X keysyms of what the tests type into the session through mutter.
quint32 keysymOf(const QString &name)
{
    // Key names are matched exactly, including case: "Escape" and "ctrl" are found, "escape" and
    // "Ctrl" are not.
    static const QHash<QString, quint32> named{{QStringLiteral("Escape"), 0xff1b}, {QStringLiteral("Return"), 0xff0d},
                                               {QStringLiteral("Down"), 0xff54}, {QStringLiteral("Up"), 0xff52},
                                               {QStringLiteral("ctrl"), 0xffe3}, {QStringLiteral("shift"), 0xffe1},
                                               {QStringLiteral("BackSpace"), 0xff08}};
    if (named.contains(name))
        return named.value(name);
    // For printable ASCII the keysym equals the character code, so "a" gives 0x61. Other names
    // give 0, which mutterKeysym() refuses.
    return name.size() == 1 && name.at(0).unicode() < 0x7f ? name.at(0).unicode() : 0;
}
} // namespace

WaylandDesktop::WaylandDesktop(Compositor compositor) : m_compositor(compositor) {}

WaylandDesktop::~WaylandDesktop()
{
    // Stop travels over the connection named m_busName, so it has to be sent before that
    // connection is closed and while mutter and its bus still run.
    if (!m_remoteSession.isEmpty())
        remoteDesktop("Stop", {});
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(m_busName);
    // sway runs as another user: it is asked to end rather than signalled through runuser.
    if (m_compositor == Compositor::sway && m_process.state() != QProcess::NotRunning && !m_swaySocket.isEmpty()
        && swayCommand(QStringLiteral("exit")))
        m_process.waitForFinished(3000);
    // The compositor goes before the bus, since mutter is a client of it. The xhost entry is taken
    // back last, because sway uses the outer display until it has ended.
    stopProcess(m_process);
    stopProcess(m_bus);
    if (!m_outerAccess.isEmpty())
        runToEnd(QStringLiteral("xhost"), {QStringLiteral("-") + m_outerAccess}, outerEnvironment());
}

// Looks up the programs on the PATH and joins the absent ones into one line, for example "sway,
// grim not installed".
QString WaylandDesktop::missing(Compositor compositor)
{
    // Needed for all three compositors; the switch adds what each one needs besides.
    QStringList programs{QStringLiteral("Xwayland")};
    switch (compositor) {
    case Compositor::weston:
        programs << QStringLiteral("weston") << QStringLiteral("xdotool");
        break;
    case Compositor::sway:
        programs << QStringLiteral("sway") << QStringLiteral("swaymsg") << QStringLiteral("grim")
                 << QStringLiteral("runuser") << QStringLiteral("xhost") << QStringLiteral("xdotool");
        break;
    case Compositor::mutter:
        programs << QStringLiteral("mutter") << QStringLiteral("dbus-daemon");
        break;
    }
    QStringList absent;
    for (const QString &p : programs)
        if (!installed(p.toLatin1().constData()))
            absent << p;
    return absent.isEmpty() ? QString() : absent.join(QStringLiteral(", ")) + QStringLiteral(" not installed");
}

bool WaylandDesktop::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    switch (m_compositor) {
    case Compositor::weston:
        return startWeston();
    case Compositor::sway:
        return startSway();
    case Compositor::mutter:
        return startMutter();
    }
    return false;
}

// The program gets an absolute socket path in WAYLAND_DISPLAY, which libwayland accepts without
// consulting XDG_RUNTIME_DIR, so its own runtime folder can stay a different one. m_xauthority is
// empty for weston and sway; only startMutter() sets it.
void WaylandDesktop::join(ProgramUnderTest &program) const
{
    program.setEnvironmentVariable(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    program.setEnvironmentVariable(QStringLiteral("DISPLAY"), m_x11Display);
    program.setEnvironmentVariable(QStringLiteral("XAUTHORITY"), m_xauthority);
}

QProcessEnvironment WaylandDesktop::x11Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x11Display);
    env.insert(QStringLiteral("XAUTHORITY"), m_xauthority);
    // Without this a toolkit that prefers Wayland could connect to a Wayland display instead of
    // going through XWayland.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// For the tools that act on the display the session is nested in (xdotool, xhost, xwd). Only
// DISPLAY is replaced, so an XAUTHORITY of the test run still applies. It relies on
// m_outerDisplay, which startWeston() and startSway() set.
QProcessEnvironment WaylandDesktop::outerEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_outerDisplay);
    return env;
}

// --- weston -----------------------------------------------------------------------------------

bool WaylandDesktop::startWeston()
{
    m_outerDisplay = qEnvironmentVariable("DISPLAY");
    if (m_outerDisplay.isEmpty()) {
        m_error = QStringLiteral("weston's X11 backend needs the test run's X display");
        return false;
    }
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // A runtime folder has to belong to its user and be closed to others, hence mode 0700.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // As large as the display it is nested in (nothing else there), so the launcher fits.
    const QRect outer = ProgramUnderTest::screenGeometry();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // Keeps a Wayland session around the test run out of weston's environment; it is meant to nest
    // in the X display.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_process.setProcessEnvironment(env);
    // Merged, so that the line naming the display is found whichever stream it is written to, and
    // so that the error text below holds both.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("weston"),
                    {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--xwayland"),
                     QStringLiteral("--socket=wh-e2e-weston"), QStringLiteral("--idle-time=0"),
                     QStringLiteral("--width=%1").arg(outer.width()), QStringLiteral("--height=%1").arg(outer.height())});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("weston did not start");
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    QByteArray said;
    // The output arrives in pieces, so it is collected in `said` and the whole text is searched
    // again on each pass. A line "xserver listening on display :1" gives ":1".
    std::ignore = QTest::qWaitFor([&] {
        said += m_process.readAll();
        m_x11Display = firstMatch(listening, said);
        return !m_x11Display.isEmpty() || m_process.state() == QProcess::NotRunning;
    }, kStartTimeoutMs);
    if (m_x11Display.isEmpty()) {
        // The last 2000 bytes, since the reason for a failed start tends to stand at the end of
        // the log.
        m_error = QStringLiteral("weston's XWayland did not come up: ") + QString::fromLocal8Bit(said.right(2000));
        return false;
    }
    // The folder plus the name given with --socket above; the two must stay the same.
    m_waylandDisplay = runtime + QStringLiteral("/wh-e2e-weston");
    // Its window on the outer display gets the keyboard with the pointer over it.
    return click(QPoint(outer.width() / 2, outer.height() - 2), 0);
}

// --- sway -------------------------------------------------------------------------------------

bool WaylandDesktop::runAsSessionUser(const QString &program, const QStringList &args)
{
    // The variables are set through env on the command line, inside the runuser call, so they
    // reach the program whatever the caller's environment holds. They are read from the members at
    // this moment: startSway() must have filled in the sockets and the X display before the first
    // call.
    QStringList all{QStringLiteral("-u"), QString::fromLatin1(kSessionUser), QStringLiteral("--"), QStringLiteral("env"),
                    QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.path(),
                    QStringLiteral("WAYLAND_DISPLAY=") + m_waylandDisplay, QStringLiteral("SWAYSOCK=") + m_swaySocket,
                    QStringLiteral("DISPLAY=") + m_x11Display, program};
    return runToEnd(QStringLiteral("runuser"), all + args, QProcessEnvironment::systemEnvironment());
}

bool WaylandDesktop::swayCommand(const QString &command)
{
    // swaymsg finds the compositor through SWAYSOCK, so this works once m_swaySocket is known. The
    // result is swaymsg's exit code.
    return runAsSessionUser(QStringLiteral("swaymsg"), {command});
}

bool WaylandDesktop::startSway()
{
    const passwd *user = getpwnam(kSessionUser);
    // The temporary folder is open to its owner alone, so it has to change hands before sway can
    // use it. Changing the owner takes root; without that, or without such a user, the start ends
    // here.
    if (!user || ::chown(QFile::encodeName(m_dir.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
        m_error = QStringLiteral("cannot give the session folder to the user %1").arg(QString::fromLatin1(kSessionUser));
        return false;
    }
    // The folder is the user's home and runtime folder; it names its X display once XWayland runs.
    const QString config = m_dir.filePath(QStringLiteral("sway.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QRect outer = ProgramUnderTest::screenGeometry();
    file.write(QStringLiteral("output * resolution %1x%2\n").arg(outer.width()).arg(outer.height()).toLatin1());
    // "force" starts XWayland at once instead of at the first X client. The display name is
    // written to a second file and then renamed, so the wait below, which looks just for the
    // file's existence, cannot find it half written.
    file.write(
               "xwayland force\n"
               "exec sh -c 'echo $DISPLAY > $XDG_RUNTIME_DIR/x11-display.new && mv $XDG_RUNTIME_DIR/x11-display.new $XDG_RUNTIME_DIR/x11-display'\n");
    file.close();
    // The test run created the file, so the session user is neither its owner nor necessarily in
    // its group and needs the read permission for others.
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    // Nested in the test run's display like weston: its X11 backend gives the seat a pointer
    // and a keyboard, which its headless backend has not. The user may use that display while
    // the session runs.
    m_outerDisplay = qEnvironmentVariable("DISPLAY");
    // The entry reads "si:localuser:nobody": xhost adds it with a "+" in front, and the destructor
    // removes the same text with a "-".
    m_outerAccess = QStringLiteral("si:localuser:") + QString::fromLatin1(kSessionUser);
    if (m_outerDisplay.isEmpty() || !runToEnd(QStringLiteral("xhost"), {QStringLiteral("+") + m_outerAccess}, outerEnvironment())) {
        // Cleared because nothing was granted: a non-empty value is what makes the destructor take
        // the entry back.
        m_outerAccess.clear();
        m_error = QStringLiteral("sway's X11 backend needs the test run's X display");
        return false;
    }
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // "env -i" empties the environment first, so sway sees just what is listed here and nothing of
    // the test run's own session. pixman renders in software, so no GPU is needed.
    m_process.start(QStringLiteral("runuser"),
                    {QStringLiteral("-u"), QString::fromLatin1(kSessionUser), QStringLiteral("--"), QStringLiteral("env"),
                     QStringLiteral("-i"), QStringLiteral("PATH=/usr/local/bin:/usr/bin:/bin"),
                     QStringLiteral("HOME=") + m_dir.path(), QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.path(),
                     QStringLiteral("DISPLAY=") + m_outerDisplay, QStringLiteral("WLR_BACKENDS=x11"),
                     QStringLiteral("WLR_X11_OUTPUTS=1"), QStringLiteral("WLR_RENDERER=pixman"), QStringLiteral("sway"),
                     QStringLiteral("-c"), config});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("sway did not start");
        return false;
    }
    QFile named(m_dir.filePath(QStringLiteral("x11-display")));
    std::ignore = QTest::qWaitFor([&] { return named.exists() || m_process.state() == QProcess::NotRunning; }, kStartTimeoutMs);
    // Opening fails when the wait ended without the file, either because the time ran out or
    // because sway exited.
    if (!named.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("sway's XWayland did not come up: ") + QString::fromLocal8Bit(m_process.readAll().right(2000));
        return false;
    }
    m_x11Display = QString::fromLocal8Bit(named.readAll().trimmed());
    // QDir::System lists sockets but no regular files. For "wayland-*" that leaves out the lock
    // file that lies beside the socket, such as wayland-1.lock next to wayland-1.
    const QStringList sockets = QDir(m_dir.path()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    const QStringList wayland = QDir(m_dir.path()).entryList({QStringLiteral("wayland-*")}, QDir::System);
    if (sockets.isEmpty() || wayland.isEmpty()) {
        m_error = QStringLiteral("sway named no sockets");
        return false;
    }
    m_swaySocket = m_dir.filePath(sockets.first());
    m_waylandDisplay = m_dir.filePath(wayland.first());
    // The X clients of the tests (and the program) run as root.
    if (!runAsSessionUser(QStringLiteral("xhost"), {QStringLiteral("+si:localuser:root")})) {
        m_error = QStringLiteral("xhost did not let root in");
        return false;
    }
    return true;
}

// --- mutter -----------------------------------------------------------------------------------

bool WaylandDesktop::startMutter()
{
    // Starts out empty rather than from the system environment, so no DISPLAY, WAYLAND_DISPLAY or
    // session bus of the test run reaches mutter.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // Its settings in memory only, never in a dconf database outside the folder.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // A session bus of its own, started and stopped here with mutter (a bus run by
    // dbus-run-session would leave mutter running when it is stopped).
    m_bus.setProcessEnvironment(env);
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(5000)
        || !QTest::qWaitFor([&] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; }, kStartTimeoutMs)) {
        m_error = QStringLiteral("no session bus for mutter");
        return false;
    }
    // --print-address=1 writes the address to standard output as one line. It has to be known
    // before mutter's environment is complete, which is why the bus starts first.
    m_busAddress = QString::fromLocal8Bit(m_bus.readLine().trimmed());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // This size bounds the points that click() can reach in a mutter session.
    m_process.start(QStringLiteral("mutter"), {QStringLiteral("--wayland"), QStringLiteral("--headless"),
                                               QStringLiteral("--virtual-monitor"), QStringLiteral("1920x1080")});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("mutter did not start");
        return false;
    }
    static const QRegularExpression display(QStringLiteral("Using public X11 display (:\\d+)"));
    QByteArray said;
    std::ignore = QTest::qWaitFor([&] {
        said += m_process.readAll();
        m_x11Display = firstMatch(display, said);
        return !m_x11Display.isEmpty() || m_process.state() == QProcess::NotRunning;
    }, kStartTimeoutMs);
    // The name of the authority file starts with a dot, so it is listed only with QDir::Hidden.
    const QStringList auth = QDir(m_dir.path()).entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
    const QStringList wayland = QDir(m_dir.path()).entryList({QStringLiteral("wayland-*")}, QDir::System);
    if (m_x11Display.isEmpty() || auth.isEmpty() || wayland.isEmpty()) {
        m_error = QStringLiteral("mutter's XWayland did not come up: ") + QString::fromLocal8Bit(said.right(2000));
        return false;
    }
    m_xauthority = m_dir.filePath(auth.first());
    m_waylandDisplay = m_dir.filePath(wayland.first());
    // Qt hands back an existing connection when a name is used again, so a fresh UUID keeps one
    // desktop's connection apart from that of an earlier one in the same process.
    m_busName = QStringLiteral("wh-e2e-mutter-") + QUuid::createUuid().toString(QUuid::Id128);
    QDBusConnection connection = QDBusConnection::connectToBus(m_busAddress, m_busName);
    // XWayland can come before the remote desktop interface is on the bus.
    QString session;
    // An error reply leaves `session` empty and the call is made again, until mutter answers with
    // an object path or the time is up.
    std::ignore = QTest::qWaitFor([&] {
        const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
            kRemoteDesktop, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), kRemoteDesktop, QStringLiteral("CreateSession")));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            session = reply.arguments().first().value<QDBusObjectPath>().path();
        return !session.isEmpty();
    }, kStartTimeoutMs);
    if (session.isEmpty()) {
        m_error = QStringLiteral("mutter offers no remote desktop session: ") + connection.lastError().message();
        return false;
    }
    // Set before Start, since remoteDesktop() addresses its calls to this path; from here on the
    // destructor also sends Stop.
    m_remoteSession = session;
    if (!remoteDesktop("Start", {})) {
        m_error = QStringLiteral("mutter's remote desktop session did not start");
        return false;
    }
    // Its keyboard's first key is lost on the way to XWayland: spend it on a modifier.
    return key(QStringLiteral("shift"));
}

bool WaylandDesktop::remoteDesktop(const char *method, const QList<QVariant> &args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kRemoteDesktop, m_remoteSession,
                                                       kRemoteDesktop + QStringLiteral(".Session"),
                                                       QString::fromLatin1(method));
    call.setArguments(args);
    // Looks up the connection that startMutter() opened under this name. The call blocks until the
    // reply or an error comes, so input events reach mutter in the order they are made.
    const QDBusMessage reply = QDBusConnection(m_busName).call(call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning("RemoteDesktop %s: %s", method, qPrintable(reply.errorMessage()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool WaylandDesktop::mutterKeysym(quint32 keysym, bool pressed)
{
    // A keysym of 0 means keysymOf() did not know the name: nothing is sent and the key counts as
    // failed. The value stays a quint32 so that it goes out as an unsigned D-Bus integer.
    return keysym && remoteDesktop("NotifyKeyboardKeysym", {QVariant::fromValue(keysym), pressed});
}

// --- Input ------------------------------------------------------------------------------------

bool WaylandDesktop::key(const QString &key)
{
    switch (m_compositor) {
    case Compositor::weston:
    case Compositor::sway:
        return runToEnd(QStringLiteral("xdotool"), {QStringLiteral("key"), key}, outerEnvironment());
    case Compositor::mutter: {
        const QStringList parts = key.split(QLatin1Char('+'));
        bool ok = true;
        // Keys go down in the order written and come up in reverse: "ctrl+a" sends 0xffe3 down,
        // 0x61 down, 0x61 up, 0xffe3 up. `ok` stands after the call in each line so that a failure
        // does not skip the remaining calls, which would leave a modifier held down.
        for (const QString &part : parts)
            ok = mutterKeysym(keysymOf(part), true) && ok;
        for (qsizetype i = parts.size() - 1; i >= 0; --i)
            ok = mutterKeysym(keysymOf(parts.at(i)), false) && ok;
        return ok;
    }
    }
    return false;
}

bool WaylandDesktop::type(const QString &text)
{
    switch (m_compositor) {
    case Compositor::weston:
    case Compositor::sway:
        return runToEnd(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text},
                        outerEnvironment());
    case Compositor::mutter:
        // Stops at the first character that fails, for example "é", which has no keysym here; what
        // came before it has been typed by then.
        for (const QChar c : text) {
            if (!key(QString(c)))
                return false;
        }
        return true;
    }
    return false;
}

bool WaylandDesktop::click(QPoint at, int button)
{
    switch (m_compositor) {
    case Compositor::weston:
    case Compositor::sway: {
        // The nested window covers the outer display from its top left corner.
        QStringList args{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
        // With button 0 the pointer is just moved, which startWeston() uses to give its window the
        // keyboard.
        if (button > 0)
            args << QStringLiteral("click") << QString::number(button);
        return runToEnd(QStringLiteral("xdotool"), args, outerEnvironment());
    }
    case Compositor::mutter: {
        // Relative motion needs no screencast stream: first into the top left corner, where
        // the pointer stops, then to the point.
        constexpr int btnLeft = 0x110;
        constexpr int btnRight = 0x111;
        const int code = button == 3 ? btnRight : btnLeft;
        // For the point (300, 200) the pointer is first pushed far past the corner and stops at
        // (0, 0), then moves by (300, 200). The chain ends at the first call that fails.
        return remoteDesktop("NotifyPointerMotionRelative", {-100000.0, -100000.0})
               && remoteDesktop("NotifyPointerMotionRelative", {double(at.x()), double(at.y())})
               && remoteDesktop("NotifyPointerButton", {code, true})
               && remoteDesktop("NotifyPointerButton", {code, false});
    }
    }
    return false;
}

// --- Screen -----------------------------------------------------------------------------------

QImage WaylandDesktop::screen(const QRect &area)
{
    // The form grim expects: a 300 by 200 area at (10, 20) becomes "10,20 300x200".
    const QString geometry = QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    QByteArray png;
    switch (m_compositor) {
    case Compositor::weston: {
        // What weston shows is its window's pixels on the display it is nested in.
        QProcess grab;
        grab.setProcessEnvironment(outerEnvironment());
        grab.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                          QStringLiteral("xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut %1 %2 %3 %4 | pnmtopng")
                                              .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())});
        // The exit code of the pipeline is not looked at; if a step fails, the bytes do not form a
        // PNG and the caller gets a null image from fromData().
        if (!grab.waitForFinished(ProgramUnderTest::eventTimeoutMs))
            return {};
        png = grab.readAllStandardOutput();
        break;
    }
    case Compositor::sway: {
        QStringList all{QStringLiteral("-u"), QString::fromLatin1(kSessionUser), QStringLiteral("--"), QStringLiteral("env"),
                        QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.path(), QStringLiteral("WAYLAND_DISPLAY=") + m_waylandDisplay,
                        QStringLiteral("grim"), QStringLiteral("-g"), geometry, QStringLiteral("-")};
        if (!runToEnd(QStringLiteral("runuser"), all, QProcessEnvironment::systemEnvironment(), &png))
            return {};
        break;
    }
    case Compositor::mutter:
        return {};
    }
    return QImage::fromData(png, "PNG");
}
