#pragma once

#include <QtGlobal>

// A click on the tray icon is first a press on another program's window (the tray's): while
// the launcher is shown that press dismisses it as an outside click, and the tray reports the
// click to us only afterwards. That report must not show the launcher again. The first tray
// click after an outside dismissal, with the launcher hidden, no other press in between and
// no later than sameClickWindowMs, is taken as the same click and ignored. Any later press
// starts a click of its own: a click elsewhere and then a quick one on the tray reopens.
class TrayClickGuard
{
public:
    static constexpr qint64 sameClickWindowMs = 1000;

    void dismissedFromOutside(qint64 nowMs) { m_dismissedAt = nowMs; m_pending = true; }
    // A pointer button was pressed after the dismissing press.
    void pressSeen() { m_pending = false; }
    // Whether the tray click at nowMs should toggle the launcher.
    bool shouldToggle(bool launcherVisible, qint64 nowMs);

private:
    qint64 m_dismissedAt = 0;
    bool m_pending = false;
};
