#pragma once

// What kind of desktop session the program runs in.
class DisplaySession
{
public:
    // A Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE is "wayland").
    static bool isWayland();
    // Before the application object exists: on Wayland, run our windows through XWayland so
    // the panel can place itself and stay on top, unless the user chose a platform.
    static void preferXcbOnWayland();
};
