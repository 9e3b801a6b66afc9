// Any bytes as an application's desktop entry, and as the icon file it names, read the way the
// launcher reads them for a tile: within the limits, never reaching outside the file, always
// ending in a picture of the size asked for or none.
#include "platform/desktop/IconFileImage.h"
#include "platform/desktop/IconThemeLookup.h"
#include "platform/desktop/SvgIconDocument.h"
#include "platform/desktop/WorkspaceIcons.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir *folder = nullptr;
IconThemeLookup *themes = nullptr;

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
}

QStringView localName(QStringView qualified)
{
    return qualified.sliced(qualified.lastIndexOf(QLatin1Char(':')) + 1);
}

// Whether an SVG document could make the renderer read another file: an image or script
// element, a reference that leaves the document, or a style sheet. Read as elements, so that
// an element merely named like one (say "imagei") does not count.
bool reachesOutside(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::ProcessingInstruction)
            return true;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = localName(reader.qualifiedName());
        if (element.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0
            || element.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
            return true;
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            const QStringView name = localName(attribute.qualifiedName());
            const bool reference = name.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("src"), Qt::CaseInsensitive) == 0;
            if (reference && !attribute.value().trimmed().startsWith(QLatin1Char('#')))
                return true;
        }
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    // A theme of one folder, in which the entry's icon may also be named.
    const QString theme = folder->filePath(QStringLiteral("icons/Fuzz"));
    QDir().mkpath(theme + QStringLiteral("/48"));
    write(theme + QStringLiteral("/index.theme"), "[Icon Theme]\nDirectories=48\n[48]\nSize=48\nType=Fixed\n");
    themes = new IconThemeLookup({QStringLiteral("Fuzz")}, {folder->filePath(QStringLiteral("icons"))});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: the picture's size, and whether the rest is the entry or the icon.
    const int pixels = 1 + data[0] % 96;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString entry = folder->filePath(QStringLiteral("app.desktop"));
    const QString icon = folder->filePath((data[0] & 0x80) ? QStringLiteral("icons/Fuzz/48/fuzz.svg")
                                                          : QStringLiteral("icon.svgz"));
    if (data[0] & 0x40) {
        write(entry, bytes);
    } else {
        write(entry, "[Desktop Entry]\nType=Application\nName=F\nExec=true\nIcon="
                         + ((data[0] & 0x80) ? QByteArray("fuzz") : QFile::encodeName(icon)) + "\n");
        write(icon, bytes);
    }
    const QImage image = WorkspaceIcons::image(entry, QString(), pixels, *themes);
    if (!image.isNull() && std::max(image.width(), image.height()) != pixels)
        std::abort(); // every picture fits the size asked for
    // What the renderer is given never names another file.
    const QByteArray safe = SvgIconDocument::selfContained(SvgIconDocument::unpacked(bytes).value_or(QByteArray()));
    if (reachesOutside(safe))
        std::abort();
    (void)IconFileImage::fromBytes(bytes, pixels);
    return 0;
}
