#pragma once

class QWidget;

// Whether the program's ordinary windows (settings, About, language) appear in the taskbar,
// the Linux stand-in for a Dock icon: "hideDockIcon" on (the default) keeps them out of it.
class TaskbarPolicy
{
public:
    static bool hidesWindows();
    // Marks a top-level window before it is shown (X11: _NET_WM_STATE_SKIP_TASKBAR).
    static void apply(QWidget *window);
};
