/*
 * Moves items between the top level, groups and lists by editing the given arrays in place. Items
 * are found by id, with a linear search that takes the first match. The moves of an existing item
 * into an existing group check both first, then take the item out and append it through
 * appendToGroup(), which finds the group again by id. Taking a member out and deleting an emptied
 * group are separate steps, left to the caller to combine.
 */
#include "model/ItemMoves.h"

#include <algorithm>

qsizetype ItemMoves::indexOf(const QList<AppItem> &items, const QUuid &id)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].id == id)
            return i;
    return -1;
}

qsizetype ItemMoves::indexOfGroup(const QList<AppItem> &items, const QUuid &groupID)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].id == groupID && items[i].isSubList)
            return i;
    return -1;
}

qsizetype ItemMoves::indexOfList(const QList<AppList> &lists, const QUuid &listID)
{
    for (qsizetype i = 0; i < lists.size(); ++i)
        if (lists[i].id == listID)
            return i;
    return -1;
}

bool ItemMoves::appendToGroup(QList<AppItem> &top, const QUuid &groupID, const AppItem &item)
{
    const qsizetype g = indexOfGroup(top, groupID);
    if (g < 0 || !item.mayBeGroupMember())
        return false;
    // subItems is optional, and a group without it counts as empty. The members are edited as a
    // copy, which must be stored back to take effect.
    QList<AppItem> members = top[g].subItems.value_or(QList<AppItem>{});
    members.append(item);
    top[g].subItems = members;
    return true;
}

bool ItemMoves::moveIntoGroup(QList<AppItem> &top, const QUuid &itemID, const QUuid &groupID)
{
    if (itemID == groupID)
        return false;
    const qsizetype i = indexOf(top, itemID);
    if (i < 0 || top[i].isSubList || !top[i].mayBeGroupMember())
        return false;
    // Here the first item with the id must itself be a group, unlike in indexOfGroup(), which
    // skips past one that is not.
    const qsizetype g = indexOf(top, groupID);
    if (g < 0 || !top[g].isSubList)
        return false;
    // From here g may be off by one: with the item at 0 and the group at 2, the group is now at 1.
    // So appendToGroup() has to search by id again.
    const AppItem item = top.takeAt(i);
    if (!appendToGroup(top, groupID, item)) {
        top.insert(i, item);
        return false;
    }
    return true;
}

std::optional<QUuid> ItemMoves::mergeIntoNewGroup(QList<AppItem> &top, const QUuid &targetID,
                                                  const QUuid &draggedID,
                                                  const QString &groupName)
{
    if (targetID == draggedID)
        return std::nullopt;
    const qsizetype t = indexOf(top, targetID);
    if (t < 0 || top[t].isSubList || !top[t].mayBeGroupMember())
        return std::nullopt;
    const qsizetype i = indexOf(top, draggedID);
    if (i < 0 || top[i].isSubList || !top[i].mayBeGroupMember())
        return std::nullopt;
    const AppItem dragged = top.takeAt(i);
    // Taking the dragged item out may shift the target: dragged at 1 and target at 3 leaves the
    // target at 2.
    const qsizetype j = indexOf(top, targetID);
    if (j < 0) {
        top.insert(std::min(i, top.size()), dragged);
        return std::nullopt;
    }
    AppItem group;
    group.id = QUuid::createUuid();
    group.name = groupName;
    group.isSubList = true;
    group.subItems = QList<AppItem>{top[j], dragged};
    // The target's own entry is overwritten; by now it lives on as the group's first member.
    top[j] = group;
    return group.id;
}

bool ItemMoves::moveTopLevelItem(QList<AppList> &lists, int activeIndex, const QUuid &itemID,
                                 const QUuid &groupID, const QUuid &listID)
{
    if (lists.isEmpty() || itemID == groupID || activeIndex < 0 || activeIndex >= lists.size())
        return false;
    QList<AppItem> &active = lists[activeIndex].items;
    const qsizetype j = indexOf(active, itemID);
    if (j < 0 || active[j].isSubList || !active[j].mayBeGroupMember())
        return false;
    const qsizetype k = indexOfList(lists, listID);
    // The group is confirmed before the item leaves the active list, so a missing group costs
    // nothing.
    if (k < 0 || indexOfGroup(lists[k].items, groupID) < 0)
        return false;
    const AppItem item = active.takeAt(j);
    if (!appendToGroup(lists[k].items, groupID, item)) {
        active.insert(std::min(j, active.size()), item);
        return false;
    }
    return true;
}

std::optional<AppItem> ItemMoves::extractFromGroup(QList<AppItem> &top, const QUuid &groupID,
                                                   const QUuid &itemID)
{
    const qsizetype g = indexOfGroup(top, groupID);
    if (g < 0 || !top[g].subItems)
        return std::nullopt;
    QList<AppItem> members = *top[g].subItems;
    const qsizetype m = indexOf(members, itemID);
    if (m < 0)
        return std::nullopt;
    const AppItem item = members.takeAt(m);
    top[g].subItems = members;
    // The group stays in place even when this was its last member; pruneGroupIfEmpty() is what
    // deletes it.
    return item;
}

bool ItemMoves::pruneGroupIfEmpty(QList<AppItem> &top, const QUuid &groupID)
{
    const qsizetype g = indexOfGroup(top, groupID);
    if (g < 0 || (top[g].subItems && !top[g].subItems->isEmpty()))
        return false;
    top.removeAt(g);
    return true;
}

bool ItemMoves::moveItem(QList<AppList> &lists, const QUuid &itemID, const QUuid &fromListID,
                         const QUuid &toListID)
{
    if (fromListID == toListID)
        return false;
    const qsizetype from = indexOfList(lists, fromListID);
    const qsizetype to = indexOfList(lists, toListID);
    if (from < 0 || to < 0)
        return false;
    const qsizetype i = indexOf(lists[from].items, itemID);
    if (i < 0)
        return false;
    // Groups may move this way too, members included, because the item lands at a top level and
    // not inside a group. The list ids differ, so source and target are two separate arrays.
    lists[to].items.append(lists[from].items.takeAt(i));
    return true;
}

qsizetype ItemMoves::removeAll(QList<AppItem> &items, const QUuid &id)
{
    // A copy: the id may belong to one of the items that go.
    const QUuid gone = id;
    return items.removeIf([&](const AppItem &item) { return item.id == gone; });
}
