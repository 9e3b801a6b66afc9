#include "platform/CompositorWatch.h"

#include "platform/CompositorStatus.h"
#include "platform/XcbConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xfixes.h>

#include <cstdlib>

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
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    m_running = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    connect(connection, &XcbConnection::eventReceived, this, [this](const xcb_generic_event_t *event) {
        if ((event->response_type & 0x7f) == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
            recheck();
    });
    return true;
}

void CompositorWatch::recheck()
{
    const bool running = compositorRunning();
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}
