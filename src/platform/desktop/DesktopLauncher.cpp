/*
 * Hands URLs, files and applications to GIO for opening. openUrl() and openFile() check their
 * input and pass an encoded URI to launchDefault(). openApplication() has installedDesktopId()
 * turn the path into a desktop ID first and launches by that ID, so a file that GIO would not pick
 * for its ID is refused.
 */
#include "platform/desktop/DesktopLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstdio>

namespace {
bool launchDefault(const QByteArray &uri)
{
    GError *error = nullptr;
    const gboolean ok = g_app_info_launch_default_for_uri(uri.constData(), nullptr, &error);
    if (error)
        g_error_free(error);
    return ok;
}

// Resolves symbolic links so that two spellings of one path compare equal. canonicalFilePath() is
// empty for a path that does not exist; the path is then only tidied as text.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(path) : c;
}
} // namespace

bool DesktopLauncher::openUrl(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return launchDefault(url.toEncoded());
}

bool DesktopLauncher::openFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return launchDefault(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
}

QString DesktopLauncher::installedDesktopId(const QString &desktopFilePath)
{
    if (!desktopFilePath.endsWith(QLatin1String(".desktop")) || !QFileInfo(desktopFilePath).isFile())
        return {};
    const QString file = canonical(desktopFilePath);
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString root = canonical(dir);
        // The added slash keeps sibling folders out: /usr/share/applications-old/a.desktop does
        // not lie below /usr/share/applications. A file kde/foo.desktop below the root gives the
        // ID kde-foo.desktop.
        if (root.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
            continue;
        // The ID is the path below the folder with '/' turned into '-'.
        const QString id = file.mid(root.size() + 1).replace(QLatin1Char('/'), QLatin1Char('-'));
        GDesktopAppInfo *info = g_desktop_app_info_new(id.toUtf8().constData());
        if (!info)
            continue;
        // The same ID may be shadowed by an earlier folder; only the entry GIO would use counts.
        const QString resolved = QString::fromUtf8(g_desktop_app_info_get_filename(info));
        g_object_unref(info);
        // GIO may report the path through a link, so its answer is made canonical before
        // comparing.
        if (canonical(resolved) == file)
            return id;
    }
    return {};
}

bool DesktopLauncher::openApplication(const QString &desktopFilePath)
{
    const QString id = installedDesktopId(desktopFilePath);
    if (id.isEmpty())
        return false;
    GDesktopAppInfo *info = g_desktop_app_info_new(id.toUtf8().constData());
    if (!info)
        return false;
    GError *error = nullptr;
    // No URIs and no launch context are passed; G_SPAWN_SEARCH_PATH lets a program given by bare
    // name be found in PATH.
    const gboolean ok = g_desktop_app_info_launch_uris_as_manager(
        info, nullptr, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, &error);
    if (error)
        g_error_free(error);
    g_object_unref(info);
    return ok;
}
