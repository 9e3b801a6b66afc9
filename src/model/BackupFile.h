#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading a backup file the user chose. Only a regular file (a link to one counts) of at
// most `maxSize` bytes is read; a directory, a pipe, a device or anything larger gives
// nothing, as does a file that cannot be read.
class BackupFile
{
public:
    static constexpr qint64 maxSize = 16 * 1024 * 1024;

    static std::optional<QByteArray> read(const QString &path);
};
