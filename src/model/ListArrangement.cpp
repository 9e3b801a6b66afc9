/*
 * Removes or moves a list and works out the active index that follows. The active list is
 * remembered by id before the change and looked up afterwards, since positions shift.
 */
#include "model/ListArrangement.h"

#include <algorithm>

int ListArrangement::safeIndex(int activeListIndex, qsizetype listCount)
{
    // std::clamp needs an upper bound not below the lower one, which zero lists would break.
    if (listCount <= 0)
        return 0;
    return std::clamp(activeListIndex, 0, int(listCount) - 1);
}

bool ListArrangement::isValidIndex(int index, qsizetype listCount)
{
    return index >= 0 && index < listCount;
}

static qsizetype indexOfList(const QList<AppList> &lists, const QUuid &id)
{
    for (qsizetype i = 0; i < lists.size(); ++i)
        if (lists[i].id == id)
            return i;
    return -1;
}

std::optional<int> ListArrangement::removeList(QList<AppList> &lists, int at, int activeListIndex)
{
    if (lists.size() < 2 || !isValidIndex(at, lists.size()))
        return std::nullopt;
    const QUuid activeID = lists[safeIndex(activeListIndex, lists.size())].id;
    lists.removeAt(at);
    const qsizetype kept = indexOfList(lists, activeID);
    if (kept >= 0)
        return int(kept);
    // The active list itself went. Of three lists with index 2 active, removing it gives min(2, 1)
    // = 1.
    return std::min(activeListIndex, int(lists.size()) - 1);
}

std::optional<int> ListArrangement::reorderList(QList<AppList> &lists, int from, int to,
                                                int activeListIndex)
{
    if (from == to || !isValidIndex(from, lists.size()) || !isValidIndex(to, lists.size()))
        return std::nullopt;
    const QUuid activeID = lists[safeIndex(activeListIndex, lists.size())].id;
    lists.move(from, to);
    // Moving 0 to 2 turns A, B, C into B, C, A; an active B goes from 1 to 0.
    return int(indexOfList(lists, activeID));
}
