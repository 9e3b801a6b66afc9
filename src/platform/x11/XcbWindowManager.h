#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

// Talking to the window manager through the root window, as the EWMH rules have it.

// The root window of the connection's first screen.
xcb_window_t rootWindow(xcb_connection_t *c);
// The child of the root window that holds `window`: the frame a window manager put around it, or
// the window itself when nothing reparented it. XCB_WINDOW_NONE for the root itself, a window
// that is gone, or a tree deeper than any window manager makes.
xcb_window_t topLevelFrame(xcb_connection_t *c, xcb_window_t window);
// A request about `window` of `type` (_NET_ACTIVE_WINDOW, _NET_WM_STATE…): a client message
// to the root window, which the window manager selects. Not flushed.
void askWindowManager(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type, const std::array<uint32_t, 5> &data);
