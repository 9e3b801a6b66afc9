/*
 * Builds the entries of a "Move to" menu from the lists and their groups. ringMoveDestinations
 * decides what to leave out, from the open group, the active list and the kind of item, and
 * moveDestinations does the listing for items that may enter groups.
 */
#include "launcher/editing/MoveDestination.h"

QList<MoveDestination> MoveDestination::moveDestinations(const QList<AppList> &lists,
                                                         const std::optional<QUuid> &excludingGroup,
                                                         const std::optional<QUuid> &excludingList)
{
    QList<MoveDestination> out;
    // Two passes put the lists ahead of all groups.
    for (const AppList &list : lists)
        if (!excludingList || list.id != *excludingList)
            out.append({list.id, list.id, list.name, false});
    for (const AppList &list : lists)
        for (const AppItem &item : list.items)
            if (item.isSubList && (!excludingGroup || item.id != *excludingGroup))
                out.append({item.id, list.id, list.name + QStringLiteral(" \u203A ") + item.name, true});
    return out;
}

QList<MoveDestination> MoveDestination::ringMoveDestinations(const AppItem &item, const QList<AppList> &lists,
                                                             int safeIndex,
                                                             const std::optional<QUuid> &openSubListID)
{
    if (openSubListID)
        return moveDestinations(lists, openSubListID, std::nullopt);
    // An index outside the lists leaves this empty, and then no list is excluded.
    std::optional<QUuid> currentList;
    if (safeIndex >= 0 && safeIndex < lists.size())
        currentList = lists[safeIndex].id;
    if (item.isSubList) {
        QList<MoveDestination> out;
        for (const AppList &list : lists)
            if (!currentList || list.id != *currentList)
                out.append({list.id, list.id, list.name, false});
        return out;
    }
    // With lists A (active, holding group G) and B, this offers B, then "A › G".
    return moveDestinations(lists, std::nullopt, currentList);
}
