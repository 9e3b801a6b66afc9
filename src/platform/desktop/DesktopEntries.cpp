/*
 * Answers questions about installed applications by loading their desktop entry through GIO and
 * copying the wanted field into Qt types. The lookups share installedInfo(), which hands over a
 * reference that the caller must release on each way out. name() and icon() start from a file
 * path, so they turn it into a desktop ID with idForFile() first and then load the entry by that
 * ID.
 */
#include "platform/desktop/DesktopEntries.h"

#include "platform/desktop/DesktopLauncher.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

// An installed entry's app info; null when the ID is unknown, hidden or its TryExec fails
// (GIO itself refuses to load an entry whose TryExec program is missing).
static GDesktopAppInfo *installedInfo(const QString &desktopId)
{
    if (desktopId.isEmpty())
        return nullptr;
    GDesktopAppInfo *info = g_desktop_app_info_new(desktopId.toUtf8().constData());
    if (info && g_desktop_app_info_get_is_hidden(info)) {
        g_object_unref(info);
        return nullptr;
    }
    return info;
}

std::optional<QString> DesktopEntries::fileForId(const QString &desktopId)
{
    GDesktopAppInfo *info = installedInfo(desktopId);
    if (!info)
        return std::nullopt;
    std::optional<QString> file;
    if (const char *filename = g_desktop_app_info_get_filename(info))
        file = QString::fromUtf8(filename);
    g_object_unref(info);
    return file;
}

QString DesktopEntries::idForFile(const QString &path)
{
    const QString id = DesktopLauncher::installedDesktopId(path);
    if (id.isEmpty())
        return {};
    // Loaded just to test that the entry counts as installed, then released at once.
    GDesktopAppInfo *info = installedInfo(id);
    if (!info)
        return {};
    g_object_unref(info);
    return id;
}

QString DesktopEntries::name(const QString &desktopFilePath, const QString &language)
{
    // For a path that is no installed entry idForFile() gives an empty ID, which installedInfo()
    // answers with null, so one check covers both steps.
    GDesktopAppInfo *info = installedInfo(idForFile(desktopFilePath));
    if (!info)
        return {};
    QString name;
    GKeyFile *keyFile = g_key_file_new();
    // Without KEEP_TRANSLATIONS GLib drops the translations outside the session's languages while
    // loading, and a Name in another requested language could not be found.
    if (g_key_file_load_from_file(keyFile, g_desktop_app_info_get_filename(info), G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
        // Name[language] (also its less specific forms: zh_CN, then zh), else the plain Name.
        const QByteArray locale = language.toUtf8();
        // A null locale makes GLib go by the session's languages. The returned text is ours to
        // free.
        if (char *text = g_key_file_get_locale_string(keyFile, G_KEY_FILE_DESKTOP_GROUP,
                                                      G_KEY_FILE_DESKTOP_KEY_NAME,
                                                      locale.isEmpty() ? nullptr : locale.constData(), nullptr)) {
            name = QString::fromUtf8(text);
            g_free(text);
        }
    }
    g_key_file_free(keyFile);
    g_object_unref(info);
    return name;
}

DesktopEntries::Icon DesktopEntries::icon(const QString &desktopFilePath)
{
    Icon result;
    GDesktopAppInfo *info = installedInfo(idForFile(desktopFilePath));
    if (!info)
        return result;
    // The icon belongs to info and is not released here; its names must be copied before info
    // goes.
    if (GIcon *icon = g_app_info_get_icon(G_APP_INFO(info))) {
        if (G_IS_THEMED_ICON(icon)) {
            for (const gchar *const *n = g_themed_icon_get_names(G_THEMED_ICON(icon)); n && *n; ++n)
                result.themeNames << QString::fromUtf8(*n);
        } else if (G_IS_FILE_ICON(icon)) {
            if (char *path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)))) {
                result.file = QString::fromUtf8(path);
                g_free(path);
            }
        }
    }
    g_object_unref(info);
    return result;
}
