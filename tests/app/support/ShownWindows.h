#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The program's windows as the X server shows them, looked at from outside.
namespace ShownWindows {
struct Window
{
    quint32 id = 0;
    QRect geometry;
};

// A mapped window with exactly this title, or id 0.
Window titled(const QString &title);
// Every mapped window with this title.
QList<Window> allTitled(const QString &title);
// Our mapped launcher panel (the override-redirect window titled "Wrenhollow"), or 0.
quint32 panel();
// The position of a window's top-level frame (the window itself without a window manager)
// among the root's children, bottom first; -1 if absent.
int stackingIndex(quint32 window);
// The window that has the keyboard focus (0 for none).
quint32 focusWindow();
// Whether `window` is `inside` or one of its descendants.
bool isWithin(quint32 window, quint32 inside);
// Whether a mapped window with this title has the keyboard focus.
bool hasKeyboard(const QString &title);
// The names of the states a window carries in _NET_WM_STATE, as the window manager keeps them
// ("_NET_WM_STATE_SKIP_TASKBAR", …).
QStringList netWmState(quint32 window);
} // namespace ShownWindows
