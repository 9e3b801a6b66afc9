#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class IconThemeLookup;

// The desktop's icon for a file, a folder or an application, as the file manager shows it:
// an application's icon from its desktop entry, a file's or folder's from its content type
// in the icon theme. Everything named by an item is read as untrusted (see RegularFileRead,
// IconFileImage): the work may still take a while on a slow disk, so callers on the GUI
// thread run it elsewhere. Safe on any thread, except ensureIconTheme().
class WorkspaceIcons
{
public:
    // Largest desktop entry that is read; the largest installed ones are a few tens of KB.
    static constexpr qint64 maxEntryBytes = 1024 * 1024;

    // The picture for `path` (a desktop file, a file or a folder) fitted into pixels × pixels,
    // using `themes` for themed names. desktopID: an application's desktop file ID, used when
    // its desktop file is gone. Falls back to a generic icon; null only when the theme has none.
    static QImage image(const QString &path, const QString &desktopID, int pixels, IconThemeLookup &themes);
    // The picture of a themed icon name, or null.
    static QImage themedImage(const QString &name, int pixels, IconThemeLookup &themes);

    // The icon names for the path, most specific first, or the icon file a desktop entry names
    // (an absolute path).
    static QStringList iconNamesForPath(const QString &path, const QString &desktopID = {});
    // The icon a desktop entry's bytes name: an absolute file, or a theme name (a file
    // extension dropped, as the desktop does); empty when there is none.
    static QString entryIcon(const QByteArray &entry);

    // Makes sure themed names resolve even where the desktop set no icon theme; the desktop's
    // theme and the one standing in for it afterwards. GUI thread only.
    static void ensureIconTheme();
    static QStringList themeNames();
};
