/*
 * Tells whether a compositing manager runs, by asking the X server who owns the selection such a
 * manager holds for screen 0. Platforms other than xcb count as composited, and a missing
 * connection or failed reply as not.
 */
#include "platform/CompositorStatus.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

bool compositorRunning()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t *c = x11->connection();
    const QByteArray name = "_NET_WM_CM_S0";
    // The 1 asks only for an existing atom; if no client ever named it, there can be no owner.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.constData()), nullptr);
    if (!atom)
        return false;
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        if (auto *owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)) {
            owned = owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
    }
    std::free(atom);
    return owned;
}
