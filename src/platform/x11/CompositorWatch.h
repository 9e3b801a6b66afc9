#pragma once

#include <QObject>

#include <xcb/xproto.h>

class XcbConnection;

// Follows the compositing manager for the whole run: it announces itself by owning the
// _NET_WM_CM_S0 selection, and XFixes tells us whenever that owner changes (a compositor
// started after us, stopped, or replaced). Outside X11 the display server composites and
// nothing ever changes.
class CompositorWatch : public QObject
{
    Q_OBJECT
public:
    // The program's one watch, started on first use.
    static CompositorWatch *shared();

    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void runningChanged(bool running);

private:
    explicit CompositorWatch(QObject *parent = nullptr);
    // Follows the selection on that connection; false when the display cannot tell.
    bool watch(XcbConnection *connection);
    void recheck(xcb_connection_t *c, xcb_atom_t selection);

    bool m_running = false;
    uint8_t m_xfixesFirstEvent = 0;
};
