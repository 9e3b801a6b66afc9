#pragma once

// A Wayland session: WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE says "wayland" (in any case,
// as some login managers write it). There the hot key goes through the portal, and the X
// display (XWayland) sees neither the whole keyboard nor the whole pointer.
bool isWayland();
