// Start to a usable panel: from exec until the launcher's panel is mapped on the display, the
// program asked to show it as soon as it listens for requests (as a second start or the
// shortcut would), against a bare Qt Widgets program that shows one 1067 px frameless panel
// at start. Each sample is a fresh process; the two take turns. Needs an X display (Xvfb).
// Prints the figures; asserts nothing.
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

int bareChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::BarePanel panel;
    panel.show();
    return app.exec();
}

// One try at the program's request socket; true once "toggle" went out.
bool sendToggle(const QString &socketPath)
{
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
        sent = ::write(fd, "toggle\n", 7) == 7;
    ::close(fd);
    return sent;
}

// Milliseconds from starting `program` until a window of at least 1000 px is mapped on the
// root window; -1 when none comes within five seconds.
double startToMapped(xcb_connection_t *c, const QString &program, const QStringList &args,
                     const QProcessEnvironment &env, const QString &socketPath)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    double ms = -1;
    bool toggled = socketPath.isEmpty();
    while (ms < 0 && t.elapsed() < 5000) {
        if (!toggled)
            toggled = sendToggle(socketPath);
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && ms < 0) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, map->window), nullptr);
                if (g && g->width >= 1000)
                    ms = t.nsecsElapsed() / 1e6;
                std::free(g);
            }
            std::free(e);
        }
        if (ms < 0)
            QThread::usleep(500);
    }
    stopProcess(p);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "bare") == 0)
        return bareChild(argc, argv);

    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::printf("needs an X display (DISPLAY)\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, it.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const QString self = QString::fromLocal8Bit(argv[0]);
    // Another build of the program can be named on the command line, to hold two against each other.
    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WRENHOLLOW_PROGRAM);
    bench::SessionBus bus;
    bench::ProgramHome home;
    home.useSessionBus(bus.address());
    std::vector<double> bare, full, ratio;
    for (int i = 0; i < 10; ++i) {
        const double b = startToMapped(c, self, {QStringLiteral("bare")}, home.environment(), {});
        const double f = startToMapped(c, program, {}, home.environment(), home.socketPath());
        if (i == 0 || b < 0 || f < 0)
            continue; // the first pair warms the caches
        bare.push_back(b);
        full.push_back(f);
        ratio.push_back(f / b);
    }
    std::printf("start to usable panel, exec to panel mapped (median of %zu pairs; target 1.3x the bare program)\n",
                ratio.size());
    std::printf("  bare %.1f ms, wrenhollow %.1f ms, ratio %.2fx (pairwise median)\n", bench::median(bare),
                bench::median(full), bench::median(ratio));
    xcb_disconnect(c);
    return 0;
}
