#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes data whole to path, through a temporary file beside it that then replaces it in one
// step: the path holds either what it held before or all of data. On failure the reason is
// given as the system words it ("No space left on device"); nothing is given on success.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &data);
