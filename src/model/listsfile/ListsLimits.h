#pragma once

#include "model/AppList.h"

#include <QList>
#include <QString>
#include <optional>

// How large the lists may grow. A start refuses a lists file beyond these limits (it is
// moved aside), so the program never writes one: every save and every import is checked
// against the same limits first (see fitsOnDisk).
//
// They lie far above what a person gathers by hand (eight lists of a few hundred items,
// about 6 MB with saved orders), and low enough that no file within them takes the program
// more than a moment to read, save or show.
class ListsLimits
{
public:
    // The largest lists file a start reads.
    static constexpr qint64 maxFileBytes = 32 * 1024 * 1024;
    // Items of one list, group members included; its saved order may hold as many again.
    static constexpr qsizetype maxItemsPerList = 2000;

    // Why the lists hold more items than a start reads, or nothing.
    static std::optional<QString> itemExcess(const QList<AppList> &lists);

    // Why lists that encode to encodedBytes must not be written, or nothing. The rule kept
    // by every save: the file written is one that the next start reads, and so is the file
    // that start writes after it repaired stale saved orders (which copies a list's items
    // into its saved order, so a file at most doubles).
    static std::optional<QString> fitsOnDisk(const QList<AppList> &lists, qint64 encodedBytes);
};
