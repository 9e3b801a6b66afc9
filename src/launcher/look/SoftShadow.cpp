/*
 * Paints soft shadows and glows from cached pictures. A call works out the painter's pixel ratio,
 * builds a text key from the values that shape the picture and blits the pixmap stored under that
 * key. On a miss, the shape or text is drawn into an alpha mask, blurred, filled with the colour
 * and stored. Rounded rectangles and text glows have separate caches, each a function static
 * without a lock, so calls belong on one thread.
 */
#include "launcher/look/SoftShadow.h"

#include <QCache>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// Each cache keeps at most this many KiB of pictures: a few hundred capsules of the usual
// sizes, and never more however wide the shapes get.
constexpr int cacheBudgetKiB = 8 * 1024;

// The 64-bit product keeps large pictures from overflowing. 100 × 40 pixels at 32 bits are 16000
// bytes, which count as 15 KiB; the floor of 1 makes tiny pictures count too.
int costKiB(const QPixmap &pixmap)
{
    return int(std::max<qint64>(1, qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024));
}

QCache<QString, QPixmap> &roundedRectCache()
{
    static QCache<QString, QPixmap> cache(cacheBudgetKiB);
    return cache;
}

QCache<QString, QPixmap> &textGlowCache()
{
    static QCache<QString, QPixmap> cache(cacheBudgetKiB);
    return cache;
}

// Three box blurs in a row come close to a Gaussian; each pass runs along rows and columns of
// an alpha-only image.
void boxBlurAlpha(QImage &img, int radius)
{
    if (radius < 1)
        return;
    const int w = img.width(), h = img.height();
    // Results wait here until the whole row or column is done, because the running sum still has
    // to subtract the old pixel values.
    std::vector<int> line(std::max(w, h));
    auto pass = [&](int count, int length, auto at) {
        for (int k = 0; k < count; ++k) {
            int sum = 0;
            // Pixels beyond the ends count as zero, so the shape fades out toward the border.
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < length) ? *at(k, i) : 0;
            for (int i = 0; i < length; ++i) {
                // The divisor is the full window even at the ends. With radius 1, a lone 90
                // becomes 30, 30, 30.
                line[i] = sum / (2 * radius + 1);
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0)
                    sum -= *at(k, out);
                if (in < length)
                    sum += *at(k, in);
            }
            for (int i = 0; i < length; ++i)
                *at(k, i) = uchar(line[i]);
        }
    };
    for (int n = 0; n < 3; ++n) {
        pass(h, w, [&](int y, int x) { return img.scanLine(y) + x; });
        pass(w, h, [&](int x, int y) { return img.scanLine(y) + x; });
    }
}

// Turns an alpha mask into a pixmap of one colour with the mask's soft shape.
QPixmap colourise(QImage &mask, const QColor &colour, double blur, qreal dpr)
{
    // The blur is in logical units but the mask is in device pixels, hence the factor. Blur 8 at
    // ratio 2 gives a sigma of 8 pixels and a box radius of 8.
    boxBlurAlpha(mask, SoftShadow::boxRadiusFor(SoftShadow::sigmaFor(blur) * dpr));
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(colour);
    {
        QPainter p(&shadow);
        // Keeps the filled colour only in proportion to the mask's alpha, on top of the colour's
        // own alpha.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    QPixmap pixmap = QPixmap::fromImage(shadow);
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

QPixmap blurredRoundedRect(QSizeF size, double cornerRadius, const QColor &colour, double blur, qreal dpr)
{
    // Sizes, corner and blur enter the key to one decimal, so shapes that differ by less can share
    // a picture.
    const QString key = QStringLiteral("%1x%2r%3b%4c%5d%6")
                            .arg(size.width(), 0, 'f', 1).arg(size.height(), 0, 'f', 1)
                            .arg(cornerRadius, 0, 'f', 1).arg(blur, 0, 'f', 1)
                            .arg(colour.rgba(), 0, 16).arg(dpr);
    QCache<QString, QPixmap> &cache = roundedRectCache();
    if (QPixmap *hit = cache.object(key))
        return *hit;

    // Three standard deviations of the blur (sigma is half of it), enough room for the fade. Width
    // 40 with blur 8 at ratio 2 gives (40 + 24) × 2 = 128 pixels.
    const double margin = blur * 1.5;
    const int w = int(std::ceil((size.width() + 2 * margin) * dpr));
    const int h = int(std::ceil((size.height() + 2 * margin) * dpr));
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends this painter before the mask's pixels are blurred.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(QPointF(margin, margin), size), cornerRadius, cornerRadius);
    }
    const QPixmap result = colourise(mask, colour, blur, dpr);
    // The cache owns the inserted pixmap and deletes it at once if it exceeds the whole budget, so
    // the local copy is returned.
    cache.insert(key, new QPixmap(result), costKiB(result));
    return result;
}

} // namespace

int SoftShadow::boxRadiusFor(double sigma)
{
    // Three boxes add up to a variance of r(r + 1); setting that equal to sigma² and solving for r
    // gives this. Sigma 4 gives 3.53, rounded to 4.
    return std::max(1, int(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5)));
}

qint64 SoftShadow::cachedBytes()
{
    return (qint64(roundedRectCache().totalCost()) + textGlowCache().totalCost()) * 1024;
}

qreal SoftShadow::pixelRatio(const QPainter &painter)
{
    // The determinant is the area scale, so its root is the length scale, also under rotation.
    const QTransform t = painter.deviceTransform();
    const qreal transformScale = std::sqrt(std::abs(t.determinant()));
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    return pictureRatio(std::max(transformScale, deviceRatio));
}

qreal SoftShadow::pictureRatio(qreal ratio)
{
    return std::round(ratio * 20) / 20;
}

void SoftShadow::paintRoundedRect(QPainter &painter, const QRectF &rect, double cornerRadius,
                                  const QColor &colour, double blurRadius, QPointF offset)
{
    const qreal dpr = pixelRatio(painter);
    const QPixmap pm = blurredRoundedRect(rect.size(), cornerRadius, colour, blurRadius, dpr);
    // Must match the margin in blurredRoundedRect, so that the shape inside the picture lands on
    // rect plus offset.
    const double margin = blurRadius * 1.5;
    painter.drawPixmap(rect.topLeft() + offset - QPointF(margin, margin), pm);
}

void SoftShadow::paintTextGlow(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                               const QFont &font, const QColor &colour, double blurRadius)
{
    if (text.isEmpty() || colour.alpha() == 0)
        return;
    const qreal dpr = pixelRatio(painter);
    // The flags belong in the key because alignment moves the text within the picture.
    const QString key = QStringLiteral("%1|%2|%3x%4|%5|%6|%7|%8")
                            .arg(text, font.toString())
                            .arg(rect.width(), 0, 'f', 1).arg(rect.height(), 0, 'f', 1)
                            .arg(flags).arg(colour.rgba(), 0, 16).arg(blurRadius).arg(dpr);
    QCache<QString, QPixmap> &cache = textGlowCache();
    const double margin = blurRadius * 1.5;
    QPixmap pm;
    if (QPixmap *hit = cache.object(key)) {
        pm = *hit;
    } else {
        QImage mask(int(std::ceil((rect.width() + 2 * margin) * dpr)), int(std::ceil((rect.height() + 2 * margin) * dpr)),
                    QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.scale(dpr, dpr);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRectF(QPointF(margin, margin), rect.size()), flags, text);
        }
        pm = colourise(mask, colour, blurRadius, dpr);
        cache.insert(key, new QPixmap(pm), costKiB(pm));
    }
    painter.drawPixmap(rect.topLeft() - QPointF(margin, margin), pm);
}
