#pragma once

#include <QRegion>

class QWindow;

// Blur of what lies behind a translucent window, where the window manager offers it. On X11
// KWin's blur effect announces the _KDE_NET_WM_BLUR_BEHIND_REGION property on the root
// window and blurs, behind each window carrying that property, the rectangles it lists (in
// device pixels). Other window managers and compositors offer no such request on X11; there,
// and on other platforms, nothing is asked and the window keeps its plain translucent tint.
namespace BlurBehind {

// A compositor runs and it announces the blur request.
bool available();

// Asks for blur behind `region` (window coordinates, device-independent pixels) of `window`,
// or withdraws the request when the region is empty or blur is not offered. Returns whether
// blur is now requested.
bool apply(QWindow *window, const QRegion &region);

// What `window` asks for now, in device pixels (empty when nothing); for tests.
QRegion requested(QWindow *window);

} // namespace BlurBehind
