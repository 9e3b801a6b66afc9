/*
 * Turns the bytes of an icon file into an image that fits a square of the requested size. read()
 * loads the file within its size limit and fromBytes() picks the decoder from the content, not
 * from the file name. Known raster signatures are tried first, then SVG; anything else gives a
 * null image.
 */
#include "platform/desktop/IconFileImage.h"

#include "platform/desktop/RegularFileRead.h"
#include "platform/desktop/SvgIconDocument.h"

#include <QBuffer>
#include <QImageReader>

namespace {
bool startsWith(const QByteArray &bytes, QByteArrayView magic)
{
    return QByteArrayView(bytes).startsWith(magic);
}

QByteArray rasterFormat(const QByteArray &bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return "png";
    if (startsWith(bytes, "/* XPM */"))
        return "xpm";
    if (startsWith(bytes, "\xff\xd8\xff"))
        return "jpeg";
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))
        return "gif";
    if (startsWith(bytes, "BM"))
        return "bmp";
    // The length is given explicitly because a view made from the literal alone would end at its
    // first zero byte, be empty and match any input.
    if (startsWith(bytes, QByteArrayView("\0\0\1\0", 4)))
        return "ico";
    return {};
}

bool looksLikeSvg(const QByteArray &bytes)
{
    if (SvgIconDocument::isCompressed(bytes))
        return true;
    // Only the first 4096 bytes are searched, which bounds the work on large files that are no
    // SVG.
    const QByteArray head = bytes.left(4096);
    return head.contains("<svg") || head.trimmed().startsWith("<?xml");
}

QImage fittedTo(QImage image, int pixels)
{
    if (image.isNull() || std::max(image.width(), image.height()) == pixels)
        return image;
    // The longer side becomes the requested size, up or down: 100 × 50 fitted to 32 gives 32 × 16.
    return image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage raster(const QByteArray &bytes, const QByteArray &format, int pixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only this format's reader may answer, never another plugin.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // The size comes from the header, so an oversized picture is turned away before memory is
    // spent on its pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > IconFileImage::maxRasterSide || size.height() > IconFileImage::maxRasterSide)
        return {}; // too large, or a size the header does not tell
    const QImage image = reader.read();
    // Checked again on the decoded image, whose size need not be what the header announced.
    if (image.isNull() || image.width() > IconFileImage::maxRasterSide || image.height() > IconFileImage::maxRasterSide)
        return {};
    return fittedTo(image, pixels);
}
} // namespace

QImage IconFileImage::fromBytes(const QByteArray &bytes, int pixels)
{
    // A size of zero or less could not be scaled to, so it ends in a null image like unreadable
    // input.
    if (pixels <= 0 || bytes.isEmpty())
        return {};
    const QByteArray format = rasterFormat(bytes);
    if (!format.isEmpty())
        return raster(bytes, format, pixels);
    if (looksLikeSvg(bytes))
        return SvgIconDocument::render(bytes, pixels);
    return {};
}

QImage IconFileImage::read(const QString &path, int pixels)
{
    const std::optional<QByteArray> bytes = RegularFileRead::bytes(path, maxFileBytes);
    return bytes ? fromBytes(*bytes, pixels) : QImage();
}
