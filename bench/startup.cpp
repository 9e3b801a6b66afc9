// Cold start to the event loop and idle memory: the program's start-up against the bare Qt
// Widgets program of the other benchmarks, which shows one 1067 px frameless panel, and, for
// reference, against the same bare program with no window at all. The bare program is a
// program of its own that links nothing of ours; the launcher's start runs in a child of this
// one. Every sample is a fresh process (exec, linking, connecting to the display). Prints the
// figures.
#include "IdleReport.h"
#include "ProgramRun.h"

#include "platform/desktop/ApplicationIndexWarmUp.h"
#include "platform/session/FontWarmUp.h"
#include "platform/session/SessionBusWarmUp.h"
#include "platform/x11/XcbConnection.h"
#include "shell/input/DisplaySession.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Child: starts as the program does, then reports once idle.
int child(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The program checks the display first and keeps that connection as its own.
    XcbEarlyConnection x11 = DisplaySession::needsXServer() ? XcbEarlyConnection::open() : XcbEarlyConnection{};
    if (!DisplaySession::displayProblem(x11.isOpen()).isEmpty())
        return 1;
    XcbConnection::keepForShared(std::move(x11));
    // It readies the session bus on another thread at once and, as a start that no later start
    // waits on, the applications and the fonts once start-up is done.
    std::jthread applications;
    FontWarmUp fonts;
    QApplication app(argc, argv);
    const std::jthread sessionBus = SessionBusWarmUp::start();
    QApplication::setQuitOnLastWindowClosed(false);
    auto *delegate = new AppDelegate(&app);
    QTimer::singleShot(0, delegate, [delegate, &applications, &fonts] {
        delegate->applicationDidFinishLaunching();
        QTimer::singleShot(0, delegate, [&applications, &fonts] {
            applications = ApplicationIndexWarmUp::start();
            fonts.readFontList();
        });
    });
    bench::reportOnceIdle(sinceMain);
    return app.exec();
}

struct Sample { double spawnToLoopMs; double inProcessMs; long rssKiB; };

Sample runChild(const QString &program, const QStringList &args, const QTemporaryDir &home, const QString &bus)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(var), home.path());
    if (!bus.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(10000);
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    Sample s{};
    s.inProcessMs = fields.value(0).toDouble();
    s.rssKiB = fields.value(1).toLong();
    // The child idles 700 ms after start before it answers; what came before is start-up.
    s.spawnToLoopMs = double(t.elapsed()) - 700.0;
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "full") == 0)
        return child(argc, argv);

    // Held for the whole run: a display server whose last client leaves starts over, which
    // would add its own set-up to every start measured; a desktop always has other clients.
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    QTemporaryDir home;
    bench::SessionBus bus;
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString bareProgram = QStringLiteral(WRENHOLLOW_BARE_PROGRAM);
    const QStringList full{QStringLiteral("full")}, panel{QStringLiteral("panel")}, noWindow;
    struct Series { std::vector<double> in, wall; long rss = 0; };
    Series windowless, bare, launcher;
    auto add = [](Series &series, const Sample &s) {
        series.in.push_back(s.inProcessMs);
        series.wall.push_back(s.spawnToLoopMs);
        series.rss = std::max(series.rss, s.rssKiB);
    };
    // The very first start in a new home opens the first-start language window (every script's
    // font); it is reported on its own, and the steady figures come from the starts after it.
    const Sample firstStart = runChild(self, full, home, bus.address());
    // The display server fills in its own screen memory the first time a window covers it; a
    // bare start not counted takes that off the first one measured.
    runChild(bareProgram, panel, home, bus.address());
    for (int i = 0; i < 9; ++i) {
        add(bare, runChild(bareProgram, panel, home, bus.address()));
        add(launcher, runChild(self, full, home, bus.address()));
        add(windowless, runChild(bareProgram, noWindow, home, bus.address()));
    }
    // Time is compared with the program without a window: the bare one's first turn of the
    // loop includes painting its shown panel, which the launcher does only when asked. Memory is
    // compared with the bare program: each then holds one panel's window buffer.
    const double fi = bench::median(launcher.in), wi = bench::median(windowless.in), bi = bench::median(bare.in);
    std::printf("cold start to the event loop, median of 9 (target: 1.3x)\n");
    std::printf("  main() to loop:   no window %.1f ms, wrenhollow %.1f ms (%.2fx)\n", wi, fi, fi / wi);
    std::printf("                    bare, its panel shown and painted %.1f ms (%.2fx)\n", bi, fi / bi);
    std::printf("  spawn to loop*:   no window %.1f ms, wrenhollow %.1f ms  (*wall time incl. exit, approx.)\n",
                bench::median(windowless.wall), bench::median(launcher.wall));
    std::printf("idle resident memory, most of 9 starts (target: 1.5x the bare program)\n");
    std::printf("  bare, its panel shown %ld KiB, wrenhollow %ld KiB (%.2fx), its launcher never opened\n",
                bare.rss, launcher.rss, double(launcher.rss) / bare.rss);
    std::printf("  no window %ld KiB (%.2fx)\n", windowless.rss, double(launcher.rss) / windowless.rss);
    std::printf("  first start in a new home, language window open: wrenhollow %ld KiB\n", firstStart.rssKiB);
    xcb_disconnect(display);
    return 0;
}
