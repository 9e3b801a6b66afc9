#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a file named by something the user or another program wrote (a desktop entry, an
// icon): only a regular file of at most `maxBytes` is read, so a pipe, a device or a huge file
// in its place never blocks or floods the reader. Links are followed.
namespace RegularFileRead {

// The file's bytes; nothing when it is missing, not a regular file, larger than `maxBytes`, or
// unreadable.
std::optional<QByteArray> bytes(const QString &path, qint64 maxBytes);

} // namespace RegularFileRead
