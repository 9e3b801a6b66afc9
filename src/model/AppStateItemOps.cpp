// Adding, renaming, tinting, removing and moving items and groups.
#include "model/AppState.h"

#include "l10n/L10n.h"
#include "model/ApplicationPath.h"
#include "model/ItemMoves.h"
#include "model/SpaceTrimming.h"
#include "model/StoreServices.h"
#include "model/WebURL.h"

#include <QFileInfo>
#include <algorithm>

// The name a chosen file is shown with: its file name without the last extension, or the
// whole file name when nothing else is left (".profile").
static QString fileItemName(const QFileInfo &info)
{
    // Only the last extension goes: "archive.tar.gz" is shown as "archive.tar".
    const QString base = info.completeBaseName();
    return base.isEmpty() ? info.fileName() : base;
}

// Takes local files and folders only; for a URL of another kind toLocalFile gives an empty path
// and nothing is added.
void AppState::add(const QUrl &url)
{
    if (m_lists.isEmpty())
        return;
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);

    AppItem item;
    item.id = QUuid::createUuid();
    item.appPath = path;
    if (info.isDir()) {
        // A folder is never an application on this desktop, whatever its name.
        item.isFolder = true;
        // QFileInfo gives no file name for a path that ends in a slash, such as "/", so the path
        // itself becomes the name.
        item.name = info.fileName().isEmpty() ? path : info.fileName();
    } else if (isApplicationPath(path)) {
        item.name = appDisplayName(path);
        // launch uses this ID to look for an installed copy when the recorded file is gone.
        item.bundleIdentifier = m_services->applicationId(path);
    } else {
        item.name = fileItemName(info);
    }
    // With this bookmark launch can search for the file after it has been moved or renamed.
    item.bookmarkData = m_services->makeBookmark(path, isSandboxed());

    withCurrentItems([&](QList<AppItem> &items) { items.append(item); });
    // The path is filed under the item's id, where launch looks it up and removeEverywhere ends
    // the access.
    if (m_services->startAccess(path))
        m_accessedURLs.insert(item.id, path);
    save();
}

void AppState::addURL(const QString &address, const QString &name)
{
    if (m_lists.isEmpty())
        return;
    AppItem link;
    link.id = QUuid::createUuid();
    link.isURL = true;
    link.appPath = webURLNormalized(address);
    // A blank name is replaced by the trimmed address. Any other name is kept exactly as given,
    // with its outer spaces.
    link.name = trimmedOfSpaces(name).isEmpty() ? address.trimmed() : name;
    withCurrentItems([&](QList<AppItem> &items) { items.append(link); });
    save();
}

// Groups are created only at the top level of the active list, so an open group refuses the call,
// as does a blank name. The returned id lets the caller refer to the new group.
std::optional<QUuid> AppState::addSubList(const QString &name, const std::optional<QString> &tint)
{
    if (m_lists.isEmpty() || m_openSubListID || trimmedOfSpaces(name).isEmpty())
        return std::nullopt;
    AppItem group;
    group.id = QUuid::createUuid();
    group.name = name;
    group.isSubList = true;
    // subItems is optional; an empty list marks a group without members, whereas an unset one
    // would be passed over by code that descends into groups.
    group.subItems = QList<AppItem>();
    group.folderTint = tint;
    m_lists[safeIndex()].items.append(group);
    Q_EMIT listsChanged();
    save();
    return group.id;
}

void AppState::renameItem(const QUuid &itemID, const QString &name)
{
    // The trimmed name is stored here, and a blank one leaves the old name in place.
    const QString trimmed = trimmedOfSpaces(name);
    if (trimmed.isEmpty() || m_lists.isEmpty())
        return;
    withCurrentItems([&](QList<AppItem> &items) {
        const qsizetype at = ItemMoves::indexOf(items, itemID);
        if (at >= 0)
            items[at].name = trimmed;
    });
    save();
}

void AppState::setFolderTint(const QUuid &itemID, const std::optional<QString> &tint)
{
    if (m_lists.isEmpty())
        return;
    // An empty tint clears the one that was set. An unknown id changes no item.
    withCurrentItems([&](QList<AppItem> &items) {
        const qsizetype at = ItemMoves::indexOf(items, itemID);
        if (at >= 0)
            items[at].folderTint = tint;
    });
    save();
}

void AppState::remove(const AppItem &item)
{
    if (m_lists.isEmpty())
        return;
    const QUuid id = item.id;   // the item may be one of those that go
    withCurrentItems([&](QList<AppItem> &items) { ItemMoves::removeAll(items, id); });
    // Removing the last member of an open group takes the group away too. This comes before save()
    // so that one write covers both steps.
    pruneOpenSubListIfEmpty();
    save();
}

// One unsuitable item makes an open group refuse the whole replacement; nothing is filtered out.
// Unlike its neighbours, this method does not call save() itself.
void AppState::setCurrentItems(const QList<AppItem> &items)
{
    const QList<AppItem> replacement = items;   // may alias the array it replaces
    // An open group takes only what a group's member may be.
    if (openSubListIndex()
        && !std::all_of(replacement.cbegin(), replacement.cend(),
                        [](const AppItem &item) { return item.mayBeGroupMember(); }))
        return;
    withCurrentItems([&](QList<AppItem> &current) { current = replacement; });
}

void AppState::moveItemToSubList(const QUuid &itemID, const QUuid &subListID)
{
    if (m_lists.isEmpty())
        return;
    // A refused move ends here, without a signal or a write.
    if (!ItemMoves::moveIntoGroup(m_lists[safeIndex()].items, itemID, subListID))
        return;
    Q_EMIT listsChanged();
    save();
}

std::optional<QUuid> AppState::mergeIntoNewGroup(const QUuid &targetID, const QUuid &draggedID)
{
    // The merge works on top-level items of the active list, so it is refused while a group is
    // open.
    if (m_lists.isEmpty() || m_openSubListID)
        return std::nullopt;
    const std::optional<QUuid> group = ItemMoves::mergeIntoNewGroup(
        m_lists[safeIndex()].items, targetID, draggedID, L::defaultGroupName());
    if (!group)
        return std::nullopt;
    Q_EMIT listsChanged();
    save();
    return group;
}

void AppState::moveTopLevelItem(const QUuid &itemID, const QUuid &toGroup, const QUuid &inList)
{
    if (m_lists.isEmpty())
        return;
    // The source is the active list, while inList names the list that holds the target group, so
    // an item can change lists here.
    if (!ItemMoves::moveTopLevelItem(m_lists, safeIndex(), itemID, toGroup, inList))
        return;
    Q_EMIT listsChanged();
    save();
}

void AppState::moveItemFromOpenSubList(const QUuid &itemID, const QUuid &toList)
{
    // The target is checked before the item is taken out; checked afterwards, a missing list would
    // leave the extracted item without a place.
    if (ItemMoves::indexOfList(m_lists, toList) < 0)
        return;
    const std::optional<AppItem> item = extractFromOpenSubList(itemID);
    if (!item)
        return;
    m_lists[ItemMoves::indexOfList(m_lists, toList)].items.append(*item);
    Q_EMIT listsChanged();
    pruneOpenSubListIfEmpty();
    save();
}

void AppState::moveItemFromOpenSubList(const QUuid &itemID, const QUuid &toGroup,
                                       const QUuid &inList)
{
    // Dropping an item on the group it is already in changes nothing, not even its position.
    if (m_openSubListID == toGroup)
        return;
    if (ItemMoves::indexOfList(m_lists, inList) < 0)
        return;
    const std::optional<AppItem> item = extractFromOpenSubList(itemID);
    if (!item)
        return;
    // The emptied group goes first, so the item is never filed into a group about to vanish.
    pruneOpenSubListIfEmpty();
    const qsizetype list = ItemMoves::indexOfList(m_lists, inList);
    // If the list is not found or the group does not take the item, it lands at the top level of
    // the active list instead of being lost.
    if (list < 0 || !ItemMoves::appendToGroup(m_lists[list].items, toGroup, *item))
        m_lists[safeIndex()].items.append(*item);
    Q_EMIT listsChanged();
    save();
}

void AppState::moveItem(const QUuid &itemID, const QUuid &from, const QUuid &to)
{
    if (!ItemMoves::moveItem(m_lists, itemID, from, to))
        return;
    Q_EMIT listsChanged();
    save();
}

// Takes the item out and announces that, but does not save. The caller has to file the returned
// item somewhere and then call save().
std::optional<AppItem> AppState::extractFromOpenSubList(const QUuid &itemID)
{
    if (m_lists.isEmpty() || !m_openSubListID)
        return std::nullopt;
    std::optional<AppItem> item =
        ItemMoves::extractFromGroup(m_lists[safeIndex()].items, *m_openSubListID, itemID);
    if (item)
        Q_EMIT listsChanged();
    return item;
}

void AppState::pruneOpenSubListIfEmpty()
{
    if (m_lists.isEmpty() || !m_openSubListID)
        return;
    // A group that still has members stays open. Once it is removed, m_openSubListID must be
    // cleared, or it would name a group that no longer exists. Saving is left to the caller.
    if (!ItemMoves::pruneGroupIfEmpty(m_lists[safeIndex()].items, *m_openSubListID))
        return;
    Q_EMIT listsChanged();
    setOpenSubListID(std::nullopt);
    postActiveListChanged();
}
