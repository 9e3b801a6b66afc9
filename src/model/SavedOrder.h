#pragma once

#include "model/AppItem.h"
#include "model/AppList.h"

#include <QList>

// Restoring a list's saved order. Items are matched by id: an item still in the list comes
// back in its present form, one removed since in its saved form; items added since follow
// in their present order.
class SavedOrder
{
public:
    static QList<AppItem> restored(const QList<AppItem> &present, const QList<AppItem> &saved);

    // A saved order that is empty or names an item the list no longer holds (at its top
    // level) starts again from the present items; a start does this to every list it reads.
    // True when any list changed.
    static bool repairStale(QList<AppList> &lists);
};
