#pragma once

#include <QString>

// Opening at login from the settings window: only an installed program can be registered,
// since an autostart entry pointing into a build or download folder would break when that
// folder moves. Switching it off always removes the entry.
class LoginItemSetting
{
public:
    // Whether this program runs from an installed place.
    static bool available();
    // Registers (when available) or unregisters the autostart entry. A failure is reported
    // as one console line and otherwise ignored.
    static void apply(bool openAtLogin);
    // The prefix this program was built for (set once by main); under it, the program counts
    // as installed, as it does under /usr and /opt.
    static void setInstallPrefix(const QString &prefix);
    static QString installPrefix();
    // The program the entry starts; tests may point it elsewhere.
    static QString program();
    static void setProgramForTesting(const QString &path);
};
