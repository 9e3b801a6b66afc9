#include "platform/x11/WindowActivation.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbReply.h"
#include "platform/x11/XcbWindowManager.h"

#include <QWindow>

#include <xcb/xcb.h>

namespace {
// The server's time now: the stamp on the notice of a property change, on a connection of its
// own so that no event of Qt's is taken.
xcb_timestamp_t serverTime()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t now = XCB_CURRENT_TIME;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t probe = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, rootWindow(c), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c);
        while (const XcbReply<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
                now = reinterpret_cast<const xcb_property_notify_event_t *>(event.get())->time;
                break;
            }
        }
    }
    xcb_disconnect(c);
    return now;
}

// Whether a window manager that takes _NET_ACTIVE_WINDOW requests runs.
bool managerActivates(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}
} // namespace

void WindowActivation::activate(QWindow *window)
{
    xcb_connection_t *c = qtXcbConnection();
    if (!window || !c || !window->isTopLevel())
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootWindow(c);
    const xcb_timestamp_t now = serverTime();
    if (managerActivates(c, root)) {
        // Noted as the window's last use too, which the guard compares against.
        const xcb_atom_t userTime = internAtom(c, "_NET_WM_USER_TIME");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, userTime, XCB_ATOM_CARDINAL, 32, 1, &now);
        askWindowManager(c, id, internAtom(c, "_NET_ACTIVE_WINDOW"), {1, now, 0, 0, 0}); // from an application
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, now);
    }
    xcb_flush(c);
}
