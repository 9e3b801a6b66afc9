#pragma once

#include <functional>

class QWidget;

// The launcher panel's place in the X11 stacking order. The panel bypasses the window manager
// and sits above ordinary windows only because it was raised last; a window the manager maps
// later is usually stacked under it. To let one of our windows (the settings window, a picker)
// come above it, the panel is restacked directly below that window's frame, so it stays where
// it is among the other windows, and is raised again when that window goes away.
class PanelStacking
{
public:
    // Restacks `panel` directly under the top-level frame of `window`. False when there is no
    // X11 display or either window is not mapped yet.
    static bool placeBelow(QWidget *panel, QWidget *window);
    // Puts the panel back on top of its siblings.
    static void raise(QWidget *panel);
    // Calls placeBelow once `window` has been mapped and shown by the window manager (at once
    // when it already is), then `then`. Without X11 there is nothing to restack: only `then`
    // runs, at once.
    static void placeBelowWhenShown(QWidget *panel, QWidget *window, std::function<void()> then = {});
};
