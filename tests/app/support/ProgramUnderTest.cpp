/*
 * Runs the program's binary as a child process with a throwaway home, and lets a test follow it
 * from outside. What it writes to standard error gathers in m_stderr, and m_traceMark separates
 * the trace already dealt with from the rest. A successful wait moves the mark past the line it
 * found, so waits have to follow the order of events. The static helpers look at the display or
 * use its input through X tools, and need no running program.
 */
#include "support/ProgramUnderTest.h"

#include "common/StopProcess.h"
#include "model/AppList.h"
#include "model/listsfile/ListsCodec.h"
#include "platform/x11/XcbReply.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// A window's place on the screen, from what xwininfo says of it.
QRect geometryIn(const QString &xwininfo)
{
    // A label that is missing counts as 0. Negative places are kept, as for a window partly off
    // the screen: "Width:  640" gives 640, "Absolute upper-left X:  -12" gives -12.
    auto number = [&](const char *label) {
        const auto m = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(xwininfo);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}
} // namespace

ProgramUnderTest::ProgramUnderTest(bool firstStart) : m_home(QDir::tempPath() + QStringLiteral("/whe2e-XXXXXX"))
{
    m_env = QProcessEnvironment::systemEnvironment();
    const QString home = m_home.path();
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir(home).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_env.insert(QStringLiteral("HOME"), home);
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // Site icons of the tests' web links must never be fetched from outside the machine.
    setProxy(QStringLiteral("http://127.0.0.1:9"));
    // These list hosts that bypass the proxy, so a value from the machine could still let a
    // request out.
    m_env.remove(QStringLiteral("no_proxy"));
    m_env.remove(QStringLiteral("NO_PROXY"));
    // The program is to choose its platform by itself and must not join a Wayland session the test
    // happens to run in; joinWaylandSession() puts it in one on purpose.
    m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // No session bus unless a test gives one: a bus started for the program on demand would in
    // turn start the machine's portals, which mount folders that outlive the test.
    m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home + QStringLiteral("/runtime/no-session-bus"));
    // The program's trace, on standard error even where messages would go to the journal.
    QString rules = m_env.value(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        rules += QLatin1Char(';');
    // Added last because a later rule wins over an earlier one: "*.debug=false" becomes
    // "*.debug=false;wrenhollow.*.debug=true", which still lets the trace through.
    m_env.insert(QStringLiteral("QT_LOGGING_RULES"), rules + QStringLiteral("wrenhollow.*.debug=true"));
    m_env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    // The process holds its own copy of the environment, so every later change to m_env has to be
    // handed over again, and before the start to have an effect on it.
    m_process.setProcessEnvironment(m_env);
    // Makes bytesAvailable() count standard error, which traceUntil() waits on.
    m_process.setReadChannel(QProcess::StandardError);
    m_process.setProgram(QStringLiteral(WH_BINARY));
    // With this file the program finds the language step already done. A test of the first start
    // gets a home without any settings.
    if (!firstStart) {
        QDir(home).mkpath(QStringLiteral("config/Wrenhollow"));
        QFile settings(home + QStringLiteral("/config/Wrenhollow/Wrenhollow.conf"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[General]\nlanguageStepShown=true\n");
    }
}

ProgramUnderTest::~ProgramUnderTest()
{
    stop();
}

// To be called before the start. It overrides the runtime directory and the removed
// WAYLAND_DISPLAY from the constructor, and runAgain() uses the same environment, so a second
// start joins the session too.
void ProgramUnderTest::joinWaylandSession(const QString &socket, const QString &runtimeDir, const QString &x11Display)
{
    m_env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    m_env.insert(QStringLiteral("DISPLAY"), x11Display);
    m_process.setProcessEnvironment(m_env);
}

void ProgramUnderTest::setEnvironmentVariable(const QString &name, const QString &value)
{
    m_env.insert(name, value);
    m_process.setProcessEnvironment(m_env);
}

void ProgramUnderTest::setProxy(const QString &address)
{
    // Programs and libraries differ in which spelling they read, so both are set.
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        m_env.insert(QString::fromLatin1(name), address);
    m_process.setProcessEnvironment(m_env);
}

void ProgramUnderTest::setProgram(const QString &path)
{
    m_process.setProgram(path);
}

// The files a process has mapped, each one once although a library usually has several mappings.
// Empty for a pid that is not positive or a process that cannot be read.
QStringList ProgramUnderTest::mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (pid <= 0 || !maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // address perms offset device inode path
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // The path is the sixth field, counted from 0 as 5. Empty fields are skipped because the
        // columns are padded, and taking everything to the end keeps a path with spaces whole.
        const QString path = QString::fromLocal8Bit(line).section(QLatin1Char(' '), 5, -1, QString::SectionSkipEmpty).trimmed();
        // Drops mappings without a file, whose field is empty or a name such as "[heap]".
        if (path.startsWith(QLatin1Char('/')) && !files.contains(path))
            files << path;
    }
    return files;
}

// Writes one list with an item for each host, in place of any lists file already there.
bool ProgramUnderTest::writeLinks(const QStringList &hosts) const
{
    AppList list;
    list.name = QStringLiteral("Links");
    for (const QString &host : hosts) {
        AppItem item;
        item.name = host;
        item.isURL = true;
        item.appPath = QStringLiteral("https://%1/").arg(host);
        list.items << item;
    }
    return writeFile(home(QStringLiteral("data/Wrenhollow/lists.json")), ListsCodec::encodeLists({list}));
}

// launch() is satisfied once the process exists; this also waits until the program says that its
// panel is ready.
bool ProgramUnderTest::start()
{
    return launch() && waitForTrace(QStringLiteral("wrenhollow.panel: ready"));
}

bool ProgramUnderTest::launch()
{
    m_process.start();
    return m_process.waitForStarted(eventTimeoutMs);
}

// False also when the process is already known to have ended, not only when the time runs out.
bool ProgramUnderTest::waitForExit(int timeoutMs)
{
    return m_process.waitForFinished(timeoutMs);
}

// Means something only after the program has ended. A crash gives -1.
int ProgramUnderTest::exitCode() const
{
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

bool ProgramUnderTest::waitForTrace(const QString &line, int timeoutMs)
{
    // A found line is itself part of the result, so an empty list can only mean failure.
    return !traceUntil(line, timeoutMs).isEmpty();
}

// Gives the lines from the mark up to and including the first that ends with `line`, in any letter
// case, so text before it on the line does no harm. Success moves the mark past that line. Failure
// gives an empty list and leaves the mark, so the same output can be searched again.
QStringList ProgramUnderTest::traceUntil(const QString &line, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Asked before the read: if the program has ended by now, the read below gets the last it
        // said, and giving up afterwards misses nothing.
        const bool ended = m_process.state() != QProcess::Running;
        m_stderr += m_process.readAllStandardError();
        // Only whole lines: the one waited for may still be on its way.
        const qsizetype end = m_stderr.lastIndexOf('\n') + 1;
        QStringList lines;
        // Every pass starts again at the mark. With "a\nb\nsh" gathered, `end` is 4, so "a" and
        // "b" are compared and "sh" waits for its rest. Without any line break `end` is 0 and
        // nothing is compared.
        for (qsizetype from = m_traceMark; from < end;) {
            const qsizetype next = m_stderr.indexOf('\n', from) + 1;
            lines << QString::fromLocal8Bit(m_stderr.mid(from, next - from)).trimmed();
            from = next;
            if (lines.last().endsWith(line, Qt::CaseInsensitive)) {
                m_traceMark = next;
                return lines;
            }
        }
        if (ended || deadline.hasExpired()) {
            // A wait shorter than the usual one fails without a message, unless the program has
            // ended.
            if (timeoutMs >= eventTimeoutMs || ended)
                qWarning().noquote() << "No trace line" << line << (ended ? "(the program ended)" : "")
                                     << "in what the program said:\n" << QString::fromLocal8Bit(m_stderr.right(4000));
            return {};
        }
        // The test's own event loop runs meanwhile: the program may be waiting on it (a D-Bus
        // service the test provides).
        (void)QTest::qWaitFor([&] { return m_process.bytesAvailable() > 0 || m_process.state() != QProcess::Running; },
                              int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
}

// Leaves everything said so far out of later waits. Call it before the action whose trace is
// wanted, or an older line of the same text would satisfy the wait.
void ProgramUnderTest::skipTrace()
{
    m_stderr += m_process.readAllStandardError();
    m_traceMark = m_stderr.size();
}

// Leaves the mark where it is, so asking again gives the same lines and any new ones. The last may
// be incomplete.
QStringList ProgramUnderTest::traceSinceMark()
{
    m_stderr += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_stderr.mid(m_traceMark)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Keeps order and repeats, so a test can compare the whole sequence. "wrenhollow.panel: shown"
// gives "shown", while "wrenhollow.panel: ready" is no step and is left out.
QStringList ProgramUnderTest::showHideSteps(const QStringList &trace)
{
    static const QString prefix = QStringLiteral("wrenhollow.panel: ");
    static const QStringList steps{QStringLiteral("show"), QStringLiteral("shown"), QStringLiteral("hide"),
                                   QStringLiteral("hidden")};
    QStringList out;
    for (const QString &line : trace)
        if (line.startsWith(prefix) && steps.contains(line.mid(prefix.size())))
            out << line.mid(prefix.size());
    return out;
}

bool ProgramUnderTest::showLauncher()
{
    // The trace may hold a "shown" from an earlier time, which would end the wait at once.
    skipTrace();
    return runAgain() == 0 && waitForTrace(QStringLiteral("wrenhollow.panel: shown"));
}

bool ProgramUnderTest::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

int ProgramUnderTest::runAgain(int timeoutMs)
{
    return runAgainWith({}, timeoutMs);
}

// Starts the same binary once more with the same environment, and so the same home, while the
// first may still run. Gives its exit code, or -1 if it did not start, crashed or had to be killed
// at the timeout.
int ProgramUnderTest::runAgainWith(const QStringList &arguments, int timeoutMs)
{
    QProcess again;
    again.setProcessEnvironment(m_env);
    again.start(m_process.program(), arguments);
    if (!again.waitForFinished(timeoutMs)) {
        again.kill();
        again.waitForFinished();
        return -1;
    }
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
}

void ProgramUnderTest::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    stopProcess(m_process);
    // What it said while ending is kept for standardError() and later looks at the trace.
    m_stderr += m_process.readAllStandardError();
}

// Everything since the start, whatever the mark; the mark does not move.
QString ProgramUnderTest::standardError()
{
    m_stderr += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_stderr);
}

// Gives only what the tool printed. One that could not be started looks the same as one that
// printed nothing.
QString ProgramUnderTest::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A loaded machine may take seconds to start a small tool: as long as any event.
    p.waitForFinished(eventTimeoutMs);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool ProgramUnderTest::xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(eventTimeoutMs) && p.exitCode() == 0;
}

bool ProgramUnderTest::click(QPoint at, const QString &button)
{
    // One connection: the server takes the move before the press.
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), button});
}

QRect ProgramUnderTest::visiblePanel()
{
    return visibleWindow(true);
}

QRect ProgramUnderTest::visibleOrdinaryWindow()
{
    return visibleWindow(false);
}

// The first viewable window with exactly the program's title and the wanted override-redirect
// state. That state tells the launcher panel, which bypasses the window manager, from the
// program's ordinary windows.
QRect ProgramUnderTest::visibleWindow(bool overrideRedirect)
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^Wrenhollow$")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        // A window that went away since the search gives no such text and is passed over here.
        if (!info.contains(QStringLiteral("IsViewable")))
            continue;
        if (info.contains(QStringLiteral("Override Redirect State: yes")) != overrideRedirect)
            continue;
        return geometryIn(info);
    }
    return {};
}

QList<QRect> ProgramUnderTest::overrideWindows()
{
    // Asked of the display directly, every question sent before the first answer is read:
    // tests poll this while a menu opens.
    QList<QRect> out;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) == 0) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (const XcbReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr)}) {
            const xcb_window_t *children = xcb_query_tree_children(tree.get());
            const int count = xcb_query_tree_children_length(tree.get());
            std::vector<xcb_get_window_attributes_cookie_t> attributes;
            std::vector<xcb_get_geometry_cookie_t> geometries;
            // With 100 windows this sends 200 questions and then waits about once, where asking
            // one by one would wait 200 times.
            for (int i = 0; i < count; ++i) {
                attributes.push_back(xcb_get_window_attributes(c, children[i]));
                geometries.push_back(xcb_get_geometry(c, children[i]));
            }
            // Top first, as xwininfo lists them.
            for (int i = count - 1; i >= 0; --i) {
                // The tree lists children from the bottom of the stack up, hence the loop from the
                // end. A window destroyed in the meantime has no reply and is left out.
                const XcbReply<xcb_get_window_attributes_reply_t> a{xcb_get_window_attributes_reply(c, attributes[i], nullptr)};
                const XcbReply<xcb_get_geometry_reply_t> g{xcb_get_geometry_reply(c, geometries[i], nullptr)};
                if (a && g && a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE
                    && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
                    out << QRect(g->x, g->y, g->width, g->height);
            }
        }
    }
    xcb_disconnect(c);
    return out;
}

// An answer without these numbers gives an empty rect, since an empty capture converts to 0.
QRect ProgramUnderTest::screenGeometry()
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    const auto w = QRegularExpression(QStringLiteral("Width:\\s+(\\d+)")).match(info);
    const auto h = QRegularExpression(QStringLiteral("Height:\\s+(\\d+)")).match(info);
    return QRect(0, 0, w.captured(1).toInt(), h.captured(1).toInt());
}

QImage ProgramUnderTest::screenshot(const QString &saveAs)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Window 0 stands for the whole screen, so the picture shows the windows of other programs
    // too.
    const QImage image = screen->grabWindow(0).toImage();
    if (!saveAs.isEmpty()) {
        QDir().mkpath(QFileInfo(saveAs).absolutePath());
        image.save(saveAs);
    }
    return image;
}

// Creates missing directories and replaces an existing file. A short write counts as failure, as
// does an error, whose -1 never equals a size.
bool ProgramUnderTest::writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
