// Bookmarks of the items' files, and the access to them kept for the run.
#include "model/AppState.h"

#include "model/BookmarkFollowing.h"
#include "model/StoreServices.h"

#include <QFileInfo>
#include <QLoggingCategory>

// Gives items bookmarks, starts access to the files they resolve to, and follows files that have
// moved. An item whose bookmark fails and whose path is gone is noted in m_pathsGone; once
// following is switched on, each such bookmark is searched for on the pool. The result comes back
// to the main thread in movedFileSearchEnded(), which updates the item and resumes a launch that
// waited for it. Searches are tracked by bookmark, access by item id.
Q_LOGGING_CATEGORY(lcFiles, "wrenhollow.files", QtInfoMsg)

bool AppState::isSandboxed()
{
    // Read once, so bookmarks are made and resolved under the same setting for the whole run.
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
        // The visit stands first so that it runs for every item; the other way round, || would
        // skip the rest after the first change.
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
            // A file that is missing now gets no bookmark, but the item is tried again at the next
            // pass, such as after an import.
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
    // One save covers all lists, while the signal goes out for each changed list.
    if (added)
        save();
}

void AppState::beginBookmarkAccess()
{
    bool refreshed = false;
    for (AppList &list : m_lists) {
        bool listRefreshed = false;
        forEachBookmarkable(list.items, [this, &listRefreshed](AppItem &item) {
            // Access is started once per item and run. An item whose startAccess() failed is not
            // recorded, so a later pass tries it again.
            if (!item.bookmarkData || m_accessedURLs.contains(item.id))
                return false;
            const std::optional<StoreServices::ResolvedBookmark> resolved =
                m_services->resolveBookmark(*item.bookmarkData, isSandboxed());
            // An unresolved item whose path still exists is left alone; only one whose file is
            // gone is noted for a search.
            if (!resolved) {
                // Looking for it elsewhere takes a while: never here, on the way to a show.
                if (!item.appPath.isEmpty() && !QFileInfo::exists(item.appPath))
                    m_pathsGone.insert(item.id, *item.bookmarkData);
                return false;
            }
            m_pathsGone.remove(item.id);
            const bool changed = followResolvedBookmark(item, *resolved, *m_services, isSandboxed());
            listRefreshed = listRefreshed || changed;
            if (m_services->startAccess(resolved->path))
                m_accessedURLs.insert(item.id, resolved->path);
            // For a group's member, true is what gets the changed copy stored back; returning
            // false would lose the update.
            return changed;
        });
        if (listRefreshed) {
            refreshed = true;
            Q_EMIT listsChanged();
        }
    }
    if (refreshed)
        save();
    // Before the shell's first call to followMovedItems() the missing files are only noted; from
    // then on each pass starts their searches itself.
    if (m_followMovedItems)
        followMovedItems();
}

void AppState::followMovedItems()
{
    m_followMovedItems = true;
    // The hash is not modified during this loop: searchMovedFile() leaves it alone, and results
    // arrive later through the event loop.
    for (auto gone = m_pathsGone.cbegin(); gone != m_pathsGone.cend(); ++gone)
        searchMovedFile(gone.key(), gone.value());
}

void AppState::searchMovedFile(const QUuid &itemID, const QByteArray &bookmark)
{
    if (m_searchedInVain.contains(bookmark) || m_searching.contains(bookmark))
        return;
    // Marked before the worker starts, so a second request for the same bookmark is turned away
    // even while the first is still queued.
    m_searching.insert(bookmark);
    qCDebug(lcFiles) << "search started";
    StoreServices *services = m_services;
    // The worker uses the store only as the target of the queued call, and the destructor waits
    // for it, so the pointer stays valid. Lists and sets are touched only in that call, on the
    // main thread.
    m_movedFileSearches.start([this, services, itemID, bookmark] {
        const std::optional<StoreServices::ResolvedBookmark> found = services->findMovedBookmark(bookmark);
        const std::optional<QString> path = found ? std::optional<QString>(found->path) : std::nullopt;
        QMetaObject::invokeMethod(
            this, [this, itemID, bookmark, path] { movedFileSearchEnded(itemID, bookmark, path); },
            Qt::QueuedConnection);
    });
}

// Depth-first, as updateEverywhere() finds it.
static const AppItem *findFirst(const QList<AppItem> &items, const QUuid &itemID)
{
    // The result points into the given list and holds only until that list changes.
    for (const AppItem &item : items) {
        if (item.id == itemID)
            return &item;
        if (item.subItems)
            if (const AppItem *inside = findFirst(*item.subItems, itemID))
                return inside;
    }
    return nullptr;
}

void AppState::movedFileSearchEnded(const QUuid &itemID, const QByteArray &bookmark,
                                    const std::optional<QString> &foundPath)
{
    m_searching.remove(bookmark);
    // A later pass may have noted another bookmark for this item; that entry must stay.
    if (m_pathsGone.value(itemID) == bookmark)
        m_pathsGone.remove(itemID);
    // Checked again here, because the file may have gone between the search and this call.
    if (foundPath && QFileInfo::exists(*foundPath)) {
        const StoreServices::ResolvedBookmark moved{*foundPath, true};
        bool followed = false;
        for (const AppList &list : std::as_const(m_lists)) {
            // Only while the item still has the bookmark looked for (not located anew meanwhile).
            if (const AppItem *item = findFirst(list.items, itemID); item && item->bookmarkData == bookmark) {
                updateEverywhere(itemID, [&](AppItem &stored) {
                    followed = followResolvedBookmark(stored, moved, *m_services, isSandboxed());
                });
                // The update goes through all lists and changes the ones being walked, so the loop
                // must not go on.
                break;
            }
        }
        if (followed) {
            moveItemAccess(m_accessedURLs, itemID, *foundPath, *m_services);
            save();
        }
        qCDebug(lcFiles) << "search found the file";
    } else {
        // Also reached when the found path no longer exists; either way this bookmark is not
        // searched for again in this run.
        m_searchedInVain.insert(bookmark);
        qCDebug(lcFiles) << "search found nothing";
    }
    // The launch resumes whether or not the file was found, and with the item as it is stored now.
    // If the item has been removed meanwhile, nothing is launched.
    if (const auto waiting = m_launchesWaiting.constFind(bookmark); waiting != m_launchesWaiting.cend()) {
        const QUuid launched = *waiting;
        // The id is copied out first, since erasing ends the iterator, and the entry goes before
        // launch() so that one search resumes it only once.
        m_launchesWaiting.erase(waiting);
        for (const AppList &list : std::as_const(m_lists)) {
            if (const AppItem *item = findFirst(list.items, launched)) {
                // A copy, because launch() can lead to the item being changed or removed while it
                // is still in use.
                const AppItem copy = *item;
                launch(copy);
                break;
            }
        }
    }
}
