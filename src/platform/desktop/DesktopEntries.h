#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Installed applications, as desktop entries found by GIO in the XDG applications folders.
// An entry that is hidden (Hidden=true, i.e. removed by the user) or whose TryExec program
// is missing counts as not installed. Nothing here starts a program.
class DesktopEntries
{
public:
    // The desktop file of the installed entry with this desktop ID ("org.gnome.Nautilus.desktop").
    static std::optional<QString> fileForId(const QString &desktopId);

    // The desktop ID of the installed entry whose file lies at this path; empty for any other
    // path, also for a desktop file outside the applications folders or one shadowed by an
    // entry of the same ID that comes first.
    static QString idForFile(const QString &path);

    // The installed entry's Name in the given language (a locale name such as "it" or "zh_CN";
    // empty: the session's languages, as the desktop's menus show it), else its plain Name.
    // Empty when the path is not an installed entry.
    static QString name(const QString &desktopFilePath, const QString &language = {});

    struct Icon
    {
        QStringList themeNames; // icon theme names, best first
        QString file;           // or an image file the entry names
    };
    // The installed entry's icon; empty when it names none or is not installed.
    static Icon icon(const QString &desktopFilePath);
};
