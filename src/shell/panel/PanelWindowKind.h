#pragma once

#include <Qt>

class QWidget;

// Whether the launcher's window bypasses the window manager or is one of its windows, and
// the window flags that follow from it.
//
// On X11 the panel is override-redirect: it lands exactly where it is put, above every window,
// and takes the keyboard itself. In a Wayland session, where the program is an X11 client of
// XWayland, it is an ordinary, managed window instead: frameless, kept above others, a dialog
// (so tiling compositors float it) that the window manager maps, places and focuses itself.
// The compositors' X window managers (weston, wlroots) do not let an override-redirect window
// keep the focus it took: they set it back to none at once, so the panel got no keys and
// read that loss as a click elsewhere. Their rule is sound (only the compositor decides the
// keyboard), so the panel asks for the focus the way every other window does.
//
// Rejected: a layer-shell surface (no Qt 6 LayerShellQt on Debian 12, Qt internals for a
// role of our own, and mutter has no layer shell); a transparent full-screen catcher under
// the panel (it would swallow the click that dismisses, which must reach the other program).
// The cost: the compositor places a managed window as it sees fit (sway and mutter centre it
// as asked, weston keeps it below its own panel), and it learns of a click elsewhere only as
// the focus leaving us, never of a click on a place that takes no focus.
namespace PanelWindowKind {
// True in a Wayland session.
bool managedByWindowManager();
Qt::WindowFlags windowFlags();
// Keeps a managed panel out of the taskbar, the pager and window switchers; call before
// every show (a window manager clears the state when the window is withdrawn).
void keepOutOfWindowLists(QWidget *panel);
} // namespace PanelWindowKind
