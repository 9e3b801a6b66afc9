#pragma once

#include "model/AppList.h"

#include <QList>
#include <optional>

// Where the active list ends up when lists are removed or reordered. The active list is
// the one at the clamped index (index 0 with no lists); both operations keep it active
// when it survives. A refused operation changes nothing and gives no index.
class ListArrangement
{
public:
    static constexpr int maxLists = 8;

    static int safeIndex(int activeListIndex, qsizetype listCount);
    static bool isValidIndex(int index, qsizetype listCount);

    // Refused with fewer than two lists or an index out of range. When the active list
    // itself goes, the list moving into its place (or the new last one) becomes active.
    static std::optional<int> removeList(QList<AppList> &lists, int at, int activeListIndex);

    // Refused when the indices are equal or either is out of range. The moved list ends
    // at position `to`.
    static std::optional<int> reorderList(QList<AppList> &lists, int from, int to,
                                          int activeListIndex);
};
