#pragma once

#include "model/AppList.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The item and group moves of the store, on plain arrays. Groups are one level deep:
// nothing here puts a group, or any item that may not be a member
// (AppItem::mayBeGroupMember), into a group. Ids are searched at the top level of the array
// given (members of closed groups are not found); each failed test leaves everything as
// it was.
class ItemMoves
{
public:
    // The first item with the id, or -1.
    static qsizetype indexOf(const QList<AppItem> &items, const QUuid &id);
    // The first group with the id (an item with that id that is not a group is skipped), or -1.
    static qsizetype indexOfGroup(const QList<AppItem> &items, const QUuid &groupID);
    static qsizetype indexOfList(const QList<AppList> &lists, const QUuid &listID);

    // Appends to the members of the first group with the id; false when there is none.
    static bool appendToGroup(QList<AppItem> &top, const QUuid &groupID, const AppItem &item);

    // A top-level item that is not a group goes to the end of a group of the same array.
    static bool moveIntoGroup(QList<AppItem> &top, const QUuid &itemID, const QUuid &groupID);

    // Two top-level items that are not groups become a new group named `groupName` in
    // the target's place: the target first, then the dragged item. Gives the new group's id.
    static std::optional<QUuid> mergeIntoNewGroup(QList<AppItem> &top, const QUuid &targetID,
                                                  const QUuid &draggedID,
                                                  const QString &groupName);

    // A top-level item of the active list goes to the end of a group of any list (the
    // active one included).
    static bool moveTopLevelItem(QList<AppList> &lists, int activeIndex, const QUuid &itemID,
                                 const QUuid &groupID, const QUuid &listID);

    // Takes the first member with the item id out of the group; nothing when the group is
    // not there or has no such member.
    static std::optional<AppItem> extractFromGroup(QList<AppItem> &top, const QUuid &groupID,
                                                   const QUuid &itemID);

    // Deletes the group when its members are absent or empty; true when it did.
    static bool pruneGroupIfEmpty(QList<AppItem> &top, const QUuid &groupID);

    // The first top-level item with the id moves from one list to the end of another.
    static bool moveItem(QList<AppList> &lists, const QUuid &itemID, const QUuid &fromListID,
                         const QUuid &toListID);

    // Removes every item with the id; gives how many went.
    static qsizetype removeAll(QList<AppItem> &items, const QUuid &id);
};
