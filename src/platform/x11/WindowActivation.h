#pragma once

class QWindow;

// Brings one of our top-level windows forward with the keyboard, for a request the user made
// where the display saw no input of ours: a tray menu entry chosen through the tray host, a
// later start. Qt stamps its request with the time of the last X event it had, which a window
// manager's focus-stealing guard (or, without one, the X server) refuses once another window
// has had the keyboard since; this asks with the server's time now, as GTK does for such a
// request. Nothing happens off X11.
namespace WindowActivation {
void activate(QWindow *window);
}
