#pragma once

#include <QByteArray>
#include <QtGlobal>

// What the shell asks of the window manager and the display about our own windows, on Qt's X
// connection. Off X11 each does nothing and answers false.
namespace X11Windows {
// Whether our windows are on an X display.
bool available();
// Sends what Qt has queued for the display now.
void flush();
// Waits until the display server has handled every request sent so far: a frame flushed before
// is on the screen (or with the compositor) once this returns.
void sync();
// Keeps `window` out of the taskbar or lets it in (_NET_WM_STATE_SKIP_TASKBAR): a mapped window
// asks the window manager; an unmapped one carries the state, which the window manager reads
// when mapping it, the other states kept.
void setSkipTaskbar(quint32 window, bool mapped, bool skip);
// An unmapped window kept out of the taskbar and the pager. Its state is replaced: Qt keeps what
// it does not set itself.
void keepOutOfWindowLists(quint32 window);
// Restacks `window` directly under the top-level frame of `other`. False when the frame is not
// found or the server refuses (a window not mapped yet).
bool placeBelowFrameOf(quint32 window, quint32 other);
// Whether a native event of Qt's (a native event filter's `eventType` and `message`) is the
// keyboard given to a window of ours by the window manager: only our windows select focus
// events on Qt's connection, and a keyboard grab ending (a menu closing) or the focus following
// the pointer is no answer of the window manager.
bool isFocusGiven(const QByteArray &eventType, const void *message);
// Whether the display's keyboard focus is on a window of ours now, asked of the server: every
// window Qt makes comes from the id range the server gave its connection.
bool hasKeyboardFocus();
} // namespace X11Windows
