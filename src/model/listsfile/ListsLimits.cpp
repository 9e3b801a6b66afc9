/*
 * Measures lists against an item limit and a byte limit and words the refusal when one is passed.
 * fitsOnDisk checks item counts first, then the encoded size, then the size after a trial repair
 * of saved orders, and returns the first excess found.
 */
#include "model/listsfile/ListsLimits.h"

#include "model/listsfile/ListsCodec.h"
#include "model/SavedOrder.h"

static qsizetype itemCount(const QList<AppItem> &items)
{
    // A group counts as one item plus its members at every depth: two plain items and a group of
    // three make six.
    qsizetype count = items.size();
    for (const AppItem &item : items)
        if (item.subItems)
            count += itemCount(*item.subItems);
    return count;
}

std::optional<QString> ListsLimits::itemExcess(const QList<AppList> &lists)
{
    for (const AppList &list : lists) {
        if (itemCount(list.items) > maxItemsPerList || itemCount(list.snapshot) > maxItemsPerList)
            return QStringLiteral("a list holds more than %1 items").arg(maxItemsPerList);
    }
    return std::nullopt;
}

static QString tooLarge(qint64 bytes)
{
    return QStringLiteral("the lists would take %1 MB, more than the %2 MB a lists file may hold")
        .arg(double(bytes) / (1024 * 1024), 0, 'f', 1)
        .arg(ListsLimits::maxFileBytes / (1024 * 1024));
}

std::optional<QString> ListsLimits::fitsOnDisk(const QList<AppList> &lists, qint64 encodedBytes)
{
    if (std::optional<QString> excess = itemExcess(lists))
        return excess;
    if (encodedBytes > maxFileBytes)
        return tooLarge(encodedBytes);
    // A repair at most doubles the file; only a file past half the limit is measured again.
    if (encodedBytes <= maxFileBytes / 2)
        return std::nullopt;
    // The repair changes its argument, so it runs on a copy; the caller's lists stay as they are.
    QList<AppList> repaired = lists;
    if (!SavedOrder::repairStale(repaired))
        return std::nullopt;
    const qint64 repairedBytes = ListsCodec::encodeLists(repaired).size();
    if (repairedBytes > maxFileBytes)
        return tooLarge(repairedBytes);
    return std::nullopt;
}
