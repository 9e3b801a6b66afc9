#pragma once

class QWidget;

// Whether the program's ordinary windows (settings, About, language) appear in the taskbar,
// the Linux stand-in for a Dock icon: "hideDockIcon" on (the default) keeps them out of it.
class TaskbarPolicy
{
public:
    static bool hidesWindows();
    // Marks a top-level window before it is shown, or changes a shown one at once
    // (X11: _NET_WM_STATE_SKIP_TASKBAR).
    static void apply(QWidget *window);
    // The same for every window of ours that has been made, open or not (not the launcher,
    // menus or popups, which never show in a taskbar): the preference holds at once.
    static void applyToAll();
};
