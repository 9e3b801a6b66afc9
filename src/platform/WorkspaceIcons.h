#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The desktop's icon for a file, a folder or an application, as the file manager shows it:
// an application's icon from its desktop entry, a file's or folder's from its content type
// in the icon theme. Never empty: a generic icon stands in when nothing better is known.
class WorkspaceIcons
{
public:
    // path: a desktop file, a file or a folder. desktopID: an application's desktop file ID,
    // used when its desktop file is gone.
    static QIcon iconForPath(const QString &path, const QString &desktopID = {});
    // The GIO icon names for the path, most specific first, or the icon file a desktop
    // entry names (an absolute path).
    static QStringList iconNamesForPath(const QString &path, const QString &desktopID = {});
    // Makes sure themed names resolve even where the desktop set no icon theme.
    static void ensureIconTheme();
};
