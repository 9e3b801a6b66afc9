#include "platform/x11/CompositorWatch.h"

#include "platform/x11/CompositorStatus.h"
#include "platform/x11/XcbSelection.h"
#include "platform/x11/XcbConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xfixes.h>

CompositorWatch *CompositorWatch::shared()
{
    static CompositorWatch *watch = new CompositorWatch(qApp);
    return watch;
}

CompositorWatch::CompositorWatch(QObject *parent) : QObject(parent)
{
    XcbConnection *connection =
        QGuiApplication::platformName() == QLatin1String("xcb") ? XcbConnection::shared() : nullptr;
    if (!connection || !watch(connection))
        m_running = compositorRunning();
}

bool CompositorWatch::watch(XcbConnection *connection)
{
    // The panel waits for this while it is built at start-up, so the questions go out together:
    // two round trips to the display in all, one when the connection asked early for XFixes
    // and the selection's name.
    xcb_connection_t *c = connection->connection();
    xcb_prefetch_extension_data(c, &xcb_xfixes_id);
    const xcb_atom_t selection = connection->compositorSelection();
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present || selection == XCB_ATOM_NONE)
        return false;
    m_xfixesFirstEvent = xfixes->first_event;
    // The version must be asked for before any other XFixes request; the display takes a
    // connection's requests in order, so its answer need not be awaited.
    xcb_discard_reply(c, xcb_xfixes_query_version(c, 5, 0).sequence);
    xcb_xfixes_select_selection_input(c, connection->root(), selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Asked after the selection above, so a compositor that comes or goes later is an event.
    m_running = selectionHasOwner(c, selection);
    connect(connection, &XcbConnection::eventReceived, this, [this, c, selection](const xcb_generic_event_t *event) {
        if ((event->response_type & 0x7f) == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
            recheck(c, selection);
    });
    return true;
}

void CompositorWatch::recheck(xcb_connection_t *c, xcb_atom_t selection)
{
    // On the connection the change came on, so the answer is from after it.
    const bool running = selectionHasOwner(c, selection);
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}
