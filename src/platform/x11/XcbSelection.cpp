/*
 * Reads and sets selection owners; the ownership test and the claim both get their answer from
 * selectionOwner().
 */
#include "platform/x11/XcbSelection.h"

#include "platform/x11/XcbReply.h"

xcb_window_t selectionOwner(xcb_connection_t *c, xcb_atom_t selection)
{
    const XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

bool selectionHasOwner(xcb_connection_t *c, xcb_atom_t selection)
{
    return selectionOwner(c, selection) != XCB_WINDOW_NONE;
}

bool claimSelection(xcb_connection_t *c, xcb_window_t owner, xcb_atom_t selection)
{
    // Setting an owner has no reply of its own, so success is judged by reading the owner back.
    xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
    // The reply comes after the server has handled the request before it.
    return selectionOwner(c, selection) == owner;
}
