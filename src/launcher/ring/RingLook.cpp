#include "launcher/ring/RingLook.h"

#include <algorithm>

#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/PictureMemory.h"
#include "launcher/look/SoftShadow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace {

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QRectF circle(QPointF c, double diameter)
{
    return {c.x() - diameter / 2, c.y() - diameter / 2, diameter, diameter};
}

// A blurred disc is radially symmetric, so its shadow is a radial gradient whose stops follow
// the Gaussian edge profile: no blur pass, and it scales with the ring for free.
void paintDiscShadow(QPainter &p, QPointF centre, double radius, QColor colour, double blurRadius)
{
    const double sigma = std::max(SoftShadow::sigmaFor(blurRadius), 0.5);
    const double outer = radius + 3 * sigma;
    QRadialGradient g(centre, outer);
    const double alpha = colour.alphaF();
    auto at = [&](double d) {
        const double coverage = 0.5 * std::erfc((d - radius) / (sigma * std::sqrt(2.0)));
        return withAlpha(colour, alpha * coverage);
    };
    const double from = std::max(0.0, radius - 3 * sigma);
    g.setColorAt(0, at(0));
    constexpr int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double d = from + (outer - from) * i / steps;
        g.setColorAt(d / outer, at(d));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(circle(centre, 2 * outer));
}

} // namespace

RingLook RingLook::interpolated(const RingLook &from, const RingLook &to, double t)
{
    RingLook look;
    look.ringDiameter = from.ringDiameter + (to.ringDiameter - from.ringDiameter) * t;
    look.holeDiameter = from.holeDiameter + (to.holeDiameter - from.holeDiameter) * t;
    // A spring may carry the size a little past its target; colours stop at theirs.
    const double c = std::clamp(t, 0.0, 1.0);
    look.primary = mix(from.primary, to.primary, c);
    look.deep = mix(from.deep, to.deep, c);
    look.holeInner = mix(from.holeInner, to.holeInner, c);
    look.holeOuter = mix(from.holeOuter, to.holeOuter, c);
    return look;
}

double ringShadowReach()
{
    return 54.0 / 2 * 3 + 12; // three sigmas of the wide shadow plus its offset
}

void paintRingBackground(QPainter &p, QPointF c, const RingLook &look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double ringR = look.ringDiameter / 2;
    const double holeR = look.holeDiameter / 2;
    const QRectF ring = circle(c, look.ringDiameter);

    // Shadows under the ring: a wide glow of the theme's deep colour, a tighter dark one.
    paintDiscShadow(p, c + QPointF(0, 12), ringR, withAlpha(look.deep, 0.55), 54);
    paintDiscShadow(p, c + QPointF(0, 6), ringR, QColor::fromRgbF(0, 0, 0, 0.25), 24);

    p.setPen(Qt::NoPen);
    p.setBrush(ultraThinMaterial());
    p.drawEllipse(ring);

    if (ringR > 0) {
        QRadialGradient tint(c, ringR);
        const double start = std::clamp(holeR / ringR, 0.0, 1.0);
        tint.setColorAt(0, withAlpha(look.primary, 0.38));
        tint.setColorAt(start, withAlpha(look.primary, 0.38));
        tint.setColorAt(1, withAlpha(look.deep, 0.55));
        p.setBrush(tint);
        p.drawEllipse(ring);
    }

    QLinearGradient sheen(ring.topLeft(), ring.bottomRight());
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.28));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.04));
    p.setBrush(sheen);
    p.drawEllipse(ring);

    QLinearGradient rim(ring.topLeft(), ring.bottomRight());
    rim.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.55));
    rim.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 1.8));
    p.drawEllipse(ring);

    if (holeR > 0) {
        const QRectF hole = circle(c, look.holeDiameter);
        QRadialGradient inside(c, holeR);
        inside.setColorAt(0, withAlpha(look.holeInner, 0.82));
        inside.setColorAt(1, withAlpha(look.holeOuter, 0.65));
        p.setPen(Qt::NoPen);
        p.setBrush(inside);
        p.drawEllipse(hole);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12), 1.5));
        p.drawEllipse(hole);
    }
    p.restore();
}

namespace {
// Side of the background's picture in device pixels: the ring, its shadows' reach and a margin.
int pictureSide(const RingLook &look, qreal dpr)
{
    return int(std::ceil((look.ringDiameter + 2 * ringShadowReach() + 4) * dpr));
}

// Where a picture `half` points wide each way around `centre` lands: on whole device pixels,
// so that it is copied rather than resampled.
QPointF pictureCorner(const QPainter &painter, QPointF centre, double half)
{
    const QTransform t = painter.deviceTransform();
    QPointF corner(centre.x() - half, centre.y() - half);
    if (t.type() <= QTransform::TxScale) {
        const QPointF device = t.map(corner);
        corner = t.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
    }
    return corner;
}

// The background alone on a clear square picture around its centre. Touches nothing but its
// own image, so it may run on any thread.
QImage paintPicture(const RingLook &look, qreal dpr)
{
    const int px = pictureSide(look, dpr);
    QImage picture = newPictureImage(QSize(px, px));
    picture.setDevicePixelRatio(dpr);
    QPainter p(&picture);
    paintRingBackground(p, QPointF(px / dpr / 2, px / dpr / 2), look);
    return picture;
}
} // namespace

bool RingBackgroundCache::holds(const RingLook &look, qreal dpr) const
{
    if (m_ahead.valid())
        return m_aheadLook == look && m_aheadDpr == dpr;
    return !m_pixmap.isNull() && m_look == look && m_dpr == dpr;
}

void RingBackgroundCache::prepareAhead(const RingLook &look, qreal dpr)
{
    if (holds(look, dpr))
        return;
    takeAhead();
    m_aheadLook = look;
    m_aheadDpr = dpr;
    m_ahead = std::async(std::launch::async, [look, dpr] { return paintPicture(look, dpr); });
}

void RingBackgroundCache::takeAhead()
{
    if (!m_ahead.valid())
        return;
    m_pixmap = QPixmap::fromImage(m_ahead.get(), Qt::NoOpaqueDetection);
    m_look = m_aheadLook;
    m_dpr = m_aheadDpr;
}

void RingBackgroundCache::prepare(const RingLook &look, qreal dpr)
{
    takeAhead();
    if (holds(look, dpr))
        return;
    m_pixmap = QPixmap::fromImage(paintPicture(look, dpr), Qt::NoOpaqueDetection);
    m_look = look;
    m_dpr = dpr;
}

void RingBackgroundCache::draw(QPainter &painter, QPointF centre, const RingLook &look)
{
    prepare(look, SoftShadow::pixelRatio(painter));
    const double half = m_pixmap.width() / m_dpr / 2;
    painter.drawPixmap(pictureCorner(painter, centre, half), m_pixmap);
}

void RingBackgroundCache::paintDirect(QPainter &painter, QPointF centre, const RingLook &look)
{
    const qreal dpr = SoftShadow::pixelRatio(painter);
    const double half = pictureSide(look, dpr) / dpr / 2;
    const QPointF corner = pictureCorner(painter, centre, half);
    painter.save();
    painter.setClipRect(QRectF(corner, QSizeF(2 * half, 2 * half)), Qt::IntersectClip);
    paintRingBackground(painter, corner + QPointF(half, half), look);
    painter.restore();
}
