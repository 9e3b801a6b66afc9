#pragma once

// Where the shell reports whether another program holds the chosen shortcut: the store's
// published hotkeyInUse, which the settings window shows as a warning.
class HotkeyInUseLink
{
public:
    static void publish(bool inUse);
};
