/*
 * Chooses one backend at construction, the portal on Wayland or a key grab when there is a shared
 * X connection, and forwards its activations and later status changes. install() hands the chord
 * to that backend, and each status goes through setStatus(), which signals only real changes.
 */
#include "platform/input/GlobalHotkey.h"

#include "platform/input/PortalHotkey.h"
#include "platform/x11/SessionType.h"
#include "platform/x11/X11Hotkey.h"
#include "platform/x11/XcbConnection.h"

GlobalHotkey::GlobalHotkey(QObject *parent) : QObject(parent)
{
    if (isWayland()) {
        m_portal = std::make_unique<PortalHotkey>();
        connect(m_portal.get(), &PortalHotkey::activated, this, &GlobalHotkey::activated);
        connect(m_portal.get(), &PortalHotkey::statusChanged, this, &GlobalHotkey::setStatus);
    } else if (XcbConnection *connection = XcbConnection::shared()) {
        m_x11 = std::make_unique<X11Hotkey>(connection);
        connect(m_x11.get(), &X11Hotkey::activated, this, &GlobalHotkey::activated);
        connect(m_x11.get(), &X11Hotkey::regrabbed, this, &GlobalHotkey::setStatus);
    }
}

GlobalHotkey::~GlobalHotkey() = default;

HotkeyStatus GlobalHotkey::install(const HotkeyChord &chord)
{
    // Remains the result for a non-empty chord when the constructor made neither backend.
    HotkeyStatus status = HotkeyStatus::unavailable;
    if (chord.isEmpty()) {
        if (m_x11)
            m_x11->ungrab();
        if (m_portal)
            m_portal->bind({});
        status = HotkeyStatus::off;
    } else if (m_x11) {
        status = m_x11->grab(chord);
    } else if (m_portal) {
        status = m_portal->bind(chord);
    }
    setStatus(status);
    return status;
}

void GlobalHotkey::setStatus(HotkeyStatus status)
{
    // A backend that repeats the status already known causes no signal.
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}
