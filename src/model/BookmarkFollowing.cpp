/*
 * Brings an item's bookmark and path, and the access held for it, in line with where its file now
 * is.
 */
#include "model/BookmarkFollowing.h"

bool followResolvedBookmark(AppItem &item, const StoreServices::ResolvedBookmark &resolved,
                            StoreServices &services, bool securityScoped)
{
    if (!resolved.isStale)
        return false;
    bool changed = false;
    if (std::optional<QByteArray> fresh = services.makeBookmark(resolved.path, securityScoped)) {
        item.bookmarkData = std::move(fresh);
        changed = true;
    }
    // Taken even when no fresh bookmark could be made; the old bookmark data then stays.
    if (resolved.path != item.appPath) {
        item.appPath = resolved.path;
        changed = true;
    }
    return changed;
}

void moveItemAccess(QHash<QUuid, QString> &accessed, const QUuid &itemID, const QString &path,
                    StoreServices &services)
{
    if (const auto previous = accessed.constFind(itemID); previous != accessed.cend())
        services.stopAccess(*previous);
    // A refused path leaves no entry, so a later move does not stop access that was never granted.
    if (services.startAccess(path))
        accessed.insert(itemID, path);
    else
        accessed.remove(itemID);
}
