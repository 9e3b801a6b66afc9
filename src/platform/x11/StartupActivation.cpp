/*
 * The same token serves twice: setStartupId writes it whole as a window property, while
 * requestFocus sends only the time that timeOf cuts from it. Both do nothing without a connection,
 * a window or the atoms they need.
 */
#include "platform/x11/StartupActivation.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbWindowManager.h"


void StartupActivation::setStartupId(quint32 window, const QByteArray &token)
{
    xcb_connection_t *c = qtXcbConnection();
    if (!c || !window)
        return;
    const xcb_atom_t startupId = internAtom(c, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = internAtom(c, "UTF8_STRING");
    if (startupId == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    if (token.isEmpty())
        xcb_delete_property(c, window, startupId);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, startupId, utf8, 8, uint32_t(token.size()), token.constData());
    xcb_flush(c);
}

std::optional<quint32> StartupActivation::timeOf(const QByteArray &token)
{
    // The last match counts, so "a_TIME1_TIME42" gives 42.
    const qsizetype at = token.lastIndexOf("_TIME");
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    // Skips the five characters of "_TIME"; letters after the number or a value past 32 bits make
    // the conversion fail.
    const quint32 time = token.mid(at + 5).toUInt(&ok);
    // Zero means "current time" in X, not a moment, so it counts as none.
    return ok && time ? std::optional<quint32>(time) : std::nullopt;
}

bool StartupActivation::requestFocus(quint32 window, const QByteArray &token)
{
    xcb_connection_t *c = qtXcbConnection();
    const std::optional<quint32> time = timeOf(token);
    if (!c || !window || !time)
        return false;
    const xcb_atom_t active = internAtom(c, "_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return false;
    askWindowManager(c, window, active, {1, *time, 0, 0, 0}); // from an application, at that time
    xcb_flush(c);
    return true;
}
