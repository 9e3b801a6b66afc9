/*
 * Creates a plain X window over a connection separate from Qt's, so to the display it belongs to
 * another client. The constructor only creates it; showWithFocus() maps it, gives it the keyboard
 * by one of two ways, waits for that and then sets its user time.
 */
#include "support/OtherProgramWindow.h"

#include "support/DesktopRig.h"
#include "support/ProgramUnderTest.h"
#include "support/ShownWindows.h"

#include "platform/x11/XcbAtom.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

OtherProgramWindow::OtherProgramWindow() : m_c(xcb_connect(nullptr, nullptr))
{
    // Leaves m_window at 0, which showWithFocus() answers with false.
    if (xcb_connection_has_error(m_c))
        return;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    m_window = xcb_generate_id(m_c);
    // The values must stand in the order of the mask's bits, the background before the events.
    // noteUserInput() waits for property events and would hang without that mask.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 100, 100, 900, 700, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    const char title[] = "Other program";
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    xcb_flush(m_c);
}

OtherProgramWindow::~OtherProgramWindow()
{
    // The server destroys the window along with its connection.
    xcb_disconnect(m_c);
}

quint32 OtherProgramWindow::atom(const char *name)
{
    return internAtom(m_c, name);
}

void OtherProgramWindow::noteUserInput()
{
    // The server's time now, from the notice of a property change of our own.
    const xcb_atom_t userTime = atom("_NET_WM_USER_TIME");
    // Adding no bytes leaves the title as it is, yet the server still sends a notice that carries
    // its time.
    xcb_change_property(m_c, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(m_c);
    xcb_timestamp_t now = XCB_CURRENT_TIME;
    // A broken connection gives null and ends the loop too; the time then stays XCB_CURRENT_TIME.
    while (xcb_generic_event_t *event = xcb_wait_for_event(m_c)) {
        // The top bit only marks events sent by other clients: 0x9c without it is 0x1c, a property
        // notice.
        const bool changed = (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<xcb_property_notify_event_t *>(event)->atom == XCB_ATOM_WM_NAME;
        if (changed)
            now = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        std::free(event);
        if (changed)
            break;
    }
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, userTime, XCB_ATOM_CARDINAL, 32, 1, &now);
    xcb_flush(m_c);
}

bool OtherProgramWindow::showWithFocus()
{
    if (!m_window)
        return false;
    if (!m_mapped) {
        xcb_map_window(m_c, m_window);
        xcb_flush(m_c);
        // Set before the wait, so a call after a timeout goes straight on to the focus.
        m_mapped = true;
        if (!QTest::qWaitFor([this] { return ShownWindows::titled(QStringLiteral("Other program")).id == m_window; },
                             ProgramUnderTest::eventTimeoutMs))
            return false;
    }
    const QString id = QString::number(m_window);
    if (DesktopRig::windowManagerRunning()) {
        ProgramUnderTest::xdotool({QStringLiteral("windowactivate"), id});
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_c, m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // The server refuses the focus to a window that is not viewable, hence the wait after
        // mapping.
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }
    if (!QTest::qWaitFor([this] { return ShownWindows::isWithin(ShownWindows::focusWindow(), m_window); },
                         ProgramUnderTest::eventTimeoutMs))
        return false;
    // The user works in it, as a program notes for its window manager.
    noteUserInput();
    return true;
}
