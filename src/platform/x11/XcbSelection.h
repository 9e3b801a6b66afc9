#pragma once

#include <xcb/xcb.h>

// Selections on the X display: who owns one is how a compositor, a system tray or a window
// manager says it runs.

// The window that owns `selection` now, XCB_WINDOW_NONE when none does or the server does not
// answer (one round trip).
xcb_window_t selectionOwner(xcb_connection_t *c, xcb_atom_t selection);
// Whether a client owns `selection` now.
bool selectionHasOwner(xcb_connection_t *c, xcb_atom_t selection);
// Makes `owner` the owner of `selection` (XCB_WINDOW_NONE gives it up), and waits until the
// server has handled it: true when `owner` holds it then.
bool claimSelection(xcb_connection_t *c, xcb_window_t owner, xcb_atom_t selection);
