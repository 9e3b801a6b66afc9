// Saving the item order of every list and restoring that of the active list.
#include "model/AppState.h"

#include "model/SavedOrder.h"

void AppState::saveSnapshot()
{
    if (m_lists.isEmpty())
        return;
    for (AppList &list : m_lists)
        list.snapshot = list.items;
    Q_EMIT listsChanged();
    save();
}

void AppState::restoreSnapshot()
{
    if (m_lists.isEmpty())
        return;
    AppList &active = m_lists[safeIndex()];
    if (active.snapshot.isEmpty())
        return;
    // The restored order is of the top level, so an open group closes (without a notice).
    setOpenSubListID(std::nullopt);
    active.items = SavedOrder::restored(active.items, active.snapshot);
    Q_EMIT listsChanged();
    save();
}
