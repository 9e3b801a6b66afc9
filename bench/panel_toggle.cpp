// Time from a toggle request to the launcher panel's first painted frame, in process, on the
// X display in DISPLAY (Xvfb in the test setup), against a bare Qt Widgets program showing its
// one 1067 px frameless panel. Start-up builds the panel when idle; the first toggle shows it
// for the first time, later ones reuse everything. The first show happens once a process, so
// each run is a fresh process, five of each, taking turns. Prints the figures; asserts nothing.
#include "ProgramRun.h"

#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int laterToggles = 30;
constexpr int processes = 5;

// Milliseconds from `show` until `painted` fires (or -1 after two seconds).
template<typename Show, typename Connect>
double showToFrameMs(Show show, Connect connectPainted)
{
    QElapsedTimer timer;
    QEventLoop loop;
    double ms = -1;
    timer.start();
    show();
    QMetaObject::Connection c = connectPainted(&loop, [&] {
        if (ms < 0)
            ms = timer.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return ms;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Prints "<first show ms> <median of later shows ms>".
int wrenhollowChild()
{
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    settle(1000); // start-up builds and prepares the panel once the event loop is idle
    auto toggle = [&] {
        return showToFrameMs([&] { delegate.panel()->toggleLauncher(); },
                             [&](QObject *context, std::function<void()> f) {
                                 return QObject::connect(delegate.panel()->launcherPanel(), &WrenhollowPanel::framePainted,
                                                         context, f);
                             });
    };
    const double first = toggle();
    std::vector<double> later;
    for (int i = 0; i < laterToggles; ++i) {
        delegate.hideLauncher(0);
        settle(100);
        later.push_back(toggle());
    }
    std::printf("%.3f %.3f\n", first, bench::median(later));
    return 0;
}

int bareChild()
{
    bench::BarePanel panel;
    panel.winId();
    settle(1000);
    // Reported one turn after the paint, as the launcher's panel does.
    QTimer relay;
    relay.setSingleShot(true);
    relay.setInterval(0);
    panel.painted = [&relay] { relay.start(); };
    auto show = [&] {
        return showToFrameMs([&] { panel.show(); }, [&](QObject *context, std::function<void()> f) {
            return QObject::connect(&relay, &QTimer::timeout, context, f);
        });
    };
    const double first = show();
    std::vector<double> later;
    for (int i = 0; i < laterToggles; ++i) {
        panel.hide();
        settle(100);
        later.push_back(show());
    }
    std::printf("%.3f %.3f\n", first, bench::median(later));
    return 0;
}

std::pair<double, double> runChild(const QString &self, const QString &mode, const bench::ProgramHome &home)
{
    QProcess p;
    p.setProcessEnvironment(home.environment());
    p.start(self, {mode});
    p.waitForFinished(30000);
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    return {fields.value(0).toDouble(), fields.value(1).toDouble()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "wrenhollow") == 0)
        return wrenhollowChild();
    if (argc > 1 && qstrcmp(argv[1], "bare") == 0)
        return bareChild();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("note: platform %s, not xcb\n", qPrintable(QGuiApplication::platformName()));

    const QString self = QString::fromLocal8Bit(argv[0]);
    std::vector<double> bareFirst, bareLater, first, later;
    bench::SessionBus bus;
    {
        // A display server fills in its own screen memory the first time a window covers that
        // part of the screen, which a desktop in use has long done: one pair, not counted,
        // takes that cost off the pairs measured.
        bench::ProgramHome home;
        home.useSessionBus(bus.address());
        runChild(self, QStringLiteral("bare"), home);
        runChild(self, QStringLiteral("wrenhollow"), home);
    }
    for (int i = 0; i < processes; ++i) {
        bench::ProgramHome home;
        home.useSessionBus(bus.address());
        const auto b = runChild(self, QStringLiteral("bare"), home);
        const auto w = runChild(self, QStringLiteral("wrenhollow"), home);
        bareFirst.push_back(b.first);
        bareLater.push_back(b.second);
        first.push_back(w.first);
        later.push_back(w.second);
    }
    std::printf("toggle to first painted frame, median of %d processes (targets: 8 ms later, 16 ms first)\n",
                processes);
    std::printf("  first show after start: wrenhollow %.2f ms, bare %.2f ms\n", bench::median(first),
                bench::median(bareFirst));
    std::printf("  later shows (median of %d each): wrenhollow %.2f ms, bare %.2f ms\n", laterToggles,
                bench::median(later), bench::median(bareLater));
    return 0;
}
