#pragma once

#include "model/AppList.h"

#include <QList>
#include <QString>

// The portable form of the lists for backups, and taking such lists back in. Exported
// items carry no bookmark bytes (they only mean something on the machine that made them)
// and name paths inside the home folder with "~", so a backup moves between accounts.
// Both transforms reach every item: top level, group members at any depth and the saved
// orders.
class ListsTransfer
{
public:
    static QList<AppList> forExport(QList<AppList> lists, const QString &home);
    static QList<AppList> withHomeExpanded(QList<AppList> lists, const QString &home);

    // "/home/ann/x" -> "~/x" and "/home/ann" -> "~"; anything else as it is.
    static QString abbreviatedWithTilde(const QString &path, const QString &home);
    // "~" and "~/x" -> inside the home folder; anything else (also "~ann/x") as it is.
    static QString expandedTilde(const QString &path, const QString &home);

    // The lists that an adding import takes when `presentCount` lists are already there:
    // at most the room left of eight, each with a new list id and new item ids. Item ids
    // are renewed through one table per list, so an item and its saved copy, and items
    // that shared an id, keep sharing the new one.
    static QList<AppList> takenForAdding(QList<AppList> imported, qsizetype presentCount);
    // The lists that a replacing import keeps: the first eight, ids as they are.
    static QList<AppList> takenForReplacing(QList<AppList> imported);
};
