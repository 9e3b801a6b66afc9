#pragma once

#include "model/listsfile/ListsLimits.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reading a backup file the user chose. Only a regular file (a link to one counts) of at
// most `maxSize` bytes is read; a directory, a pipe, a device or anything larger gives
// nothing, as does a file that cannot be read.
class BackupFile
{
public:
    // An export is never larger than the lists file it comes from, so every export reads.
    static constexpr qint64 maxSize = ListsLimits::maxFileBytes;

    static std::optional<QByteArray> read(const QString &path);
};
