#include "model/SavedOrder.h"

#include <QHash>
#include <QSet>
#include <QUuid>

QList<AppItem> SavedOrder::restored(const QList<AppItem> &present, const QList<AppItem> &saved)
{
    // When two present items share an id, the first one answers for it.
    QHash<QUuid, qsizetype> presentByID;
    for (qsizetype i = present.size() - 1; i >= 0; --i)
        presentByID[present[i].id] = i;

    QList<AppItem> order;
    order.reserve(present.size() + saved.size());
    QSet<qsizetype> placed;
    for (const AppItem &item : saved) {
        const auto found = presentByID.constFind(item.id);
        if (found == presentByID.cend()) {
            order.append(item);
        } else {
            order.append(present[*found]);
            placed.insert(*found);
        }
    }
    // Everything not placed yet follows, so that no present item is lost, not even a
    // second item that shares its id with a saved one.
    for (qsizetype i = 0; i < present.size(); ++i)
        if (!placed.contains(i))
            order.append(present[i]);
    return order;
}

static bool isStale(const AppList &list)
{
    if (list.snapshot.isEmpty())
        return true;
    QSet<QUuid> present;
    for (const AppItem &item : list.items)
        present.insert(item.id);
    for (const AppItem &saved : list.snapshot)
        if (!present.contains(saved.id))
            return true;
    return false;
}

bool SavedOrder::repairStale(QList<AppList> &lists)
{
    bool repaired = false;
    for (AppList &list : lists) {
        if (isStale(list)) {
            list.snapshot = list.items;
            repaired = true;
        }
    }
    return repaired;
}
