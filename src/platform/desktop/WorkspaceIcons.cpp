/*
 * Finds the icon for a path by building a list of candidate names, taking the first that yields a
 * picture, and ending with a generic icon. An application's name comes from its desktop entry;
 * other paths get theirs from GIO, by content type. A candidate that starts with a slash is read
 * as a file, and other names go through the IconThemeLookup the caller passes in. Apart from that,
 * the theme setup adjusts Qt's global icon settings once per process, and has to run before the
 * theme names are read, as themeNames() ensures.
 */
#include "platform/desktop/WorkspaceIcons.h"

#include "platform/desktop/IconFileImage.h"
#include "platform/desktop/IconThemeLookup.h"
#include "platform/desktop/RegularFileRead.h"

#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include <gio/gio.h>

namespace {
// Theme names and a file's path share one list; image() tells them apart by the leading slash. The
// icon is only read, and its reference stays with the caller.
QStringList namesOf(GIcon *icon)
{
    QStringList names;
    if (!icon)
        return names;
    if (G_IS_THEMED_ICON(icon)) {
        const gchar *const *list = g_themed_icon_get_names(G_THEMED_ICON(icon));
        for (int i = 0; list && list[i]; ++i)
            names << QString::fromUtf8(list[i]);
    } else if (G_IS_FILE_ICON(icon)) {
        if (char *path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)))) {
            names << QString::fromUtf8(path);
            g_free(path);
        }
    }
    return names;
}

// The installed entry file of a desktop file ID: "a-b-c.desktop" may be a/b-c.desktop or
// a/b/c.desktop under an "applications" folder, the first data folder that has one winning.
QString entryFileForId(const QString &desktopID)
{
    // A slash would let the ID name a path of its own, such as "../x.desktop", and leave the
    // applications folder.
    if (desktopID.isEmpty() || desktopID.contains(QLatin1Char('/')))
        return {};
    // Each variant turns one more dash, from the left, into a slash: "a-b-c.desktop",
    // "a/b-c.desktop", "a/b/c.desktop". One character replaces another, so dash positions found in
    // the ID hold in every variant. A dash at the very start ends the loop, so no variant begins
    // with a slash.
    QStringList relative{desktopID};
    for (qsizetype dash = desktopID.indexOf(QLatin1Char('-')); dash > 0;
         dash = desktopID.indexOf(QLatin1Char('-'), dash + 1)) {
        QString variant = relative.constLast();
        variant[dash] = QLatin1Char('/');
        relative << variant;
    }
    // All variants are tried in one data folder before the next, and the user's own folder comes
    // first, so a user's copy wins over a system one.
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        for (const QString &name : std::as_const(relative)) {
            const QString candidate = data + QLatin1String("/applications/") + name;
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    return {};
}

QStringList applicationIconNames(const QString &path, const QString &desktopID)
{
    std::optional<QByteArray> entry = RegularFileRead::bytes(path, WorkspaceIcons::maxEntryBytes);
    QString icon = entry ? WorkspaceIcons::entryIcon(*entry) : QString();
    // Reached when the entry at the path is missing, unreadable or too large, and also when it can
    // be read but names no icon.
    if (icon.isEmpty() && !desktopID.isEmpty()) {
        const QString installed = entryFileForId(desktopID);
        entry = installed.isEmpty() ? std::nullopt : RegularFileRead::bytes(installed, WorkspaceIcons::maxEntryBytes);
        icon = entry ? WorkspaceIcons::entryIcon(*entry) : QString();
    }
    return icon.isEmpty() ? QStringList() : QStringList{icon};
}

QStringList fileIconNames(const QString &path)
{
    QStringList names;
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    if (GFileInfo *info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_ICON,
                                            G_FILE_QUERY_INFO_NONE, nullptr, nullptr)) {
        // The icon belongs to info, so its names are copied before info is released.
        names = namesOf(g_file_info_get_icon(info));
        g_object_unref(info);
    }
    g_object_unref(file);
    if (names.isEmpty()) {
        // A file that is gone still gets the icon its name suggests.
        gboolean uncertain = false;
        // No content is passed, so the guess rests on the file name alone.
        char *type = g_content_type_guess(QFile::encodeName(QFileInfo(path).fileName()).constData(),
                                          nullptr, 0, &uncertain);
        if (type) {
            // Unlike the icon taken from info above, this one comes with a reference of its own to
            // release.
            if (GIcon *icon = g_content_type_get_icon(type)) {
                names = namesOf(icon);
                g_object_unref(icon);
            }
            g_free(type);
        }
    }
    return names;
}

bool isApplication(const QString &path, const QString &desktopID)
{
    // The ID alone is enough, so an application is still recognised when its path does not end in
    // ".desktop".
    return path.endsWith(QLatin1String(".desktop")) || !desktopID.isEmpty();
}
} // namespace

QString WorkspaceIcons::entryIcon(const QByteArray &entry)
{
    QString icon;
    GKeyFile *file = g_key_file_new();
    if (g_key_file_load_from_data(file, entry.constData(), gsize(entry.size()), G_KEY_FILE_NONE, nullptr)) {
        if (char *value = g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_ICON, nullptr)) {
            icon = QString::fromUtf8(value).trimmed();
            g_free(value);
        }
    }
    g_key_file_free(file);
    // An absolute path keeps its extension, which is needed to open the file.
    if (icon.isEmpty() || icon.startsWith(QLatin1Char('/')))
        return icon;
    // A theme name written with its file's extension stands for the name alone.
    for (const char *extension : {".png", ".xpm", ".svg", ".svgz"})
        if (icon.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return icon.chopped(qsizetype(qstrlen(extension)));
    // Only those four endings are cut: "viewer.PNG" gives "viewer", but "org.example.Viewer" stays
    // whole.
    return icon;
}

QStringList WorkspaceIcons::iconNamesForPath(const QString &path, const QString &desktopID)
{
    // The generic program icon goes last, so it is tried only after the entry's own icon, and an
    // application's list is never empty.
    if (isApplication(path, desktopID))
        return applicationIconNames(path, desktopID) << QStringLiteral("application-x-executable");
    return fileIconNames(path);
}

QImage WorkspaceIcons::themedImage(const QString &name, int pixels, IconThemeLookup &themes)
{
    const QString file = themes.file(name, pixels);
    return file.isEmpty() ? QImage() : IconFileImage::read(file, pixels);
}

QImage WorkspaceIcons::image(const QString &path, const QString &desktopID, int pixels, IconThemeLookup &themes)
{
    const QStringList names = iconNamesForPath(path, desktopID);
    for (const QString &name : names) {
        // A candidate whose file is missing or cannot be drawn gives a null image, and the next
        // one is tried.
        const QImage image = name.startsWith(QLatin1Char('/')) ? IconFileImage::read(name, pixels)
                                                               : themedImage(name, pixels, themes);
        if (!image.isNull())
            return image;
    }
    // The disk is asked about a folder only once every candidate has failed, and never for an
    // application.
    const bool isDir = !isApplication(path, desktopID) && QFileInfo(path).isDir();
    return themedImage(isDir ? QStringLiteral("folder") : QStringLiteral("text-x-generic"), pixels, themes);
}

void WorkspaceIcons::ensureIconTheme()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so later calls return at once and leave alone a theme chosen in the
    // meantime.
    done = true;
    // Platforms without a desktop theme (offscreen, a bare X server) search only Qt's
    // resources: add the XDG icon folders so the freedesktop theme is found there too.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = dir + QStringLiteral("/icons");
        // New folders go after the existing ones, which therefore keep their precedence.
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    // hicolor is the base theme that icon lookups end in anyway, so having it here counts the same
    // as having none. The same holds for the main theme below; a desktop's own choice is kept.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QStringList WorkspaceIcons::themeNames()
{
    // Has to come first: before it, the names may still be empty or hicolor.
    ensureIconTheme();
    return {QIcon::themeName(), QIcon::fallbackThemeName()};
}
