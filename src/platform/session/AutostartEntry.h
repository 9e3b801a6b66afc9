#pragma once

#include <QString>

// Opening at login: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/org.wrenhollow.Wrenhollow.desktop, that starts this program.
class AutostartEntry
{
public:
    static QString path();
    // Writes the entry for the given program (atomically); false when it could not be written.
    static bool install(const QString &executable);
    static bool remove();
    static bool isInstalled();

    // The Exec value that runs the program: quoted and escaped as the Desktop Entry
    // specification asks, so any path (spaces, quotes, "$", "%", backslashes) runs as itself.
    static QString execLine(const QString &executable);
    // The entry's whole text.
    static QString entryText(const QString &executable);

    // Whether the program runs from an installed place (its build prefix, /usr or /opt) and not
    // from a build or download folder that could move away.
    static bool runsInstalled(const QString &executable, const QString &installPrefix);
};
