#pragma once

#include "preferences/SettingsNotice.h"

#include <QtGlobal>
#include <optional>

class QString;

// Whether the settings file may be read and written as it is, looked at before each time it
// is. Usable: nothing there, or a regular file (or a link to one) of at most maxBytes. A
// link that leads to anything else, nowhere or round in a loop is left alone. Anything else
// in its place (a pipe, device, socket or folder), or a larger file, is moved aside whole
// under a name of its own beside it; when it cannot be moved, it is left alone too. The
// file is never opened here, so a pipe cannot hold up a start.
struct SettingsFileCheck
{
    // Settings take a few hundred bytes; the lists key of early versions needs some room.
    static constexpr qint64 maxBytes = 4 * 1024 * 1024;

    bool usable = true;
    std::optional<SettingsNotice> notice;

    static SettingsFileCheck of(const QString &path);
};
