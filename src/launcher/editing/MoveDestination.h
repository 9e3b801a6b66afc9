#pragma once

#include "model/AppItem.h"
#include "model/AppList.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One entry of an item's "Move to" menu: a list, or a group inside a list.
struct MoveDestination
{
    QUuid id;      // the list's id, or the group item's id
    QUuid listID;  // the list that is, or holds, the destination
    QString label; // "List" or "List › Group"
    bool isGroup = false;

    bool operator==(const MoveDestination &other) const
    {
        return id == other.id && listID == other.listID && label == other.label && isGroup == other.isGroup;
    }

    // Every list except excludingList, then every top-level group of every list except
    // excludingGroup, each in list order.
    static QList<MoveDestination> moveDestinations(const QList<AppList> &lists,
                                                   const std::optional<QUuid> &excludingGroup,
                                                   const std::optional<QUuid> &excludingList);
    // The destinations the ring offers for one item. With no group open, a group moves only
    // to the other lists and any other item also to every group; inside an open group, an
    // item may go to any list (the active one's top level included) and any other group.
    static QList<MoveDestination> ringMoveDestinations(const AppItem &item, const QList<AppList> &lists,
                                                       int safeIndex, const std::optional<QUuid> &openSubListID);
};
