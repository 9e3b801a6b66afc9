#pragma once

// Whether windows with an alpha channel are shown see-through: a compositing manager runs on
// the X display (it owns _NET_WM_CM_S0), or the platform is not X11, where the display
// server composites anyway. Without one, transparent pixels of a window show as black, so
// rounded windows cut themselves to their shape instead.
bool compositorRunning();
