#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <optional>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

// A connection to the X server made before there is an application object, to find out whether
// the server answers: closed when it goes, unless handed to XcbConnection::keepForShared().
struct XcbEarlyConnection
{
    // To the display named by $DISPLAY (or the given name); not open when none is named or the
    // server does not answer.
    static XcbEarlyConnection open(const char *displayName = nullptr);
    bool isOpen() const { return connection != nullptr; }

    struct Disconnect
    {
        void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
    };
    std::unique_ptr<xcb_connection_t, Disconnect> connection;
    int screenNumber = 0;
};

// A connection to the X server of our own, next to Qt's. Global input (the key grab, raw
// pointer and key events on the root window) goes through it, so nothing we select or grab
// there can disturb Qt's own event handling. Its events are read on the main thread from the
// connection's socket and handed out through eventReceived().
class XcbConnection : public QObject
{
    Q_OBJECT
public:
    // Connects to the display named by $DISPLAY (or the given name). Null when there is no
    // X server to talk to.
    static std::unique_ptr<XcbConnection> open(const char *displayName = nullptr);
    // The connection the program's global input shares; opened on first use when Qt itself
    // runs on X, null otherwise.
    static XcbConnection *shared();
    // Hands over a connection made before the application object, to become the shared one
    // rather than a second connection made later (the server's set-up reply and the
    // extensions asked for meanwhile are then on hand). Closed instead when Qt turns out not
    // to run on X.
    static void keepForShared(XcbEarlyConnection early);

    ~XcbConnection() override;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    int screenNumber() const { return m_screenNumber; }
    // XInput 2.2 or later, which delivers raw events on the root window. The server's answer
    // is awaited on the first of these calls, not when the connection is made.
    bool hasXInput2() const { return xinputOpcode() != 0; }
    uint8_t xinputOpcode() const;
    // The atom that names the compositing manager's selection (_NET_WM_CM_S0); none when the
    // server does not answer. A connection kept from before the application object asked for
    // it then, so the launcher's first build finds the answer on hand.
    xcb_atom_t compositorSelection() const;

    // Sends queued requests. Events already read are handed out from the event loop, never
    // from inside the caller.
    void flush();
    // Waits until the server has handled everything asked so far, then hands out every event
    // it sent before that: input that happened before something another program told us
    // about is then known.
    void sync();

Q_SIGNALS:
    // Every event and error read from the server, on the main thread.
    void eventReceived(const xcb_generic_event_t *event);
    // After a run of events has been handed out: the moment to act once on all of them.
    void eventsHandled();

private:
    XcbConnection(xcb_connection_t *connection, int screenNumber,
                  std::optional<xcb_intern_atom_cookie_t> compositorSelectionAsked = std::nullopt);
    static xcb_intern_atom_cookie_t askCompositorSelection(xcb_connection_t *connection);
    void askXInput2Version();
    void readEvents();
    void handleQueuedEvents();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_screenNumber = 0;
    mutable uint8_t m_xinputOpcode = 0;
    mutable std::optional<xcb_input_xi_query_version_cookie_t> m_xinputVersionAsked;
    mutable std::optional<xcb_atom_t> m_compositorSelection;
    mutable std::optional<xcb_intern_atom_cookie_t> m_compositorSelectionAsked;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
