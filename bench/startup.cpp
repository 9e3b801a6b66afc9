// Cold start to the event loop and idle memory: the program's start-up against a bare Qt
// Widgets program doing nothing. Runs itself as a child in each mode, so every sample is a
// fresh process (exec, linking, connecting to the display). Prints the figures.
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

// Child: build what the mode asks for, note when the event loop first turns, idle a while,
// then report "<ms to loop> <idle RSS KiB>".
int child(int argc, char *argv[], bool full)
{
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
    if (argc > 1 && (qstrcmp(argv[1], "bare") == 0 || qstrcmp(argv[1], "full") == 0))
        return child(argc, argv, qstrcmp(argv[1], "full") == 0);

    // Held for the whole run: a display server whose last client leaves starts over, which
    // would add its own set-up to every start measured; a desktop always has other clients.
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    QTemporaryDir home;
    bench::SessionBus bus;
    const QString self = QString::fromLocal8Bit(argv[0]);
    std::vector<double> bareIn, fullIn, bareWall, fullWall;
    long bareRss = 0, fullRss = 0;
    // The very first start in a new home opens the first-start language window (every script's
    // font); it is reported on its own, and the steady figures come from the starts after it.
    const Sample firstStart = runChild(self, QStringLiteral("full"), home, bus.address());
    for (int i = 0; i < 9; ++i) {
        const Sample b = runChild(self, QStringLiteral("bare"), home, bus.address());
        const Sample f = runChild(self, QStringLiteral("full"), home, bus.address());
        bareIn.push_back(b.inProcessMs);
        fullIn.push_back(f.inProcessMs);
        bareWall.push_back(b.spawnToLoopMs);
        fullWall.push_back(f.spawnToLoopMs);
        bareRss = std::max(bareRss, b.rssKiB);
        fullRss = std::max(fullRss, f.rssKiB);
    }
    const double bi = bench::median(bareIn), fi = bench::median(fullIn);
    std::printf("cold start to the event loop, median of 9 (target: 1.3x the bare program)\n");
    std::printf("  main() to loop:   bare %.1f ms, wrenhollow %.1f ms (%.2fx)\n", bi, fi, fi / bi);
    std::printf("  spawn to loop*:   bare %.1f ms, wrenhollow %.1f ms  (*wall time incl. exit, approx.)\n",
                bench::median(bareWall), bench::median(fullWall));
    std::printf("idle resident memory (target: 1.5x the bare program)\n");
    std::printf("  bare %ld KiB, wrenhollow %ld KiB (%.2fx), most of 9 starts\n", bareRss, fullRss,
                double(fullRss) / bareRss);
    std::printf("  first start in a new home, language window open: wrenhollow %ld KiB\n", firstStart.rssKiB);
    xcb_disconnect(display);
    return 0;
}
