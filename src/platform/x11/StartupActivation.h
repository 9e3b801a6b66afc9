#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

// Hands the window manager what a desktop gave the start that asked for a window, as for a
// window of a program the desktop just started: its startup id (the X11 startup notification
// id, or the Wayland activation token, which mutter takes in the same place) on the window
// before it maps, and the time of the user's action that the id names in the request for the
// focus. A compositor that keeps programs from taking the focus on their own lets a window
// that comes with these have it. On Qt's X connection; nothing happens without one.
namespace StartupActivation {
// Sets `_NET_STARTUP_ID` on an unmapped window, or removes it when `token` is empty (so a
// later show is not taken for the start before).
void setStartupId(quint32 window, const QByteArray &token);
// The time of the user's action, from a startup id that ends in "_TIME<n>".
std::optional<quint32> timeOf(const QByteArray &token);
// After the window mapped: asks the window manager to give it the focus, with that time
// (_NET_ACTIVE_WINDOW from an application). False when the token names no time.
bool requestFocus(quint32 window, const QByteArray &token);
} // namespace StartupActivation
