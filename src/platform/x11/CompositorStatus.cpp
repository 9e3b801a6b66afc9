/*
 * Off X11 the answer is yes; on X11 the compositing selection's owner decides.
 */
#include "platform/x11/CompositorStatus.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbSelection.h"

#include <QGuiApplication>

bool compositorRunning()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t *c = qtXcbConnection();
    if (!c)
        return false;
    const xcb_atom_t selection = internAtom(c, "_NET_WM_CM_S0", true);
    // The atom can outlast the compositor, so an owner is required too.
    return selection != XCB_ATOM_NONE && selectionHasOwner(c, selection);
}
