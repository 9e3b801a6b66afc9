/*
 * Asks GIO for one display attribute of a path and copies it into Qt types. Both methods go
 * through queryInfo(), which gives null when the query fails and otherwise a reference the caller
 * releases after copying, since the strings and icons belong to the info.
 */
#include "platform/desktop/FileDisplay.h"

#include <QFile>
#include <gio/gio.h>

static GFileInfo *queryInfo(const QString &path, const char *attributes)
{
    if (path.isEmpty())
        return nullptr;
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    // Without the NOFOLLOW flag a symbolic link is followed, so its target's icon is reported.
    GFileInfo *info = g_file_query_info(file, attributes, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    return info;
}

QString FileDisplay::displayName(const QString &path)
{
    GFileInfo *info = queryInfo(path, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME);
    if (!info)
        return {};
    const QString name = QString::fromUtf8(g_file_info_get_display_name(info));
    g_object_unref(info);
    return name;
}

QStringList FileDisplay::iconNames(const QString &path)
{
    GFileInfo *info = queryInfo(path, G_FILE_ATTRIBUTE_STANDARD_ICON);
    if (!info)
        return {};
    QStringList names;
    // An icon that is not a themed one has no names, and the list stays empty.
    if (GIcon *icon = g_file_info_get_icon(info); icon && G_IS_THEMED_ICON(icon)) {
        for (const gchar *const *n = g_themed_icon_get_names(G_THEMED_ICON(icon)); n && *n; ++n)
            names << QString::fromUtf8(*n);
    }
    g_object_unref(info);
    return names;
}
