#pragma once

// What the whole-program benchmarks that watch the launcher from outside share: a request to
// the program's socket, and one pixel of a window read back from the display.
#include <QString>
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

} // namespace bench
