#include "launcher/ring/DropSlotMarker.h"

#include "launcher/ring/ItemIconProvider.h"
#include "launcher/look/SoftShadow.h"

#include <QPainter>
#include <cmath>

namespace {
QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}
} // namespace

QImage DropSlotMarker::picture(double iconSize, const QColor &primary, double dpr)
{
    if (!m_picture.isNull() && m_iconSize == iconSize && m_primary == primary.rgba() && m_dpr == dpr)
        return m_picture;
    const double s = side(iconSize);
    const int px = int(std::ceil(s * dpr));
    // The shape alone: fill, dashed border inside the edge, inner ring 7 points in.
    QImage shape(px, px, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        const QRectF box(0, 0, s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(primary, 0.16));
        p.drawEllipse(box);
        QPen dashed(withAlpha(Qt::white, 0.8), 2.8);
        dashed.setDashPattern({7 / 2.8, 5 / 2.8}); // in pen widths: 7 on, 5 off
        dashed.setCapStyle(Qt::FlatCap);           // square caps would close the gaps
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.adjusted(1.4, 1.4, -1.4, -1.4));
        p.setPen(QPen(withAlpha(primary, 0.7), 1.4));
        p.drawEllipse(box.adjusted(7.7, 7.7, -7.7, -7.7));
    }
    // The glow is the shadow of that whole shape, so it is strongest at the border and faint
    // under the thin fill; it lies beneath the shape.
    const QImage glow = ItemIconProvider::shared().shadow(shape, SoftShadow::sigmaFor(glowRadius) * dpr, withAlpha(primary, 0.55));
    const int margin = (glow.width() - shape.width()) / 2;
    QImage out(glow.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.drawImage(0, 0, glow);
        p.drawImage(margin, margin, shape);
    }
    m_picture = out;
    m_iconSize = iconSize;
    m_primary = primary.rgba();
    m_dpr = dpr;
    return m_picture;
}

void DropSlotMarker::paint(QPainter &painter, QPointF centre, double iconSize, const QColor &primary,
                           double opacity)
{
    if (opacity <= 0.001)
        return;
    const double dpr = SoftShadow::pixelRatio(painter);
    const QImage image = picture(iconSize, primary, dpr);
    const QSizeF size(image.width() / dpr, image.height() / dpr);
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(1.0, opacity));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), image);
    painter.restore();
}
