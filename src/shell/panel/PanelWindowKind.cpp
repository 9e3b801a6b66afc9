#include "shell/panel/PanelWindowKind.h"

#include "platform/x11/XcbAtom.h"
#include "shell/input/DisplaySession.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <array>

bool PanelWindowKind::managedByWindowManager()
{
    return DisplaySession::isWayland();
}

Qt::WindowFlags PanelWindowKind::windowFlags()
{
    const Qt::WindowFlags common = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
    if (managedByWindowManager())
        return Qt::Dialog | common;
    return Qt::Window | Qt::X11BypassWindowManagerHint | common;
}

void PanelWindowKind::keepOutOfWindowLists(QWidget *panel)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!panel || panel->isVisible() || !managedByWindowManager() || !x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"), internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    // Unmapped: the window carries the state and the window manager reads it when mapping;
    // Qt keeps what it does not set itself.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(panel->winId()), state, XCB_ATOM_ATOM, 32,
                        uint32_t(skip.size()), skip.data());
}
