#include "shell/windows/TaskbarPolicy.h"

#include "preferences/Preferences.h"
#include "platform/x11/XcbAtom.h"

#include <QApplication>
#include <QList>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>

bool TaskbarPolicy::hidesWindows()
{
    return Preferences::storedBool(QStringLiteral("hideDockIcon")).value_or(true);
}

void TaskbarPolicy::applyToAll()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const Qt::WindowType type = window->windowType();
        const bool ordinary = type == Qt::Window || type == Qt::Dialog;
        if (ordinary && window->testAttribute(Qt::WA_WState_Created)
            && !window->testAttribute(Qt::WA_DontShowOnScreen)
            && !window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
            apply(window);
    }
}

void TaskbarPolicy::apply(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const bool hide = hidesWindows();
    if (window->isVisible()) {
        // A mapped window asks the window manager (EWMH _NET_WM_STATE client message).
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = hide ? 1 : 0;   // _NET_WM_STATE_ADD / _REMOVE
        event.data.data32[1] = skipTaskbar;
        event.data.data32[3] = 1;              // from a normal application
        const xcb_window_t root = x11->connection() ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        // An unmapped window carries the state, which the window manager reads when mapping it:
        // the atom added or taken out, the others kept.
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
        QList<xcb_atom_t> atoms;
        if (reply && reply->format == 32) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                if (values[i] != skipTaskbar)
                    atoms.append(values[i]);
        }
        free(reply);
        if (hide)
            atoms.append(skipTaskbar);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
    }
    xcb_flush(c);
}
