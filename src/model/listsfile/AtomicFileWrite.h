#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes data whole to path, through a temporary file beside it that then replaces it in one
// step: the path holds either what it held before or all of data. Only a regular file is
// replaced, or a link's regular file (WritableTarget); a device, pipe, socket or folder
// there, or a link that leads to one, nowhere or round in a loop, is left as it is and the
// write refused. On failure the reason is given in the user's language where it is ours, as
// the system words it otherwise ("No space left on device"); nothing is given on success.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &data);
