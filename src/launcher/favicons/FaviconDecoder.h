#pragma once

#include <QByteArray>
#include <QImage>

// Turns the bytes of a site icon into a picture without trusting them. Only the raster formats
// site icons come in are read (ICO, PNG, GIF, JPEG, BMP, and WebP where Qt has a reader for
// it), each told by its first bytes and handed to that one format's reader: no other image
// plugin ever sees the bytes, so no drawing format can pull in files or expand a small
// download into gigabytes. Every picture is measured before it is decoded and refused when
// it is larger than maxPixels either way, which bounds the memory and time of any decode
// without touching Qt's process-wide allocation limit. Reads only memory; safe on any thread.
class FaviconDecoder
{
public:
    // The reader's name of the format the bytes start like ("ico", "png", …), or empty.
    static QByteArray formatOf(const QByteArray &bytes);

    // The picture, at most maxSide pixels wide and high and more than one pixel wide (for an
    // icon file, its largest picture within that size); null otherwise.
    static QImage decode(const QByteArray &bytes, int maxSide);
};
