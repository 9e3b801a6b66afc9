#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

class XcbConnection;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

// Input anywhere on the X display, read as XInput2 raw events on the root window of our own
// connection. Raw events reach every client that selects them, whatever window has the
// pointer or the keyboard and whatever grab is active, and they carry no window and no
// position: a position is asked for with one pointer query when it is needed, and while the
// pointer moves, once a display frame.
//
// Pointer movement is watched for the hot corner, with the bare fact of each button press (to
// tell one click from the next); where presses land only while the launcher is shown. Of the
// keyboard only Escape is looked at, and nothing about any key is kept or logged.
class X11RawInput : public QObject
{
    Q_OBJECT
public:
    explicit X11RawInput(XcbConnection *connection, QObject *parent = nullptr);
    ~X11RawInput() override;

    // False without XInput 2.2: then nothing is ever reported.
    bool isAvailable() const;

    void setMotionWatched(bool watched);
    void setPressesWatched(bool watched);
    // Left and right presses anywhere reported as buttonPressed() (also while motion is watched).
    void setButtonsWatched(bool watched);
    bool motionWatched() const { return m_motion; }
    bool pressesWatched() const { return m_presses; }

    // Whether an X window is, or is inside the frame of, one of this program's own visible
    // windows. Used to tell a click on another program from a click on ours.
    bool isOwnWindow(xcb_window_t window) const;

Q_SIGNALS:
    // The pointer moved, in root-window pixels; at most once a display frame.
    void pointerMoved(const QPoint &position, bool buttonHeld);
    // A left or right press on a window of another program (or on the bare desktop).
    void outsideClick();
    // Any left or right press anywhere, while motion or presses are watched; before the
    // outsideClick it may cause.
    void buttonPressed();
    // Escape pressed while another program has the keyboard.
    void outsideEscape();

private:
    void select();
    void handleEvent(const xcb_generic_event_t *event);
    void handleEventsDone();
    // Looks at the pointer once; true when it moved since the last look for movement.
    bool queryPointer(bool click, bool motion);
    bool escapeKeycode(uint32_t keycode);

    QPointer<XcbConnection> m_connection;
    xcb_key_symbols_t *m_keySymbols = nullptr;
    bool m_motion = false;
    bool m_presses = false;
    bool m_buttons = false;
    bool m_motionPending = false;
    bool m_clickPending = false;
    bool m_escapePending = false;
    QTimer m_motionFrame; // runs a display frame at a time while the pointer keeps moving
    QPoint m_lastPosition;
    bool m_lastHeld = false;
};
