/*
 * Derives the panel's window flags from the session type: a managed dialog under Wayland,
 * otherwise a window that bypasses the manager. keepOutOfWindowLists leaves a null, visible or
 * unmanaged panel alone, and does nothing where X11 is not available.
 */
#include "shell/panel/PanelWindowKind.h"

#include "platform/x11/SessionType.h"
#include "platform/x11/X11Windows.h"

#include <QWidget>

bool PanelWindowKind::managedByWindowManager()
{
    return isWayland();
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
    // Unmapped: the window carries the state and the window manager reads it when mapping.
    if (panel && !panel->isVisible() && managedByWindowManager() && X11Windows::available())
        X11Windows::keepOutOfWindowLists(quint32(panel->winId()));
}
