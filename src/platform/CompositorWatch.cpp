#include "platform/CompositorWatch.h"

#include "platform/CompositorStatus.h"
#include "platform/XcbConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>

CompositorWatch *CompositorWatch::shared()
{
    static CompositorWatch *watch = new CompositorWatch(qApp);
    return watch;
}

CompositorWatch::CompositorWatch(QObject *parent) : QObject(parent)
{
    m_running = compositorRunning();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (XcbConnection *connection = XcbConnection::shared())
            watch(connection);
}

void CompositorWatch::watch(XcbConnection *connection)
{
    xcb_connection_t *c = connection->connection();
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return;
    // The version must be asked for before any other XFixes request.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    const char *name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return;
    m_xfixesFirstEvent = xfixes->first_event;
    xcb_xfixes_select_selection_input(c, connection->root(), atom->atom,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    std::free(atom);
    connect(connection, &XcbConnection::eventReceived, this, [this](const xcb_generic_event_t *event) {
        if ((event->response_type & 0x7f) == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
            recheck();
    });
    connection->flush();
    // A compositor may have come or gone between the first look and the selection above.
    recheck();
}

void CompositorWatch::recheck()
{
    const bool running = compositorRunning();
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}
