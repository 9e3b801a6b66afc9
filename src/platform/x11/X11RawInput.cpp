#include "platform/x11/X11RawInput.h"

#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbReply.h"
#include "platform/x11/XcbWindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>

namespace {
constexpr uint32_t keysymEscape = 0xff1b;
constexpr uint32_t buttonLeft = 1;
constexpr uint32_t buttonRight = 3;
constexpr uint16_t buttonsHeldMask = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2
                                     | XCB_KEY_BUT_MASK_BUTTON_3;
}

X11RawInput::X11RawInput(XcbConnection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    m_keySymbols = xcb_key_symbols_alloc(connection->connection());
    connect(connection, &XcbConnection::eventReceived, this, &X11RawInput::handleEvent);
    connect(connection, &XcbConnection::eventsHandled, this, &X11RawInput::handleEventsDone);

    // A fast mouse reports up to a thousand movements a second. At the first movement the
    // pointer is looked at and movement is no longer asked for; the pointer is then looked at
    // once a frame of the primary screen for as long as it keeps moving, and movement is asked
    // for again once it rests. So the program wakes once a frame, not once a movement, and
    // still sees where every run of movement ends.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    m_motionFrame.setSingleShot(true);
    m_motionFrame.setTimerType(Qt::PreciseTimer);
    m_motionFrame.setInterval(std::clamp(int(std::floor(1000.0 / hz)), 4, 50));
    connect(&m_motionFrame, &QTimer::timeout, this, [this] {
        if (!m_motion || !isAvailable())
            return;
        if (queryPointer(false, true)) {
            m_motionFrame.start();
            return;
        }
        select();
        // A movement after that look but before the server took the selection raised no
        // event, and the pointer may now rest somewhere unseen. The reply to a second look
        // comes after the selection is in place, so between them they miss nothing.
        if (queryPointer(false, true)) {
            m_motionFrame.start();
            select();
        }
    });
}

X11RawInput::~X11RawInput()
{
    m_motion = m_presses = false;
    select();
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
}

bool X11RawInput::isAvailable() const
{
    return m_connection && m_connection->hasXInput2();
}

void X11RawInput::setMotionWatched(bool watched)
{
    if (m_motion == watched)
        return;
    m_motion = watched;
    m_motionPending = false;
    m_motionFrame.stop();
    select();
}

void X11RawInput::setButtonsWatched(bool watched)
{
    if (m_buttons == watched)
        return;
    m_buttons = watched;
    select();
}

void X11RawInput::setPressesWatched(bool watched)
{
    if (m_presses == watched)
        return;
    m_presses = watched;
    m_clickPending = m_escapePending = false;
    select();
}

void X11RawInput::select()
{
    if (!isAvailable())
        return;
    uint32_t bits = 0;
    if (m_motion && !m_motionFrame.isActive())
        bits |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    if (m_motion || m_buttons)
        bits |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    if (m_presses)
        bits |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS;
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask = {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, bits};
    xcb_input_xi_select_events(m_connection->connection(), m_connection->root(), 1, &mask.head);
    xcb_flush(m_connection->connection());
}

bool X11RawInput::escapeKeycode(uint32_t keycode)
{
    return xcb_key_symbols_get_keysym(m_keySymbols, xcb_keycode_t(keycode), 0) == keysymEscape;
}

void X11RawInput::handleEvent(const xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        xcb_refresh_keyboard_mapping(m_keySymbols, reinterpret_cast<xcb_mapping_notify_event_t *>(
                                                       const_cast<xcb_generic_event_t *>(event)));
        return;
    }
    if (type != XCB_GE_GENERIC || !isAvailable())
        return;
    auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if (generic->extension != m_connection->xinputOpcode())
        return;
    auto *raw = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event);
    switch (generic->event_type) {
    case XCB_INPUT_RAW_MOTION:
        if (m_motion)
            m_motionPending = true;
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS:
        // The middle button and the wheel (4 to 7) never dismiss anything.
        if (raw->detail == buttonLeft || raw->detail == buttonRight) {
            Q_EMIT buttonPressed();
            if (m_presses)
                m_clickPending = true;
        }
        break;
    case XCB_INPUT_RAW_KEY_PRESS:
        if (m_presses && escapeKeycode(raw->detail))
            m_escapePending = true;
        break;
    default:
        break;
    }
}

void X11RawInput::handleEventsDone()
{
    if (!isAvailable())
        return;
    xcb_connection_t *c = m_connection->connection();
    const bool click = std::exchange(m_clickPending, false);
    // Movement within a frame of the last look waits for that frame to end.
    const bool motion = m_motionPending && !m_motionFrame.isActive();
    if (click || motion)
        queryPointer(click, motion);
    if (motion) {
        m_motionFrame.start();
        select();
    }
    if (std::exchange(m_escapePending, false) && m_presses) {
        const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_window_t focused = focus ? focus->focus : XCB_NONE;
        if (focused == XCB_INPUT_FOCUS_POINTER_ROOT) {
            // The keyboard follows the pointer: the window under it gets the key.
            const XcbReply<xcb_query_pointer_reply_t> pointer(
                xcb_query_pointer_reply(c, xcb_query_pointer(c, m_connection->root()), nullptr));
            focused = pointer ? pointer->child : XCB_NONE;
        }
        // Our own windows see Escape through the application's own key handling.
        if (!isOwnWindow(focused))
            Q_EMIT outsideEscape();
    }
}

bool X11RawInput::queryPointer(bool click, bool motion)
{
    xcb_connection_t *c = m_connection->connection();
    if (motion)
        m_motionPending = false;
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, m_connection->root()), nullptr));
    if (!pointer)
        return false;
    const QPoint position(pointer->root_x, pointer->root_y);
    const bool held = pointer->mask & buttonsHeldMask;
    const xcb_window_t child = pointer->child;
    if (click && m_presses && !isOwnWindow(child))
        Q_EMIT outsideClick();
    if (!motion || !m_motion)
        return false;
    const bool moved = position != m_lastPosition || held != m_lastHeld;
    m_lastPosition = position;
    m_lastHeld = held;
    Q_EMIT pointerMoved(position, held);
    return moved;
}

bool X11RawInput::isOwnWindow(xcb_window_t window) const
{
    if (!m_connection || window == XCB_NONE || window == m_connection->root())
        return false;
    const xcb_window_t top = topLevelFrame(m_connection->connection(), window);
    if (top == XCB_NONE)
        return false;
    const QList<QWindow *> windows = QGuiApplication::allWindows();
    for (QWindow *own : windows) {
        if (!own->handle() || !own->isVisible())
            continue;
        const auto id = xcb_window_t(own->winId());
        if (id == window || id == top || topLevelFrame(m_connection->connection(), id) == top)
            return true;
    }
    return false;
}
