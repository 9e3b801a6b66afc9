#include "launcher/favicons/FaviconDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>
#include <QSize>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr int maxIconPictures = 32;

bool startsWith(const QByteArray &bytes, const char *magic, qsizetype length, qsizetype at = 0)
{
    return bytes.size() >= at + length && QByteArrayView(bytes).sliced(at, length) == QByteArrayView(magic, length);
}

bool hasWebPReader()
{
    static const bool present = QImageReader::supportedImageFormats().contains("webp");
    return present;
}

bool fits(QSize size, int maxSide)
{
    return size.isValid() && size.width() <= maxSide && size.height() <= maxSide;
}

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The size of every picture in an icon file, read from the file itself: Qt's reader reports
// what the directory claims, but a picture stored as PNG may be far larger than that.
// Pictures whose size cannot be told come out invalid.
QList<QSize> iconFilePictureSizes(const QByteArray &bytes)
{
    QList<QSize> sizes;
    if (bytes.size() < 6)
        return sizes;
    const int count = std::min<int>(qFromLittleEndian<quint16>(bytes.constData() + 4), maxIconPictures);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * qsizetype(i);
        if (bytes.size() < entry + 16)
            break;
        const auto *e = reinterpret_cast<const uchar *>(bytes.constData() + entry);
        const qsizetype length = qFromLittleEndian<quint32>(e + 8);
        const qsizetype offset = qFromLittleEndian<quint32>(e + 12);
        QSize size(e[0] ? e[0] : 256, e[1] ? e[1] : 256);
        if (offset < 0 || length < 0 || offset > bytes.size() || length > bytes.size() - offset) {
            size = QSize();
        } else if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8, offset)) {
            // The PNG's own header names its size (bytes 16 to 24 of the stream).
            size = offset + 24 <= bytes.size() && length >= 24
                ? QSize(int(std::min<quint32>(bigEndian32(bytes, offset + 16), INT_MAX)),
                        int(std::min<quint32>(bigEndian32(bytes, offset + 20), INT_MAX)))
                : QSize();
        }
        sizes.append(size);
    }
    return sizes;
}

qint64 area(QSize size)
{
    return qint64(size.width()) * size.height();
}
} // namespace

QByteArray FaviconDecoder::formatOf(const QByteArray &bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (startsWith(bytes, "\0\0\1\0", 4))
        return "ico";
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6))
        return "gif";
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return "jpeg";
    if (startsWith(bytes, "BM", 2))
        return "bmp";
    if (startsWith(bytes, "RIFF", 4) && startsWith(bytes, "WEBP", 4, 8) && hasWebPReader())
        return "webp";
    return {};
}

QImage FaviconDecoder::decode(const QByteArray &bytes, int maxSide)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only this format's reader may answer: without this, every plugin is asked in turn when it fails.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return {};

    if (format == "ico") {
        // An icon file holds several sizes: the largest one within the limits that reads.
        const QList<QSize> sizes = iconFilePictureSizes(bytes);
        QList<int> order;
        for (int i = 0; i < sizes.size(); ++i)
            if (fits(sizes[i], maxSide))
                order.append(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return area(sizes[a]) > area(sizes[b]); });
        for (int index : std::as_const(order)) {
            if (!reader.jumpToImage(index))
                continue;
            const QImage image = reader.read();
            if (!image.isNull() && fits(image.size(), maxSide) && image.width() > 1)
                return image;
        }
        return {};
    }
    if (!fits(reader.size(), maxSide))
        return {}; // too large, or a size the header does not tell
    const QImage image = reader.read();
    if (image.isNull() || !fits(image.size(), maxSide) || image.width() <= 1)
        return {};
    return image;
}
