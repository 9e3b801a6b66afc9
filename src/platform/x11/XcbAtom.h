#pragma once

#include <xcb/xcb.h>

#include <string_view>

// The X connection Qt's windows live on, and the atom lookup every user of it repeats.

// Qt's own connection to the X server; null on another platform or before the application object.
xcb_connection_t *qtXcbConnection();

// The atom named `name`, made on the server if need be (unless `onlyIfExists`); XCB_ATOM_NONE
// when there is none or the server does not answer. Waits for the answer.
xcb_atom_t internAtom(xcb_connection_t *c, std::string_view name, bool onlyIfExists = false);
// The answer to a question for an atom asked earlier, so that it could travel meanwhile.
xcb_atom_t internAtom(xcb_connection_t *c, xcb_intern_atom_cookie_t asked);
