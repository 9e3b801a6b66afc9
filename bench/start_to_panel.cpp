// Start to a usable panel: from exec until the launcher's panel is mapped on the display, and
// until its first frame reaches the display, the program asked to show it as soon as it listens
// for requests (as a second start or the shortcut would), against a bare Qt Widgets program that
// shows one 1067 px frameless panel at start. Each sample is a fresh process; the two take
// turns. Needs an X display (Xvfb) with the DAMAGE extension. Prints the figures; asserts nothing.
#include "PanelWatch.h"
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

int bareChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::BarePanel panel;
    panel.show();
    return app.exec();
}

struct StartTimes
{
    double mapped = -1;     // ms until a window of at least 1000 px is mapped
    double firstFrame = -1; // ms until the program's first frame shows in that window
};

// Times from starting `program` until its panel is mapped and until its first frame shows;
// -1 for what does not come within five seconds. Every window the program makes is watched
// for drawing from the moment it exists. The server may fill a window as it maps it, so the
// first frame is the first drawing after which the panel's middle differs from what it was
// at the map.
StartTimes startToPanel(xcb_connection_t *c, uint8_t damageEvent, const QString &program, const QStringList &args,
                        const QProcessEnvironment &env, const QString &socketPath)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    bench::FirstFrameWatch watch(c, damageEvent, t);
    bool toggled = socketPath.isEmpty();
    while (watch.firstFrameMs < 0 && t.elapsed() < 5000) {
        if (!toggled)
            toggled = bench::sendToggle(socketPath);
        watch.poll();
        if (watch.firstFrameMs < 0)
            QThread::usleep(250);
    }
    watch.finish();
    stopProcess(p);
    watch.drain();
    return {watch.mappedMs, watch.firstFrameMs};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "bare") == 0)
        return bareChild(argc, argv);

    const bench::DamageDisplay display = bench::openDamageDisplay();
    if (!display.c)
        return 1;
    xcb_connection_t *c = display.c;
    const uint8_t damageEvent = display.damageEvent;

    const QString self = QString::fromLocal8Bit(argv[0]);
    // Another build of the program can be named on the command line, to hold two against each other.
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WRENHOLLOW_PROGRAM);
    bench::SessionBus bus;
    bench::ProgramHome home;
    home.useSessionBus(bus.address());
    std::vector<double> bareMap, fullMap, mapRatio, bareFrame, fullFrame, frameRatio;
    const auto bareStart = [&] {
        return startToPanel(c, damageEvent, self, {QStringLiteral("bare")}, home.environment(), {});
    };
    const auto fullStart = [&] {
        return startToPanel(c, damageEvent, program, {}, home.environment(), home.socketPath());
    };
    // A single start varies by a fifth on a busy machine, and so does a median of a few pairs:
    // enough pairs for a steady median, each pair's order turned every time so that neither
    // program always starts right after the other has gone.
    constexpr int kPairs = 31;
    for (int i = 0; i < kPairs; ++i) {
        StartTimes b, f;
        if (i % 2 == 0) {
            b = bareStart();
            f = fullStart();
        } else {
            f = fullStart();
            b = bareStart();
        }
        if (i == 0 || b.firstFrame < 0 || f.firstFrame < 0)
            continue; // the first pair warms the caches
        bareMap.push_back(b.mapped);
        fullMap.push_back(f.mapped);
        mapRatio.push_back(f.mapped / b.mapped);
        bareFrame.push_back(b.firstFrame);
        fullFrame.push_back(f.firstFrame);
        frameRatio.push_back(f.firstFrame / b.firstFrame);
    }
    std::printf("start to usable panel (median of %zu pairs; target 1.3x the bare program)\n", mapRatio.size());
    std::printf("  exec to panel mapped:      bare %.1f ms, wrenhollow %.1f ms, ratio %.2fx (pairwise median)\n",
                bench::median(bareMap), bench::median(fullMap), bench::median(mapRatio));
    std::printf("  exec to first frame drawn: bare %.1f ms, wrenhollow %.1f ms, ratio %.2fx (pairwise median)\n",
                bench::median(bareFrame), bench::median(fullFrame), bench::median(frameRatio));
    xcb_disconnect(c);
    return 0;
}
