#pragma once

#include "platform/x11/XcbReply.h"

#include <xcb/xcb.h>

// Waits until the X server has handled every request sent so far on `c`: the cheapest request
// that has a reply is sent, and its reply can only come after the others are done.
inline void xcbRoundTrip(xcb_connection_t *c)
{
    XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}
