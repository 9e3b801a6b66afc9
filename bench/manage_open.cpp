// The first open of the ring's manage mode, and what the ring costs to build before it: the
// ring view and its manage panel made as the program makes them, then a click on the pencil
// and the first frame that shows the panel. Each sample is a fresh process, as a first open
// pays for what nothing before it needed (the panel's widgets, fonts and symbols). Runs under
// the offscreen platform. Argument, optional: the number of samples (15). Prints the figures.
#include "LinkRing.h"
#include "ProgramRun.h"

#include "launcher/manage/ManagePanelView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/RingRoundButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

double msSince(QElapsedTimer &timer)
{
    const double ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return ms;
}

// Child: "<ring view ms> <manage install ms> <click ms> <first frame ms>".
int child(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    bench::LinkRingStore store(home, 3, 9);
    AppState *state = store.state();

    QElapsedTimer timer;
    timer.start();
    CircularLauncherView view(state, [] {});
    const double ringMs = msSince(timer);
    ManagePanelView::install(&view, state);
    const double installMs = msSince(timer);

    view.resize(view.sizeHint());
    view.show();
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 10);

    timer.restart();
    view.manageButton()->click();
    const double clickMs = msSince(timer);
    // The panel shows from the first step of its slide on.
    while (!view.managePanel() || !view.managePanel()->isVisible())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    timer.restart();
    view.repaint();
    const double frameMs = msSince(timer);

    std::printf("%.3f %.3f %.3f %.3f\n", ringMs, installMs, clickMs, frameMs);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv);

    const int samples = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    std::vector<double> ring, install, click, frame, open;
    for (int i = 0; i < samples; ++i) {
        QProcess p;
        p.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("child")});
        p.waitForFinished(30000);
        const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 4)
            continue;
        ring.push_back(fields[0].toDouble());
        install.push_back(fields[1].toDouble());
        click.push_back(fields[2].toDouble());
        frame.push_back(fields[3].toDouble());
        open.push_back(fields[2].toDouble() + fields[3].toDouble());
    }
    std::printf("ring and manage panel, 3 lists of 9 links, median of %zu fresh processes\n", ring.size());
    std::printf("  ring view built:                 %.2f ms\n", bench::median(ring));
    std::printf("  manage panel installed:          %.2f ms\n", bench::median(install));
    std::printf("  pencil click handled:            %.2f ms\n", bench::median(click));
    std::printf("  first frame showing the panel:   %.2f ms\n", bench::median(frame));
    std::printf("  first open (click + frame):      %.2f ms\n", bench::median(open));
    return 0;
}
