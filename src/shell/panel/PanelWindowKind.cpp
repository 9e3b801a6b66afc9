#include "shell/panel/PanelWindowKind.h"

#include "shell/input/DisplaySession.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}
} // namespace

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
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    // Unmapped: the window carries the state and the window manager reads it when mapping;
    // Qt keeps what it does not set itself.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(panel->winId()), state, XCB_ATOM_ATOM, 32,
                        uint32_t(skip.size()), skip.data());
}
