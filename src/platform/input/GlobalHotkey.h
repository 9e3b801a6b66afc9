#pragma once

#include "platform/input/HotkeyChord.h"
#include "platform/input/HotkeyStatus.h"

#include <QObject>
#include <memory>

class X11Hotkey;
class PortalHotkey;

// The program's global shortcut, installed wherever this session allows one: a key grab on
// X11, the desktop's GlobalShortcuts portal on Wayland. Without either it reports itself
// unavailable; it never claims a shortcut works that nothing is listening for.
class GlobalHotkey : public QObject
{
    Q_OBJECT
public:
    explicit GlobalHotkey(QObject *parent = nullptr);
    ~GlobalHotkey() override;

    // Replaces the installed chord (an empty chord removes it). The portal answers later:
    // until it has, the status is unavailable, and statusChanged() brings its answer.
    HotkeyStatus install(const HotkeyChord &chord);
    HotkeyStatus status() const { return m_status; }

Q_SIGNALS:
    void activated();
    void statusChanged(HotkeyStatus status);

private:
    void setStatus(HotkeyStatus status);

    std::unique_ptr<X11Hotkey> m_x11;
    std::unique_ptr<PortalHotkey> m_portal;
    HotkeyStatus m_status = HotkeyStatus::off;
};
