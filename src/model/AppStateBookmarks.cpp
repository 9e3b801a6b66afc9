// Bookmarks of the items' files, and the access to them kept for the run.
#include "model/AppState.h"

#include "model/BookmarkFollowing.h"
#include "model/StoreServices.h"

#include <QFileInfo>

bool AppState::isSandboxed()
{
    static const bool sandboxed = qEnvironmentVariableIsSet("FLATPAK_ID");
    return sandboxed;
}

// Walks the items of one level; a group's members are walked on a copy that is stored back
// only when something in it changed, so an untouched group keeps an absent member list.
static bool forEachBookmarkable(QList<AppItem> &items, const std::function<bool(AppItem &)> &visit)
{
    bool changed = false;
    for (AppItem &item : items) {
        if (item.isSubList) {
            QList<AppItem> members = item.subItems.value_or(QList<AppItem>());
            if (forEachBookmarkable(members, visit)) {
                item.subItems = std::move(members);
                changed = true;
            }
            continue;
        }
        changed = visit(item) || changed;
    }
    return changed;
}

void AppState::createMissingBookmarks()
{
    bool added = false;
    for (AppList &list : m_lists) {
        const bool changed = forEachBookmarkable(list.items, [this](AppItem &item) {
            if (item.isURL || item.bookmarkData || item.appPath.isEmpty())
                return false;
            if (!QFileInfo::exists(item.appPath))
                return false;
            std::optional<QByteArray> bookmark = m_services->makeBookmark(item.appPath, isSandboxed());
            if (!bookmark)
                return false;
            item.bookmarkData = std::move(bookmark);
            return true;
        });
        if (changed) {
            added = true;
            Q_EMIT listsChanged();
        }
    }
    if (added)
        save();
}

void AppState::beginBookmarkAccess()
{
    bool refreshed = false;
    for (AppList &list : m_lists) {
        bool listRefreshed = false;
        forEachBookmarkable(list.items, [this, &listRefreshed](AppItem &item) {
            if (!item.bookmarkData || m_accessedURLs.contains(item.id))
                return false;
            const std::optional<StoreServices::ResolvedBookmark> resolved =
                m_services->resolveBookmark(*item.bookmarkData, isSandboxed());
            if (!resolved)
                return false;
            const bool changed = followResolvedBookmark(item, *resolved, *m_services, isSandboxed());
            listRefreshed = listRefreshed || changed;
            if (m_services->startAccess(resolved->path))
                m_accessedURLs.insert(item.id, resolved->path);
            return changed;
        });
        if (listRefreshed) {
            refreshed = true;
            Q_EMIT listsChanged();
        }
    }
    if (refreshed)
        save();
}
