#pragma once

#include <QString>

// Something about the settings file that the user must be told, once.
struct SettingsNotice
{
    enum class Kind {
        setAside,        // it could not be read and was moved aside, whole, to `path`
        notARegularFile, // `path` is a link that leads elsewhere than to a regular file
        leftAsItIs,      // `path` could not be read and could not be moved aside
    };
    Kind kind;
    QString path;

    bool operator==(const SettingsNotice &) const = default;
};
