#pragma once

// What became of the last attempt to install the global shortcut.
enum class HotkeyStatus {
    off,         // no shortcut chosen, nothing installed
    active,      // installed: pressing it toggles the launcher
    inUse,       // another program already holds this combination
    unavailable, // nothing here can install a global shortcut (no X server, no portal)
};
