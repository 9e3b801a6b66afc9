/*
 * Sets window state and stacking and reads the keyboard focus with direct X requests on Qt's
 * connection. Except for isFocusGiven, which looks only at the event it is handed, the functions
 * do nothing or return false without that connection. keepOutOfWindowLists leaves its request in
 * the output buffer, to go out with a later flush() or sync(); setSkipTaskbar flushes its own.
 */
#include "platform/x11/X11Windows.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbReply.h"
#include "platform/x11/XcbRoundTrip.h"
#include "platform/x11/XcbWindowManager.h"

#include <QList>

#include <array>

bool X11Windows::available()
{
    return qtXcbConnection() != nullptr;
}

void X11Windows::flush()
{
    if (xcb_connection_t *c = qtXcbConnection())
        xcb_flush(c);
}

void X11Windows::sync()
{
    if (xcb_connection_t *c = qtXcbConnection())
        xcbRoundTrip(c);
}

void X11Windows::setSkipTaskbar(quint32 window, bool mapped, bool skip)
{
    xcb_connection_t *c = qtXcbConnection();
    if (!c || !window)
        return;
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    if (mapped) {
        // _NET_WM_STATE_ADD or _REMOVE, from a normal application.
        askWindowManager(c, window, state, {skip ? 1u : 0u, skipTaskbar, 0, 1, 0});
    } else {
        // Before mapping, the property is ours to edit, and the window manager reads it when the
        // window maps. It is read first so that other states survive the replacement.
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr));
        QList<xcb_atom_t> atoms;
        // A missing property comes back with format 0 and leaves the list empty.
        if (reply && reply->format == 32) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
            // The length is in bytes, so 12 means 3 atoms. Dropping skipTaskbar here keeps it from
            // being listed twice below.
            for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
                if (values[i] != skipTaskbar)
                    atoms.append(values[i]);
        }
        if (skip)
            atoms.append(skipTaskbar);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
    }
    xcb_flush(c);
}

void X11Windows::keepOutOfWindowLists(quint32 window)
{
    xcb_connection_t *c = qtXcbConnection();
    if (!c || !window)
        return;
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"), internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    // Replaces the whole list, so states set on the window earlier are gone afterwards.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(skip.size()), skip.data());
}

bool X11Windows::placeBelowFrameOf(quint32 window, quint32 other)
{
    xcb_connection_t *c = qtXcbConnection();
    if (!c)
        return false;
    // Only windows with the same parent can be stacked against each other, and a window manager
    // usually puts a program's window inside a frame, so the frame serves as the sibling.
    const xcb_window_t frame = topLevelFrame(c, other);
    if (frame == XCB_WINDOW_NONE)
        return false;
    const uint32_t values[] = {frame, XCB_STACK_MODE_BELOW};
    const xcb_void_cookie_t cookie =
        xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    // Waits for the server's verdict; no error means the window was restacked.
    return !XcbReply<xcb_generic_error_t>(xcb_request_check(c, cookie));
}

bool X11Windows::isFocusGiven(const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
    // Grabs move the focus only for a while, and the pointer detail means the window merely lies
    // under the pointer.
    return focus->mode != XCB_NOTIFY_MODE_GRAB && focus->mode != XCB_NOTIFY_MODE_UNGRAB
        && focus->detail != XCB_NOTIFY_DETAIL_POINTER;
}

bool X11Windows::hasKeyboardFocus()
{
    xcb_connection_t *c = qtXcbConnection();
    if (!c)
        return false;
    const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    const xcb_setup_t *setup = xcb_get_setup(c);
    // Ids made on one connection share its base. With base 0x2400000 and mask 0x1fffff, window
    // 0x2400007 gives 0x2400000 and is ours.
    return (focus->focus & ~setup->resource_id_mask) == setup->resource_id_base;
}
