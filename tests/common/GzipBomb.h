#pragma once

#include <QByteArray>

// Gzip bytes that unpack to `head`, `megabytes` MiB of spaces and `tail`: a small file that
// unpacks into a huge one (spaces inside a comment keep the whole a valid document). Packed
// piece by piece, so the unpacked whole is never held here.
QByteArray gzipBomb(const QByteArray &head, int megabytes, const QByteArray &tail);
