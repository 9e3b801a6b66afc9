/*
 * Runs the parts of a desktop as child processes of the test and ends them again. A part on the
 * test's own display goes through startAndWait, which asks a probe whether the display shows the
 * part's mark: a root window property for the window manager, a selection owner for the compositor
 * and the tray host. The Wayland compositor puts no such mark on that display, so its own output
 * is read instead. Stopping goes through stop, which does nothing for a part that is not running,
 * so the destructor needs no record of what was started.
 */
#include "support/DesktopRig.h"

#include "support/ProgramUnderTest.h"

#include "common/StopProcess.h"
#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbSelection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <tuple>
#include <cstring>

namespace {
// The longest a started program may take to announce itself, on the display or in its output.
constexpr int kAnnounceTimeoutMs = 10000;

bool installed(const char *program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// Gives true only when `announced` does. A program that ends early ends the wait as well, so a
// failed start does not cost the whole timeout.
bool startAndWait(QProcess &process, const QString &program, const QStringList &args, bool (*announced)())
{
    // Its errors appear among the test's own; its ordinary output is dropped.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return false;
    // The wait succeeds for either of two reasons, so the probe is asked once more to tell them
    // apart.
    return QTest::qWaitFor([&] { return announced() || process.state() == QProcess::NotRunning; },
                           kAnnounceTimeoutMs)
           && announced();
}

// A probe that always answers false means there is no mark to wait for: the wait then ends at its
// first check.
void stop(QProcess &process, bool (*announced)())
{
    // A part that was never started must not reach the wait below, where another program's
    // selection would keep it busy for three seconds.
    if (process.state() == QProcess::NotRunning)
        return;
    stopProcess(process);
    // Its selection goes with its connection; wait for the server to have let go of it.
    if (!QTest::qWaitFor([&] { return !announced(); }, 3000))
        qWarning("The display still names the stopped program as the selection's owner.");
}
} // namespace

DesktopRig::DesktopRig() = default;

DesktopRig::~DesktopRig()
{
    // Done here rather than left to the QProcess destructors, which would kill the programs but
    // leave the window manager's properties on the root window.
    stop(m_waylandCompositor, [] { return false; });
    stopTrayHost();
    stopCompositor();
    stopWindowManager();
}

bool DesktopRig::hasWindowManager() { return installed("openbox"); }
bool DesktopRig::hasCompositor() { return installed("picom"); }
bool DesktopRig::hasTrayHost() { return installed("tint2"); }

// The display is checked first; an unset DISPLAY counts as an empty one. The answers are string
// literals, so a caller may keep the pointer.
const char *DesktopRig::whyNoDesktop()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return "needs an X display (ctest gives each whole-program test one of its own)";
    if (!hasWindowManager())
        return "openbox is not installed";
    return nullptr;
}

// Opens a connection of its own for each question, so it needs no Qt application on the display. A
// display that cannot be reached counts as having no owner.
bool DesktopRig::selectionOwned(const char *selection)
{
    // xcb_connect gives an object even when it fails, and that one has to be disconnected too.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_atom_t atom = internAtom(c, selection);
    const bool owned = atom != XCB_ATOM_NONE && selectionHasOwner(c, atom);
    xcb_disconnect(c);
    return owned;
}

// --- Window manager ---------------------------------------------------------------------------

bool DesktopRig::windowManagerRunning()
{
    // A window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK).
    return !ProgramUnderTest::run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("not found"));
}

// Without the session manager, openbox neither joins nor restores a session of the user's.
bool DesktopRig::startWindowManager()
{
    return hasWindowManager()
           && startAndWait(m_windowManager, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")},
                           &DesktopRig::windowManagerRunning);
}

void DesktopRig::stopWindowManager()
{
    // Read before stopping, since afterwards the state no longer tells whether this rig had one
    // running. If it had none, the root window's properties belong to someone else and stay.
    const bool started = m_windowManager.state() != QProcess::NotRunning;
    // Properties on the root window outlive the client that set them, so waiting for the mark to
    // go would only run into the timeout.
    stop(m_windowManager, [] { return false; });
    if (!started)
        return;
    // The properties it left on the root window would make the next test think one runs.
    static const QRegularExpression managerProperty(QStringLiteral("^((_NET|_OB)_\\w+)"),
                                                    QRegularExpression::MultilineOption);
    // Each property starts a line, as in "_NET_SUPPORTING_WM_CHECK(WINDOW): ...", and the name
    // captured ends at the bracket. The list is read once, so removing while going through it
    // skips nothing.
    const QString properties = ProgramUnderTest::run(QStringLiteral("xprop"), {QStringLiteral("-root")});
    for (auto it = managerProperty.globalMatch(properties); it.hasNext();)
        ProgramUnderTest::run(QStringLiteral("xprop"),
                              {QStringLiteral("-root"), QStringLiteral("-remove"), it.next().captured(1)});
}

// --- Compositor -------------------------------------------------------------------------------

bool DesktopRig::compositorRunning() { return selectionOwned("_NET_WM_CM_S0"); }

// The empty configuration keeps the user's own settings out, and without fading a window has its
// final opacity as soon as it opens.
bool DesktopRig::startCompositor()
{
    // The xrender backend needs no GL, so it runs on a virtual display too.
    return hasCompositor()
           && startAndWait(m_compositor, QStringLiteral("picom"),
                           {QStringLiteral("--backend"), QStringLiteral("xrender"), QStringLiteral("--config"),
                            QStringLiteral("/dev/null"), QStringLiteral("--no-fading-openclose")},
                           &DesktopRig::compositorRunning);
}

void DesktopRig::stopCompositor() { stop(m_compositor, &DesktopRig::compositorRunning); }

// --- Tray host --------------------------------------------------------------------------------

bool DesktopRig::trayHostRunning() { return selectionOwned("_NET_SYSTEM_TRAY_S0"); }

bool DesktopRig::startTrayHost()
{
    if (!hasTrayHost() || !m_dir.isValid())
        return false;
    // The file lives in the rig's temporary directory, so it goes away with the rig.
    const QString config = m_dir.filePath(QStringLiteral("tint2rc"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The icon size here and the 24x24 that trayIcon() looks for have to change together.
    file.write("panel_items = S\n"
               "panel_size = 160 32\n"
               "panel_position = top right horizontal\n"
               "panel_layer = top\n"
               "systray_padding = 4 4 4\n"
               "systray_icon_size = 24\n");
    // Closing writes out the buffer before tint2 reads the file.
    file.close();
    return startAndWait(m_trayHost, QStringLiteral("tint2"), {QStringLiteral("-c"), config}, &DesktopRig::trayHostRunning);
}

void DesktopRig::stopTrayHost() { stop(m_trayHost, &DesktopRig::trayHostRunning); }

// Looks once and does not wait, so a test that has just docked an icon has to ask repeatedly.
// While the panel is unmapped the search finds no window and the rect is empty.
QRect DesktopRig::trayIcon()
{
    const QStringList ids = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--class"), QStringLiteral("^tint2$")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An icon is a window of the icon's size somewhere down the panel's tree:
    // "0x... (has no name): ()  24x24+4+4  +1764+4".
    static const QRegularExpression icon(QStringLiteral("\\s24x24\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    for (const QString &id : ids) {
        const QString tree = ProgramUnderTest::run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), id});
        const auto m = icon.match(tree);
        // The first pair of offsets is the place within the parent and is passed over. In the line
        // above the second pair counts, which gives QRect(1764, 4, 24, 24).
        if (m.hasMatch())
            return QRect(m.captured(1).toInt(), m.captured(2).toInt(), 24, 24);
    }
    return {};
}

// --- Wayland session --------------------------------------------------------------------------

bool DesktopRig::hasWaylandCompositor() { return installed("weston") && installed("Xwayland"); }

bool DesktopRig::startWaylandCompositor()
{
    if (!hasWaylandCompositor() || !m_dir.isValid() || !QDir().mkpath(waylandRuntimeDir()))
        return false;
    // A runtime directory has to be its owner's alone, by the rules for XDG_RUNTIME_DIR.
    QFile::setPermissions(waylandRuntimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), waylandRuntimeDir());
    // The session the test itself may run in is kept from weston.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_waylandCompositor.setProcessEnvironment(env);
    // Both channels in one, so the line looked for is found whichever of them it is written to.
    m_waylandCompositor.setProcessChannelMode(QProcess::MergedChannels);
    m_waylandCompositor.start(QStringLiteral("weston"),
                              {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--xwayland"),
                               QStringLiteral("--socket=") + waylandSocket(), QStringLiteral("--width=1280"),
                               QStringLiteral("--height=800")});
    if (!m_waylandCompositor.waitForStarted(5000))
        return false;
    // It says where XWayland listens once it is ready for X clients.
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    // Gathered over all reads, since a line may arrive in pieces. "xserver listening on display
    // :1" gives ":1".
    QByteArray said;
    // What it said decides, whether or not the wait ran out.
    std::ignore = QTest::qWaitFor([&] {
        said += m_waylandCompositor.readAll();
        const auto m = listening.match(QString::fromLocal8Bit(said));
        if (m.hasMatch())
            m_xwaylandDisplay = m.captured(1);
        return !m_xwaylandDisplay.isEmpty() || m_waylandCompositor.state() == QProcess::NotRunning;
    }, kAnnounceTimeoutMs);
    return !m_xwaylandDisplay.isEmpty();
}
