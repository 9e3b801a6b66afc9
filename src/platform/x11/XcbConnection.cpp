#include "platform/x11/XcbConnection.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbReply.h"
#include "platform/x11/XcbRoundTrip.h"

#include <xcb/xfixes.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <utility>

#include <xcb/xinput.h>

XcbEarlyConnection XcbEarlyConnection::open(const char *displayName)
{
    if (!displayName) {
        const char *fromEnvironment = std::getenv("DISPLAY");
        if (!fromEnvironment || !*fromEnvironment)
            return {};
    }
    XcbEarlyConnection early;
    early.connection.reset(xcb_connect(displayName, &early.screenNumber));
    if (early.connection && xcb_connection_has_error(early.connection.get()))
        early.connection.reset();
    return early;
}

std::unique_ptr<XcbConnection> XcbConnection::open(const char *displayName)
{
    XcbEarlyConnection early = XcbEarlyConnection::open(displayName);
    if (!early.isOpen())
        return nullptr;
    return std::unique_ptr<XcbConnection>(new XcbConnection(early.connection.release(), early.screenNumber));
}

namespace {
struct KeptConnection
{
    xcb_connection_t *connection = nullptr;
    int screenNumber = 0;
    std::optional<xcb_intern_atom_cookie_t> compositorSelectionAsked;
};

KeptConnection &kept()
{
    static KeptConnection connection;
    return connection;
}
} // namespace

void XcbConnection::keepForShared(XcbEarlyConnection early)
{
    if (!early.isOpen())
        return;
    xcb_connection_t *connection = early.connection.release();
    if (kept().connection)
        xcb_disconnect(kept().connection);
    // The questions a start asks first, out now: their answers come while Qt sets up. The
    // launcher's first build asks about the compositor; global input, later, about XInput.
    xcb_prefetch_extension_data(connection, &xcb_input_id);
    xcb_prefetch_extension_data(connection, &xcb_xfixes_id);
    kept() = {connection, early.screenNumber, askCompositorSelection(connection)};
    xcb_flush(connection);
}

XcbConnection *XcbConnection::shared()
{
    static bool tried = false;
    static QPointer<XcbConnection> instance;
    if (!tried && QCoreApplication::instance()) {
        tried = true;
        const KeptConnection early = std::exchange(kept(), {});
        // Only next to Qt's own X connection: on another platform (offscreen, Wayland) our
        // windows are not on that display, so it could not tell them from other programs'.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            instance = early.connection
                           ? new XcbConnection(early.connection, early.screenNumber, early.compositorSelectionAsked)
                           : open().release();
            // Closed with the application, while its event loop machinery still exists.
            if (instance)
                instance->setParent(QCoreApplication::instance());
        } else if (early.connection) {
            xcb_disconnect(early.connection);
        }
    }
    return instance;
}

XcbConnection::XcbConnection(xcb_connection_t *connection, int screenNumber,
                             std::optional<xcb_intern_atom_cookie_t> compositorSelectionAsked)
    : m_connection(connection), m_screenNumber(screenNumber), m_compositorSelectionAsked(compositorSelectionAsked)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (screens.rem)
        m_root = screens.data->root;

    // Out now, answered by the time global input needs it; the launcher's first show, which
    // uses this connection to ask about the compositor, does not wait for it.
    askXInput2Version();

    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &XcbConnection::readEvents);
    // A reply we waited for may have brought events along that xcb queued without the socket
    // becoming readable again; pick those up before the loop goes to sleep.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &XcbConnection::handleQueuedEvents);
}

XcbConnection::~XcbConnection()
{
    m_notifier.reset();
    xcb_disconnect(m_connection);
}

void XcbConnection::askXInput2Version()
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_input_id);
    if (extension && extension->present)
        m_xinputVersionAsked = xcb_input_xi_query_version(m_connection, 2, 2);
}

uint8_t XcbConnection::xinputOpcode() const
{
    if (const auto cookie = std::exchange(m_xinputVersionAsked, std::nullopt)) {
        const XcbReply<xcb_input_xi_query_version_reply_t> reply(
            xcb_input_xi_query_version_reply(m_connection, *cookie, nullptr));
        if (reply && (reply->major_version > 2 || (reply->major_version == 2 && reply->minor_version >= 2)))
            m_xinputOpcode = xcb_get_extension_data(m_connection, &xcb_input_id)->major_opcode;
    }
    return m_xinputOpcode;
}

xcb_intern_atom_cookie_t XcbConnection::askCompositorSelection(xcb_connection_t *connection)
{
    static constexpr char name[] = "_NET_WM_CM_S0";
    return xcb_intern_atom(connection, 0, uint16_t(sizeof(name) - 1), name);
}

xcb_atom_t XcbConnection::compositorSelection() const
{
    if (!m_compositorSelection) {
        const std::optional<xcb_intern_atom_cookie_t> asked = std::exchange(m_compositorSelectionAsked, std::nullopt);
        m_compositorSelection = internAtom(m_connection, asked ? *asked : askCompositorSelection(m_connection));
    }
    return *m_compositorSelection;
}

void XcbConnection::flush()
{
    // Events that came with a reply stay queued until the event loop is about to sleep: handed
    // out here, they would run the program's reactions (the hot corner opening the launcher)
    // in the middle of whatever set up the request, such as building that launcher.
    xcb_flush(m_connection);
}

void XcbConnection::sync()
{
    xcbRoundTrip(m_connection);
    handleQueuedEvents();
}

void XcbConnection::readEvents()
{
    bool any = false;
    while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
        any = true;
        Q_EMIT eventReceived(event.get());
    }
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
    if (any)
        Q_EMIT eventsHandled();
    handleQueuedEvents();
}

void XcbConnection::handleQueuedEvents()
{
    // Acting on a run of events may wait for a reply, which can queue further events.
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_queued_event(m_connection)}) {
            any = true;
            Q_EMIT eventReceived(event.get());
        }
        if (!any)
            return;
        Q_EMIT eventsHandled();
    }
}
