// Time from a toggle request to the launcher panel's first painted frame, in process, on the
// X display in DISPLAY (Xvfb in the test setup). Start-up builds the panel when idle; the
// first toggle shows it for the first time, later ones reuse everything. Prints the figures; asserts nothing.
#include "shell/AppDelegate.h"
#include "shell/WrenhollowPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double toggleToFrameMs(AppDelegate &delegate)
{
    QElapsedTimer timer;
    QEventLoop loop;
    double ms = -1;
    timer.start();
    delegate.toggleLauncher();
    QMetaObject::Connection c = QObject::connect(delegate.launcherPanel(), &WrenhollowPanel::framePainted, &loop, [&] {
        ms = timer.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return ms;
}

void hideAndSettle(AppDelegate &delegate)
{
    delegate.hideLauncher(0);
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toUtf8());
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        std::printf("note: platform %s, not xcb\n", qPrintable(QGuiApplication::platformName()));

    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    // Start-up builds the panel once the event loop is idle.
    {
        QEventLoop idle;
        QTimer::singleShot(300, &idle, &QEventLoop::quit);
        idle.exec();
    }

    const double first = toggleToFrameMs(delegate);
    hideAndSettle(delegate);
    std::vector<double> warm;
    for (int i = 0; i < 30; ++i) {
        warm.push_back(toggleToFrameMs(delegate));
        hideAndSettle(delegate);
    }
    std::sort(warm.begin(), warm.end());
    std::printf("toggle to first painted frame (target 16 ms)\n");
    std::printf("  first toggle (panel built at start-up, first show): %.2f ms\n", first);
    std::printf("  later toggles, %zu runs: median %.2f ms, best %.2f ms, worst %.2f ms\n", warm.size(),
                warm[warm.size() / 2], warm.front(), warm.back());
    return 0;
}
