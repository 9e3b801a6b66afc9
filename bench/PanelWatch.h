#pragma once

// What the whole-program benchmarks that watch the launcher from outside share: a request to
// the program's socket, and one pixel of a window read back from the display.
#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace bench {

// One try at the program's request socket; true once "toggle" went out.
inline bool sendToggle(const QString &socketPath)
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

// The colour of one pixel of a window, or 0 when it cannot be read.
inline uint32_t pixelAt(xcb_connection_t *c, xcb_window_t window, int x, int y)
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), 1, 1, ~0u), nullptr);
    uint32_t pixel = 0;
    if (image && xcb_get_image_data_length(image) >= 4)
        std::memcpy(&pixel, xcb_get_image_data(image), 4);
    std::free(image);
    return pixel & 0xffffff;
}

// The display, watched for windows made on the root and ready for DAMAGE: the connection and
// the number of the DAMAGE notify event. A null connection (after a line saying why) where the
// display or the extension is missing.
struct DamageDisplay
{
    xcb_connection_t *c = nullptr;
    uint8_t damageEvent = 0;
};

inline DamageDisplay openDamageDisplay()
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::printf("needs an X display (DISPLAY)\n");
        return {};
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_query_extension_reply_t *damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::printf("needs the DAMAGE extension\n");
        return {};
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, it.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    return {c, uint8_t(damageExtension->first_event + XCB_DAMAGE_NOTIFY)};
}

// Watches every window a program just started makes, for drawing from the moment it exists:
// the panel (the first window at least 1000 px wide) when it maps, and its first frame. The
// server may fill a window as it maps it, so the first frame is the first drawing after which
// the panel's middle differs from what it was at the map. Times are read on `clock`; a frame
// counts only once the clock runs.
class FirstFrameWatch
{
public:
    FirstFrameWatch(xcb_connection_t *c, uint8_t damageEvent, const QElapsedTimer &clock)
        : m_c(c), m_damageEvent(damageEvent), m_clock(clock)
    {
    }

    double mappedMs = -1;     // when the panel mapped, or -1
    double firstFrameMs = -1; // when its first frame showed, or -1

    // Takes the events there are.
    void poll()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(e);
                const xcb_damage_damage_t damage = xcb_generate_id(m_c);
                xcb_damage_create(m_c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                m_damages.push_back(damage);
                xcb_flush(m_c);
            } else if (type == XCB_MAP_NOTIFY && m_panel == XCB_NONE) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, map->window), nullptr);
                if (g && g->width >= 1000) {
                    mappedMs = m_clock.isValid() ? m_clock.nsecsElapsed() / 1e6 : -1;
                    m_panel = map->window;
                    m_middle = QPoint(g->width / 2, g->height / 2);
                    m_atMap = pixelAt(m_c, m_panel, m_middle.x(), m_middle.y());
                }
                std::free(g);
            } else if (type == m_damageEvent) {
                const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(e);
                // Reported again on the next drawing.
                xcb_damage_subtract(m_c, damaged->damage, XCB_NONE, XCB_NONE);
                xcb_flush(m_c);
                if (m_panel != XCB_NONE && damaged->drawable == m_panel && m_clock.isValid()
                    && pixelAt(m_c, m_panel, m_middle.x(), m_middle.y()) != m_atMap)
                    firstFrameMs = m_clock.nsecsElapsed() / 1e6;
            }
            std::free(e);
        }
    }

    // Stops watching; stop the program after this, then drain().
    void finish()
    {
        for (const xcb_damage_damage_t damage : m_damages)
            xcb_damage_destroy(m_c, damage);
        xcb_flush(m_c);
    }
    // What the last program left unread belongs to it, not to the next.
    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c))
            std::free(e);
    }

private:
    xcb_connection_t *m_c;
    uint8_t m_damageEvent;
    const QElapsedTimer &m_clock;
    std::vector<xcb_damage_damage_t> m_damages;
    xcb_window_t m_panel = XCB_NONE;
    QPoint m_middle;
    uint32_t m_atMap = 0;
};

} // namespace bench
