/*
 * Finds Qt's X connection and turns atom names into ids; the lookup by name sends its request and
 * awaits it through the overload taking a cookie.
 */
#include "platform/x11/XcbAtom.h"

#include "platform/x11/XcbReply.h"

#include <QGuiApplication>

xcb_connection_t *qtXcbConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *c, std::string_view name, bool onlyIfExists)
{
    return internAtom(c, xcb_intern_atom(c, onlyIfExists, uint16_t(name.size()), name.data()));
}

xcb_atom_t internAtom(xcb_connection_t *c, xcb_intern_atom_cookie_t asked)
{
    // With no error pointer given, xcb discards an error, leaving only a null reply.
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, asked, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
