/*
 * Adapts the store's service interface to the GIO-based helpers, mostly by passing calls straight
 * on. The parts with logic of their own are the choice of the locale for application names and the
 * splitting of bookmark resolution into a quick look at the recorded path and a separate search.
 * No state is kept between calls.
 */
#include "platform/desktop/GioStoreServices.h"

#include "l10n/L10n.h"
#include "platform/desktop/BookmarkRecord.h"
#include "platform/desktop/DesktopEntries.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/desktop/FileDisplay.h"

std::optional<QString> GioStoreServices::applicationPath(const QString &desktopId)
{
    return DesktopEntries::fileForId(desktopId);
}

QString GioStoreServices::applicationId(const QString &path) { return DesktopEntries::idForFile(path); }

QString GioStoreServices::entryLocale(AppLanguage language)
{
    switch (language) {
    case AppLanguage::system:
        // An empty locale makes DesktopEntries::name() use the session's languages.
        return {};
    case AppLanguage::zh:
        // Our Chinese is the simplified script; entries translate it as Name[zh_CN].
        return QStringLiteral("zh_CN");
    default:
        return language.rawValue();
    }
}

QString GioStoreServices::applicationName(const QString &path)
{
    return DesktopEntries::name(path, entryLocale(L::language()));
}

QString GioStoreServices::displayName(const QString &path) { return FileDisplay::displayName(path); }

bool GioStoreServices::openUrl(const QUrl &url) { return DesktopLauncher::openUrl(url); }

bool GioStoreServices::openFile(const QString &path) { return DesktopLauncher::openFile(path); }

bool GioStoreServices::openApplication(const QString &desktopFilePath)
{
    return DesktopLauncher::openApplication(desktopFilePath);
}

// The security-scoped flag has no effect here, as in resolveBookmark().
std::optional<QByteArray> GioStoreServices::makeBookmark(const QString &path, bool)
{
    return BookmarkRecord::make(path);
}

std::optional<StoreServices::ResolvedBookmark> GioStoreServices::resolveBookmark(const QByteArray &bookmark, bool)
{
    // Only the recorded path is tried, so the call stays quick; a file that has moved gives none
    // here and needs findMovedBookmark(), whose search can take much longer.
    const std::optional<BookmarkRecord::Resolved> resolved = BookmarkRecord::resolveAtPath(bookmark);
    if (!resolved)
        return std::nullopt;
    return ResolvedBookmark{resolved->path, resolved->isStale};
}

std::optional<StoreServices::ResolvedBookmark> GioStoreServices::findMovedBookmark(const QByteArray &bookmark)
{
    const std::optional<BookmarkRecord::Resolved> found = BookmarkRecord::findMoved(bookmark);
    if (!found)
        return std::nullopt;
    return ResolvedBookmark{found->path, found->isStale};
}

// False tells the store that no access was started, which leaves stopAccess() nothing to undo.
bool GioStoreServices::startAccess(const QString &) { return false; }

void GioStoreServices::stopAccess(const QString &) {}
