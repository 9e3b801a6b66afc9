/*
 * Draws an SVG icon from the bytes of its file in three steps: unpack it within a size limit,
 * rewrite the XML without what points outside it, and render the result. render() runs the steps
 * in that order and gives a null image as soon as one fails. The rewrite passes the document token
 * by token from a reader to a writer, so a kind of token that is not explicitly copied is left
 * out. All state is local to a call.
 */
#include "platform/desktop/SvgIconDocument.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace {
QStringView localName(QStringView qualified)
{
    // Cuts at the last colon, so "svg:image" and "image" are treated alike.
    const qsizetype colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

// Elements that draw or run something from outside the document. Their whole subtree goes.
bool isDropped(QStringView qualifiedName)
{
    static const char *const names[] = {"image", "feImage", "foreignObject", "script", "iframe",
                                        "video", "audio", "font-face-uri", "handler"};
    const QStringView local = localName(qualifiedName);
    for (const char *name : names)
        if (local.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A reference attribute that leaves the document: only "#id" stays.
bool isExternalReference(const QXmlStreamAttribute &attribute)
{
    const QStringView local = localName(attribute.qualifiedName());
    if (local.compare(QLatin1String("href"), Qt::CaseInsensitive) != 0
        && local.compare(QLatin1String("src"), Qt::CaseInsensitive) != 0)
        return false;
    // " #shade" stays, while "other.svg#shade" and an empty value are dropped.
    return !attribute.value().trimmed().startsWith(QLatin1Char('#'));
}

bool mentionsImport(QStringView text)
{
    return text.contains(QLatin1String("@import"), Qt::CaseInsensitive);
}
} // namespace

bool SvgIconDocument::isCompressed(const QByteArray &bytes)
{
    // The casts matter: where char is signed, 0x8b would be read as a negative number and never
    // compare equal.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

std::optional<QByteArray> SvgIconDocument::unpacked(const QByteArray &bytes, qint64 maxBytes)
{
    if (!isCompressed(bytes)) {
        if (bytes.size() > maxBytes)
            return std::nullopt;
        return bytes;
    }
    // zlib reads the allocator fields during initialisation; zero makes it use its own.
    z_stream stream{};
    // 15 + 16: a gzip stream, with its header and check.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return std::nullopt;
    // zlib's input pointer is not const, but inflate() only reads through it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        // Stops as soon as the limit is passed: a small file that unpacks into a huge one costs
        // no more than the limit.
        if (out.size() + produced > maxBytes) {
            // The value only has to differ from Z_STREAM_END for the result to be refused. With
            // the default limit, 128 full chunks of 64 KiB fit exactly, and one byte more ends
            // here.
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0)
            status = Z_BUF_ERROR; // cut short
    }
    inflateEnd(&stream);
    // Z_STREAM_END comes only after the checksum and length at the end of the gzip data have
    // matched, so a truncated or damaged file gives nothing.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

QByteArray SvgIconDocument::selfContained(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    // Names are copied as written, prefixes and namespace declarations included.
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    // Writes a declaration of its own, because the source's is not copied.
    writer.writeStartDocument();
    int skipDepth = 0; // inside a dropped element
    bool inStyle = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Elements inside a dropped one are counted too, so that end tags pair up: an image
            // holding a title takes the count through 1, 2, 1, 0, and copying resumes after the
            // image's end tag.
            if (skipDepth > 0 || isDropped(reader.qualifiedName())) {
                ++skipDepth;
                break;
            }
            inStyle = localName(reader.qualifiedName()) == QLatin1String("style");
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (isExternalReference(attribute))
                    continue;
                if (localName(attribute.qualifiedName()) == QLatin1String("style") && mentionsImport(attribute.value()))
                    continue;
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipDepth > 0) {
                --skipDepth;
                break;
            }
            inStyle = false;
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // A run of style text that mentions an import is left out whole, along with the other
            // rules in it.
            if (skipDepth > 0 || (inStyle && mentionsImport(reader.text())))
                break;
            // The reader has already decoded entities such as "&lt;"; writeCharacters() escapes
            // them again, while a CDATA section is written back as one.
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            // Declarations, processing instructions (style sheets), comments and unresolved
            // entity references are left out.
            break;
        }
    }
    // An error shows only when the reader reaches it, so the output may already hold part of the
    // document; it is discarded.
    if (reader.hasError())
        return {};
    writer.writeEndDocument();
    return out;
}

QImage SvgIconDocument::render(const QByteArray &fileBytes, int pixels)
{
    if (pixels <= 0)
        return {};
    const std::optional<QByteArray> document = unpacked(fileBytes);
    if (!document)
        return {};
    const QByteArray safe = selfContained(*document);
    if (safe.isEmpty())
        return {};
    // The renderer is given the rewritten document, never the original bytes.
    QSvgRenderer renderer(safe);
    if (!renderer.isValid())
        return {};
    // Without this the drawing would be stretched to the square; with it, one twice as wide as
    // high takes 48 × 24 of a 48-pixel icon.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which would show wherever the drawing leaves the square
    // uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    return image;
}
