#pragma once

#include <QImage>
#include <QString>

// An icon file drawn at a size, read without trusting it: only a regular file within a size
// limit, an SVG through SvgIconDocument, and a raster picture only in the formats icons come
// in, each handed to its own reader and measured before it is decoded. Safe on any thread.
namespace IconFileImage {

constexpr qint64 maxFileBytes = 8 * 1024 * 1024;
// Largest side of a raster icon that is decoded.
constexpr int maxRasterSide = 4096;

// The picture scaled to fit pixels × pixels; null when the file is not an icon within the limits.
QImage read(const QString &path, int pixels);
// The same from the file's bytes.
QImage fromBytes(const QByteArray &bytes, int pixels);

} // namespace IconFileImage
