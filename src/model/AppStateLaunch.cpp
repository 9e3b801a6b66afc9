// Opening items, and what happens when an item's file is gone.
#include "model/AppState.h"

#include "model/ApplicationPath.h"
#include "model/BookmarkFollowing.h"
#include "model/StorePrompts.h"
#include "model/StoreServices.h"
#include "model/WebURL.h"

#include <QDir>
#include <QFileInfo>

void AppState::launch(const AppItem &item)
{
    if (item.isSubList)
        return;

    if (item.isURL) {
        const QString address = webURLNormalized(item.appPath);
        const QUrl url(address, QUrl::StrictMode);
        if (address.isEmpty() || !url.isValid())
            return;
        m_services->openUrl(url);
        return;
    }

    const QString target = m_accessedURLs.value(item.id, item.appPath);
    bool exists = QFileInfo::exists(target);
    if (!exists && item.bookmarkData && !m_searchedInVain.contains(*item.bookmarkData)) {
        // The file is gone from its path, but its bookmark may find it under a new name or
        // in another folder. That search takes a while, so it runs in the background and
        // this launch goes on when it ends: from the new place (the item follows it), or
        // with the question about a missing item.
        m_launchesWaiting.insert(*item.bookmarkData, item.id);
        searchMovedFile(item.id, *item.bookmarkData);
        return;
    }
    const bool application = isApplicationPath(item.appPath);
    // A desktop entry counts only where it is an installed application: one found anywhere
    // else (an imported list, a download) is never run.
    if (exists && application && !item.isFolder)
        exists = !m_services->applicationId(target).isEmpty();

    std::optional<QString> installed;
    if (application && !item.bundleIdentifier.isEmpty() && !exists)
        installed = m_services->applicationPath(item.bundleIdentifier);

    if (!exists && !installed) {
        handleMissing(item);
        return;
    }

    if (application && !item.isFolder) {
        // The installed copy stands in for a recorded file that is gone; the stored path
        // stays as it is.
        m_services->openApplication(exists ? target : *installed);
        return;
    }
    m_services->openFile(target);
}

void AppState::handleMissing(const AppItem &item)
{
    switch (m_prompts->askAboutMissingItem(item.name)) {
    case StorePrompts::MissingItemAnswer::locate:
        locate(item);
        break;
    case StorePrompts::MissingItemAnswer::remove:
        removeEverywhere(item.id);
        break;
    case StorePrompts::MissingItemAnswer::cancel:
        break;
    }
}

void AppState::locate(const AppItem &item)
{
    const bool application = isApplicationPath(item.appPath);
    StorePrompts::LocateRequest request;
    request.foldersOnly = item.isFolder;
    request.applicationsOnly = !item.isFolder && application;
    request.itemName = item.name;
    const QFileInfo old(item.appPath);
    const QString oldFolder = item.appPath.isEmpty() ? QString() : old.absolutePath();
    request.startFolder =
        !oldFolder.isEmpty() && QFileInfo(oldFolder).isDir() ? oldFolder : QDir::homePath();

    const std::optional<QString> chosen = m_prompts->chooseNewLocation(request);
    if (!chosen || chosen->isEmpty())
        return;

    const std::optional<QByteArray> bookmark = m_services->makeBookmark(*chosen, isSandboxed());
    const QString bundleIdentifier =
        application ? m_services->applicationId(*chosen) : item.bundleIdentifier;
    updateEverywhere(item.id, [&](AppItem &stored) {
        stored.appPath = *chosen;
        stored.bookmarkData = bookmark;
        stored.bundleIdentifier = bundleIdentifier;
    });

    moveItemAccess(m_accessedURLs, item.id, *chosen, *m_services);
    save();
}

// Depth-first: an item, then its members; the first match in the whole store is changed.
static bool updateFirst(QList<AppItem> &items, const QUuid &itemID,
                        const std::function<void(AppItem &)> &change)
{
    for (AppItem &item : items) {
        if (item.id == itemID) {
            change(item);
            return true;
        }
        if (item.subItems && updateFirst(*item.subItems, itemID, change))
            return true;
    }
    return false;
}

void AppState::updateEverywhere(const QUuid &itemID, const std::function<void(AppItem &)> &change)
{
    for (AppList &list : m_lists) {
        if (updateFirst(list.items, itemID, change)) {
            Q_EMIT listsChanged();
            return;
        }
    }
}

// One level first, then the members of each of its items in order.
static bool removeFirst(QList<AppItem> &items, const QUuid &itemID)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].id == itemID) {
            items.removeAt(i);
            return true;
        }
    }
    for (AppItem &item : items) {
        if (item.subItems && removeFirst(*item.subItems, itemID))
            return true;
    }
    return false;
}

void AppState::removeEverywhere(const QUuid &itemID)
{
    for (AppList &list : m_lists) {
        if (removeFirst(list.items, itemID)) {
            Q_EMIT listsChanged();
            break;
        }
    }
    if (const auto accessed = m_accessedURLs.constFind(itemID); accessed != m_accessedURLs.cend()) {
        m_services->stopAccess(*accessed);
        m_accessedURLs.remove(itemID);
    }
    save();
}
