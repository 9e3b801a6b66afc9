#pragma once

#include <QString>

// What kind of desktop session the program runs in, asked before the application object exists.
class DisplaySession
{
public:
    // On Wayland, run our windows through XWayland so the panel can place itself and stay on
    // top, unless the user chose a platform or the session has no X server.
    static void preferXcbOnWayland();
    // Whether Qt will put our windows on an X display (the xcb platform chosen, or none chosen
    // and no Wayland display), so the X server named must answer.
    static bool needsXServer();
    // Why the program cannot show its windows (no display named, or the X server needed does
    // not answer: `xServerAnswers` says whether a connection to it was made), as one line; empty
    // when it can. A platform that needs no display (offscreen, for example) is never a problem.
    static QString displayProblem(bool xServerAnswers);
};
