// Processor time the program spends on pointer movement over other programs: 2,000 fast
// moves (XTest, one a millisecond) across the screen, away from the corners, while the
// launcher is hidden; with the hot corner on and with it off, against a bare Qt Widgets
// program holding a hidden panel. Each figure is the median of three runs of 2,000 moves.
// Needs an X display with XTest and XInput 2 (Xvfb). Prints the figures; asserts nothing.
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

constexpr int moves = 2000;

struct XDisplay
{
    xcb_connection_t *c = nullptr;
    xcb_screen_t *screen = nullptr;
};

void moveTo(const XDisplay &d, int x, int y)
{
    xcb_test_fake_input(d.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, d.screen->root, int16_t(x), int16_t(y), 0);
    xcb_flush(d.c);
}

// A relative move, as a mouse makes: it reaches programs as raw motion too.
void moveBy(const XDisplay &d, int dx, int dy)
{
    xcb_test_fake_input(d.c, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, int16_t(dx), int16_t(dy), 0);
    xcb_flush(d.c);
}

void sync(const XDisplay &d)
{
    std::free(xcb_get_input_focus_reply(d.c, xcb_get_input_focus(d.c), nullptr));
}

// 2,000 moves, one a millisecond, circling around the screen's middle (never near a corner).
void sweep(const XDisplay &d)
{
    static const int steps[][2] = {{40, 0}, {30, 30}, {0, 40}, {-30, 30}, {-40, 0}, {-30, -30}, {0, -40}, {30, -30}};
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int i = 0; i < moves; ++i) {
        moveBy(d, steps[i % 8][0], steps[i % 8][1]);
        next.tv_nsec += 1'000'000;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    sync(d);
}

// Median processor seconds the process used per sweep.
double cpuPerSweep(const XDisplay &d, qint64 pid)
{
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        moveTo(d, d.screen->width_in_pixels / 2, d.screen->height_in_pixels / 2);
        bench::waitUntilIdle(pid);
        const qint64 before = bench::processCpuNs(pid);
        sweep(d);
        bench::waitUntilIdle(pid, 50);
        runs.push_back((bench::processCpuNs(pid) - before) / 1e9);
    }
    return bench::median(runs);
}

int bareChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::BarePanel panel;
    panel.winId();
    return app.exec();
}

double measureProgram(const XDisplay &d, const QString &program, const QStringList &args,
                      const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return -1;
    bench::waitUntilIdle(p.processId());
    const double seconds = cpuPerSweep(d, p.processId());
    stopProcess(p);
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "bare") == 0)
        return bareChild(argc, argv);

    XDisplay d;
    int screenNumber = 0;
    d.c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d.c)) {
        std::printf("needs an X display (DISPLAY)\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d.c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    d.screen = it.data;
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(d.c, &xcb_test_id);
    if (!xtest || !xtest->present) {
        std::printf("needs the XTest extension\n");
        return 1;
    }

    const QString self = QString::fromLocal8Bit(argv[0]);
    // Another build of the program can be named on the command line, to hold two against each other.
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WRENHOLLOW_PROGRAM);
    bench::SessionBus bus;
    bench::ProgramHome on, off("hotCornerEnabled=false\n");
    on.useSessionBus(bus.address());
    off.useSessionBus(bus.address());
    const double bare = measureProgram(d, self, {QStringLiteral("bare")}, on.environment());
    const double cornerOn = measureProgram(d, program, {}, on.environment());
    const double cornerOff = measureProgram(d, program, {}, off.environment());
    std::printf("processor time per %d fast pointer moves over other programs, launcher hidden "
                "(median of 3; targets 0.05 s with the hot corner on, about 0 with it off)\n", moves);
    std::printf("  bare Qt program:          %.4f s\n", bare);
    std::printf("  wrenhollow, hot corner on:  %.4f s\n", cornerOn);
    std::printf("  wrenhollow, hot corner off: %.4f s\n", cornerOff);
    xcb_disconnect(d.c);
    return 0;
}
