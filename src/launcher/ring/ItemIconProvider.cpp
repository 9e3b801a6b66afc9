#include "launcher/ring/ItemIconProvider.h"

#include "launcher/look/SoftShadow.h"
#include "launcher/ring/TilePictureCache.h"
#include "launcher/ring/WorkspaceIconLoader.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// At least 1, so that null images, which have no bytes, still count towards the cache's limit. A
// 64 × 64 image of 4 bytes a pixel costs 16.
int costKiB(const QImage &image)
{
    return int(std::max<qint64>(1, image.sizeInBytes() / 1024));
}

// A picture's key: its source (the file or themed name it is read from) and its size.
QString pictureKey(const QString &source, int pixels)
{
    return source + QLatin1Char('@') + QString::number(pixels);
}

// Cuts at the last '@', because the source may hold one itself: "theme:a@2x@64" gives
// "theme:a@2x".
QString sourceOf(const QString &key)
{
    return key.left(key.lastIndexOf(QLatin1Char('@')));
}

// Three box blurs in a row come close to a gaussian; runs on the alpha channel only.
void boxBlurAlpha(QVector<int> &alpha, int w, int h, int radius)
{
    if (radius < 1)
        return;
    QVector<int> tmp(alpha.size());
    // A running sum makes the cost independent of the radius: after a pixel is written, the value
    // entering on one side is added and the one leaving on the other subtracted. Indexes are
    // clamped, so edge pixels repeat beyond the border and the sum holds span values throughout.
    // Radius 2 averages 5 values.
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += alpha[y * w + std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[y * w + x] = sum / span;
                sum += alpha[y * w + std::min(x + radius + 1, w - 1)] - alpha[y * w + std::max(x - radius, 0)];
            }
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += tmp[std::clamp(y, 0, h - 1) * w + x];
            for (int y = 0; y < h; ++y) {
                alpha[y * w + x] = sum / span;
                sum += tmp[std::min(y + radius + 1, h - 1) * w + x] - tmp[std::max(y - radius, 0) * w + x];
            }
        }
    }
}
} // namespace

ItemIconProvider &ItemIconProvider::shared()
{
    static ItemIconProvider provider;
    return provider;
}

void ItemIconProvider::clear()
{
    // The tiles' finished pictures were made from these.
    TilePictureCache::shared().invalidateAll();
    m_images.clear();
    m_anySize.clear();
    m_effects.clear();
    m_shadows.clear();
}

QImage ItemIconProvider::symbol(const QString &name, int pixels, QColor color)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = pixels;
    if (name == QLatin1String("globe")) {
        // A globe of outline strokes: rim, meridians and parallels.
        QPen pen(color, std::max(1.0, s * 0.045));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF rim(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
        p.drawEllipse(rim);
        p.drawEllipse(QRectF(s * 0.32, s * 0.1, s * 0.36, s * 0.8));
        p.drawLine(QPointF(s * 0.5, s * 0.1), QPointF(s * 0.5, s * 0.9));
        p.drawLine(QPointF(s * 0.1, s * 0.5), QPointF(s * 0.9, s * 0.5));
        QPainterPath clip;
        clip.addEllipse(rim);
        // The parallels are drawn across the full width of the rim, but at 0.3 and 0.7 of the
        // height the circle is narrower, about 0.15 to 0.85; the clip cuts off what sticks out.
        p.setClipPath(clip);
        p.drawLine(QPointF(s * 0.1, s * 0.3), QPointF(s * 0.9, s * 0.3));
        p.drawLine(QPointF(s * 0.1, s * 0.7), QPointF(s * 0.9, s * 0.7));
    } else if (name == QLatin1String("placeholder")) {
        // Where a picture is still being read: a plain rounded square of the icon's size.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76), s * 0.18, s * 0.18);
    } else if (name == QLatin1String("square.grid.2x2.fill") || name == QLatin1String("circle.grid.2x2.fill")) {
        const bool round = name.startsWith(QLatin1String("circle"));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Two cells and the gap take 0.84 of the side, so the origin is 0.08: at 100 pixels the
        // cells run from 8 to 46 and from 54 to 92.
        const double cell = s * 0.38, gap = s * 0.08, origin = (s - 2 * cell - gap) / 2;
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                const QRectF r(origin + col * (cell + gap), origin + row * (cell + gap), cell, cell);
                if (round)
                    p.drawEllipse(r);
                else
                    p.drawRoundedRect(r, cell * 0.22, cell * 0.22);
            }
        }
    }
    return image;
}

WorkspaceIconLoader *ItemIconProvider::loader()
{
    if (!m_loader) {
        // Goes with the application object, before the provider itself.
        m_loader = new WorkspaceIconLoader(QCoreApplication::instance());
        // Connected before anyone else gets the loader, so with direct calls arrived() has filled
        // the caches by the time a view's slot asks for the picture again.
        QObject::connect(m_loader, &WorkspaceIconLoader::loaded, m_loader,
                         [this](const QString &key, const QImage &image) { arrived(key, image); });
    }
    return m_loader;
}

bool ItemIconProvider::isLoading() const
{
    // Does not call loader(), which would create one just to answer.
    return m_loader && m_loader->isLoading();
}

void ItemIconProvider::arrived(const QString &key, const QImage &image)
{
    // A missing picture is kept too (as null), so it is not asked for again and again.
    m_images.insert(key, new QImage(image), costKiB(image));
    m_anySize.insert(sourceOf(key), new QImage(image), costKiB(image));
    // Pictures made from the placeholder are out of date.
    m_effects.clear();
    TilePictureCache::shared().invalidateAll();
}

QImage ItemIconProvider::loadedOrStandIn(const QString &source, const QString &path, const QString &desktopID,
                                         const QString &themedName, bool folder, int pixels)
{
    const QString key = pictureKey(source, pixels);
    // A hit may be a null image, which stands for a missing picture; it is returned as it is.
    if (QImage *hit = m_images.object(key))
        return *hit;
    loader()->load({key, path, desktopID, themedName, folder, pixels});
    // A hovered tile grows through a size a step: while each is read, the picture already
    // known at another size stands in, so the icon never blinks to the placeholder.
    if (const QImage *known = m_anySize.object(source))
        return known->isNull() ? *known : known->scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return symbol(QStringLiteral("placeholder"), pixels, QColor(255, 255, 255, 56));
}

QImage ItemIconProvider::themed(const QString &name, int pixels)
{
    return loadedOrStandIn(QStringLiteral("theme:") + name, QString(), QString(), name, false, pixels);
}

QImage ItemIconProvider::workspace(const AppItem &item, int pixels)
{
    // arg() with both strings replaces the two places in one pass, so a path that contains "%2"
    // itself is left intact.
    const QString source = QStringLiteral("path:%1|%2").arg(item.appPath, item.bundleIdentifier);
    const QString desktopID = item.isApplication() ? item.bundleIdentifier : QString();
    return loadedOrStandIn(source, item.appPath, desktopID, QStringLiteral("folder"), item.isFolder, pixels);
}

QImage ItemIconProvider::icon(const AppItem &item, const QImage &favicon, int pixels)
{
    // A link is decided first, whatever its appPath holds. A favicon is returned at its own size,
    // not scaled to pixels.
    if (item.isURL)
        return favicon.isNull() ? symbol(QStringLiteral("globe"), pixels) : favicon;
    if (!item.appPath.isEmpty())
        return workspace(item, pixels);
    return themed(item.isFolder ? QStringLiteral("folder") : QStringLiteral("application-x-executable"), pixels);
}

QImage ItemIconProvider::mini(const AppItem &item, int pixels)
{
    return icon(item, QImage(), pixels);
}

QImage ItemIconProvider::dragIcon(const AppItem &item, const QImage &favicon, int pixels)
{
    if (item.isSubList)
        return symbol(QStringLiteral("circle.grid.2x2.fill"), pixels);
    return icon(item, favicon, pixels);
}

QImage ItemIconProvider::cached(const QString &key, const std::function<QImage()> &make)
{
    if (QImage *hit = m_effects.object(key))
        return *hit;
    // The caller's copy is kept apart from the cached one, because insert() deletes its object at
    // once when the cost exceeds the whole cache.
    QImage out = make();
    m_effects.insert(key, new QImage(out), costKiB(out));
    return out;
}

QImage ItemIconProvider::withEffect(const QString &key, const QImage &image, const ColorMatrix &matrix)
{
    // An identity matrix changes nothing, so the image goes back without taking room in the cache.
    if (matrix.isIdentity())
        return image;
    if (QImage *hit = m_effects.object(key))
        return *hit;
    QImage out = matrix.apply(image);
    m_effects.insert(key, new QImage(out), costKiB(out));
    return out;
}

QImage ItemIconProvider::shadow(const QImage &image, double sigma, const QColor &color)
{
    // cacheKey() differs for different contents, so a newly read picture gets a new shadow and
    // arrived() can leave m_shadows alone.
    const QString key = QStringLiteral("%1:%2:%3").arg(image.cacheKey()).arg(sigma).arg(color.rgba());
    if (QImage *hit = m_shadows.object(key))
        return *hit;
    // Room for the blur to fade out on all sides: sigma 2.3 gives a margin of 5, so a 40-pixel
    // image becomes 50 wide.
    const int margin = int(std::ceil(2 * sigma));
    const int w = image.width() + 2 * margin, h = image.height() + 2 * margin;
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVector<int> alpha(w * h, 0);
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            alpha[(y + margin) * w + x + margin] = qAlpha(line[x]);
    }
    boxBlurAlpha(alpha, w, h, SoftShadow::boxRadiusFor(sigma));
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The blurred coverage is scaled by the colour's own opacity: 200 with an alpha of 128
            // gives 100.
            const int a = alpha[y * w + x] * color.alpha() / 255;
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    m_shadows.insert(key, new QImage(out), costKiB(out));
    return out;
}
