#pragma once

#include <QString>

// What kind of desktop session the program runs in.
class DisplaySession
{
public:
    // A Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE is "wayland").
    static bool isWayland();
    // Before the application object exists: on Wayland, run our windows through XWayland so
    // the panel can place itself and stay on top, unless the user chose a platform or the
    // session has no X server.
    static void preferXcbOnWayland();
    // Before the application object exists: why the program cannot show its windows (no
    // display named, or the X server named cannot be reached), as one line; empty when it can.
    // A platform that needs no display (offscreen, for example) is never a problem. The X
    // connection made to find out is kept as the program's own (XcbConnection::shared()).
    static QString displayProblem();
};
