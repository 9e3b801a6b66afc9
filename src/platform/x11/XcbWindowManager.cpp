/*
 * Climbs from a window to its ancestor just below the root, and sends client messages to the root.
 */
#include "platform/x11/XcbWindowManager.h"

#include "platform/x11/XcbReply.h"

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_window_t topLevelFrame(xcb_connection_t *c, xcb_window_t window)
{
    for (int depth = 0; depth < 32 && window != XCB_WINDOW_NONE; ++depth) {
        const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE)
            return XCB_WINDOW_NONE;
        // With a client inside a frame inside the root, the first pass moves to the frame and the
        // second returns it, after two round trips.
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

void askWindowManager(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    // The mask picks the receivers: clients that selected either substructure event on the root.
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}
