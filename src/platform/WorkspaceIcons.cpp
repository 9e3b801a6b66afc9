/*
 * Finds an icon for a path in two stages: GIO supplies candidate names, then Qt's icon theme is
 * searched for the first it can show. Applications are looked up through their desktop entry,
 * other paths through their content type. iconForPath prepares the theme before it searches, and
 * ends with a generic folder or text icon when no candidate fits.
 */
#include "platform/WorkspaceIcons.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace {
QStringList namesOf(GIcon *icon)
{
    QStringList names;
    if (!icon)
        return names;
    // Icons of other kinds give an empty list, which leaves the callers to their own fallbacks.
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

QStringList applicationIconNames(const QString &path, const QString &desktopID)
{
    GDesktopAppInfo *info = nullptr;
    if (QFileInfo::exists(path))
        info = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
    // The ID is tried when the file is missing and also when it exists but could not be loaded as
    // a desktop entry.
    if (!info && !desktopID.isEmpty())
        info = g_desktop_app_info_new(desktopID.toUtf8().constData());
    QStringList names;
    if (info) {
        // The icon belongs to info, so its names are copied out before info is released.
        names = namesOf(g_app_info_get_icon(G_APP_INFO(info)));
        g_object_unref(info);
    }
    return names;
}

QStringList fileIconNames(const QString &path)
{
    QStringList names;
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    if (GFileInfo *info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_ICON,
                                            G_FILE_QUERY_INFO_NONE, nullptr, nullptr)) {
        names = namesOf(g_file_info_get_icon(info));
        g_object_unref(info);
    }
    g_object_unref(file);
    if (names.isEmpty()) {
        // A file that is gone still gets the icon its name suggests.
        gboolean uncertain = false;
        // Only the name is passed, with no content, so "notes.txt" is judged by its ending even
        // though nothing can be read.
        char *type = g_content_type_guess(QFile::encodeName(QFileInfo(path).fileName()).constData(),
                                          nullptr, 0, &uncertain);
        if (type) {
            if (GIcon *icon = g_content_type_get_icon(type)) {
                names = namesOf(icon);
                g_object_unref(icon);
            }
            g_free(type);
        }
    }
    return names;
}
} // namespace

QStringList WorkspaceIcons::iconNamesForPath(const QString &path, const QString &desktopID)
{
    // The generic name goes last, so it is used only when the entry's own icon names fail.
    if (path.endsWith(QLatin1String(".desktop")) || !desktopID.isEmpty())
        return applicationIconNames(path, desktopID) << QStringLiteral("application-x-executable");
    return fileIconNames(path);
}

void WorkspaceIcons::ensureIconTheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Platforms without a desktop theme (offscreen, a bare X server) search only Qt's
    // resources: add the XDG icon folders so the freedesktop theme is found there too.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    // hicolor counts as no choice here, like an empty name; another theme that is already set is
    // left alone.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon WorkspaceIcons::iconForPath(const QString &path, const QString &desktopID)
{
    ensureIconTheme();
    const QStringList names = iconNamesForPath(path, desktopID);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('/'))) {
            // An absolute path is an icon file; if it is gone, the next name gets its turn.
            if (QFileInfo(name).isFile())
                return QIcon(name);
            continue;
        }
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    const bool isDir = QFileInfo(path).isDir();
    return QIcon::fromTheme(isDir ? QStringLiteral("folder") : QStringLiteral("text-x-generic"));
}
