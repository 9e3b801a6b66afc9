// Cold start to the event loop and idle memory: the program's start-up against the bare Qt
// Widgets program of the other benchmarks, which shows one 1067 px frameless panel, and, for
// reference, against a Qt program with no window at all. Runs itself as a child in each mode,
// so every sample is a fresh process (exec, linking, connecting to the display). Prints the
// figures.
#include "ProcessStatus.h"
#include "ProgramRun.h"

#include "platform/ApplicationIndexWarmUp.h"
#include "platform/FontWarmUp.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace {
long residentKiB()
{
    return ProcessStatus::kibibytes("VmRSS");
}

enum class Mode { windowless, bare, full };

// Child: build what the mode asks for, note when the event loop first turns, idle a while,
// then report "<ms to loop> <idle RSS KiB>".
int child(int argc, char *argv[], Mode mode)
{
    const bool full = mode == Mode::full;
    QElapsedTimer sinceMain;
    sinceMain.start();
    // The program's own start readies applications and fonts on other threads meanwhile.
    std::optional<ApplicationIndexWarmUp> applications;
    std::optional<FontWarmUp> fonts;
    if (full) {
        applications.emplace();
        fonts.emplace();
    }
    QApplication app(argc, argv);
    if (fonts)
        fonts->applicationReady();
    QApplication::setQuitOnLastWindowClosed(false);
    std::optional<bench::BarePanel> panel;
    if (mode == Mode::bare) {
        panel.emplace();
        panel->show();
    }
    AppDelegate *delegate = nullptr;
    if (full) {
        delegate = new AppDelegate(&app);
        QTimer::singleShot(0, delegate, [delegate] { delegate->applicationDidFinishLaunching(); });
    }
    double toLoop = 0;
    QTimer::singleShot(0, &app, [&] {
        // Queued after start-up, so this runs once the event loop has taken over.
        QTimer::singleShot(0, &app, [&] { toLoop = sinceMain.nsecsElapsed() / 1e6; });
    });
    QTimer::singleShot(700, &app, [&] {
        std::printf("%.3f %ld\n", toLoop, residentKiB());
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

struct Sample { double spawnToLoopMs; double inProcessMs; long rssKiB; };

Sample runChild(const QString &self, const QString &mode, const QTemporaryDir &home, const QString &bus)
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
    p.start(self, {mode});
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
    if (argc > 1) {
        const QByteArray mode(argv[1]);
        if (mode == "windowless")
            return child(argc, argv, Mode::windowless);
        if (mode == "bare")
            return child(argc, argv, Mode::bare);
        if (mode == "full")
            return child(argc, argv, Mode::full);
    }

    // Held for the whole run: a display server whose last client leaves starts over, which
    // would add its own set-up to every start measured; a desktop always has other clients.
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    QTemporaryDir home;
    bench::SessionBus bus;
    const QString self = QString::fromLocal8Bit(argv[0]);
    struct Series { std::vector<double> in, wall; long rss = 0; };
    Series windowless, bare, full;
    auto add = [](Series &series, const Sample &s) {
        series.in.push_back(s.inProcessMs);
        series.wall.push_back(s.spawnToLoopMs);
        series.rss = std::max(series.rss, s.rssKiB);
    };
    // The very first start in a new home opens the first-start language window (every script's
    // font); it is reported on its own, and the steady figures come from the starts after it.
    const Sample firstStart = runChild(self, QStringLiteral("full"), home, bus.address());
    // The display server fills in its own screen memory the first time a window covers it; a
    // bare start not counted takes that off the first one measured.
    runChild(self, QStringLiteral("bare"), home, bus.address());
    for (int i = 0; i < 9; ++i) {
        add(bare, runChild(self, QStringLiteral("bare"), home, bus.address()));
        add(full, runChild(self, QStringLiteral("full"), home, bus.address()));
        add(windowless, runChild(self, QStringLiteral("windowless"), home, bus.address()));
    }
    // Time is compared with the program without a window: the bare one's first turn of the
    // loop includes painting its shown panel, which the launcher does only when asked. Memory is
    // compared with the bare program: each then holds one panel's window buffer.
    const double fi = bench::median(full.in), wi = bench::median(windowless.in), bi = bench::median(bare.in);
    std::printf("cold start to the event loop, median of 9 (target: 1.3x)\n");
    std::printf("  main() to loop:   no window %.1f ms, wrenhollow %.1f ms (%.2fx)\n", wi, fi, fi / wi);
    std::printf("                    bare, its panel shown and painted %.1f ms (%.2fx)\n", bi, fi / bi);
    std::printf("  spawn to loop*:   no window %.1f ms, wrenhollow %.1f ms  (*wall time incl. exit, approx.)\n",
                bench::median(windowless.wall), bench::median(full.wall));
    std::printf("idle resident memory, most of 9 starts (target: 1.5x the bare program)\n");
    std::printf("  bare, its panel shown %ld KiB, wrenhollow %ld KiB (%.2fx), its launcher never opened\n",
                bare.rss, full.rss, double(full.rss) / bare.rss);
    std::printf("  no window %ld KiB (%.2fx)\n", windowless.rss, double(full.rss) / windowless.rss);
    std::printf("  first start in a new home, language window open: wrenhollow %ld KiB\n", firstStart.rssKiB);
    xcb_disconnect(display);
    return 0;
}
