// Prints what a link tile waits for its site icon: a lookup answered from memory, one answered
// from the disk cache (read and decoded on the cache's workers), and the decoding of a typical
// icon file and of the largest accepted picture. No network is used.
#include "launcher/favicons/FaviconCache.h"
#include "launcher/favicons/FaviconLookup.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
QByteArray pngBytes(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 3) % 360, 180, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Starts `count` lookups at once and waits until every one has answered; milliseconds.
double lookUpAll(FaviconCache &cache, int count)
{
    QElapsedTimer timer;
    timer.start();
    int pending = count;
    QList<FaviconLookup *> lookups;
    for (int i = 0; i < count; ++i) {
        FaviconLookup *lookup = cache.image(QStringLiteral("https://site%1.example/").arg(i));
        QObject::connect(lookup, &FaviconLookup::finished, [&pending] { --pending; });
        lookups << lookup;
    }
    while (pending > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = timer.nsecsElapsed() / 1e6;
    qDeleteAll(lookups);
    return ms;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    FaviconCache::Options options;
    options.diskDir = dir.filePath(QStringLiteral("favicons"));
    options.endpoints.service = QUrl();
    options.proxy = QUrl(QStringLiteral("http://127.0.0.1:9"));

    const int hosts = 40;
    const QByteArray icon = pngBytes(64);
    {
        FaviconCache writer(options);
        for (int i = 0; i < hosts; ++i) {
            QSaveFile file(writer.filePathFor(QStringLiteral("site%1.example").arg(i)));
            file.open(QIODevice::WriteOnly);
            file.write(icon);
            file.commit();
        }
    }

    FaviconCache cache(options);
    const double fromDisk = lookUpAll(cache, hosts);
    const double fromMemory = lookUpAll(cache, hosts);
    std::printf("%d link icons from the disk cache: %.2f ms (%.3f ms each)\n", hosts, fromDisk, fromDisk / hosts);
    std::printf("%d link icons from memory:         %.2f ms (%.3f ms each)\n", hosts, fromMemory, fromMemory / hosts);

    QElapsedTimer timer;
    timer.start();
    const int rounds = 200;
    for (int i = 0; i < rounds; ++i)
        FaviconCache::decode(icon);
    std::printf("decoding a 64 px icon:   %.3f ms\n", timer.nsecsElapsed() / 1e6 / rounds);

    const QByteArray largest = pngBytes(FaviconCache::maxPixels);
    timer.restart();
    for (int i = 0; i < 10; ++i)
        FaviconCache::decode(largest);
    std::printf("decoding a %d px icon: %.3f ms (%lld bytes)\n", FaviconCache::maxPixels, timer.nsecsElapsed() / 1e6 / 10,
                qint64(largest.size()));
    return 0;
}
