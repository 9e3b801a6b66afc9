#include "launcher/look/LayerPicture.h"

#include "launcher/look/PictureMemory.h"
#include "launcher/look/SoftShadow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

bool rowEmpty(const QImage &image, int y, int from, int to)
{
    const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
    return std::all_of(line + from, line + to, [](quint32 pixel) { return pixel == 0; });
}

// The rectangle of the picture that holds anything (premultiplied: empty pixels are all
// zero), so that frames leave the empty rest alone. Each row is looked at only as far as the
// bounds found so far reach.
QRect paintedBounds(const QImage &image)
{
    const int w = image.width(), h = image.height();
    int top = 0;
    while (top < h && rowEmpty(image, top, 0, w))
        ++top;
    if (top == h)
        return {};
    int bottom = h - 1;
    while (bottom > top && rowEmpty(image, bottom, 0, w))
        --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < left; ++x) {
            if (line[x]) {
                left = x;
                break;
            }
        }
        for (int x = w - 1; x > right; --x) {
            if (line[x]) {
                right = x;
                break;
            }
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void LayerPicture::draw(QPainter &painter, QSize size, quint64 key, const std::function<void(QPainter &)> &paint)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || size.isEmpty()) {
        paint(painter);
        return;
    }
    const qreal dpr = SoftShadow::pixelRatio(painter);
    if (m_pixmap.isNull() || key != m_key || size != m_size || dpr != m_dpr) {
        const QSize device(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
        if (m_pixmap.size() != device)
            m_pixmap = QPixmap::fromImage(newPictureImage(device), Qt::NoOpaqueDetection);
        else
            m_pixmap.fill(Qt::transparent);
        m_pixmap.setDevicePixelRatio(dpr);
        {
            QPainter p(&m_pixmap);
            p.setRenderHints(painter.renderHints());
            p.setFont(painter.font());
            paint(p);
        }
        m_pixmap.setDevicePixelRatio(1); // kept in device pixels from here on
        m_painted = paintedBounds(m_pixmap.toImage());
        m_key = key;
        m_size = size;
        m_dpr = dpr;
    }
    if (m_painted.isEmpty())
        return;
    painter.save();
    if (std::abs(t.m11() - m_dpr) < 1e-9 && std::abs(t.m22() - m_dpr) < 1e-9) {
        // On whole device pixels under a plain shift: the raster engine copies the pixels
        // straight, without resampling.
        const QPointF device = t.map(QPointF(0, 0));
        const QTransform toDevice = painter.worldTransform().inverted() * t; // the device's own part
        painter.setWorldTransform(QTransform::fromTranslate(std::round(device.x()), std::round(device.y()))
                                  * toDevice.inverted());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(m_painted.topLeft(), m_pixmap, m_painted);
    } else {
        // Scaled, as while the launcher appears: resampled to the size of the moment.
        const QRectF source(m_painted);
        painter.drawPixmap(QRectF(source.topLeft() / m_dpr, source.size() / m_dpr), m_pixmap, source);
    }
    painter.restore();
}

bool LayerPicture::holds(const QPainter &painter, QSize size, quint64 key) const
{
    return !m_pixmap.isNull() && key == m_key && size == m_size && SoftShadow::pixelRatio(painter) == m_dpr;
}

void LayerKey::mix(const void *data, size_t size)
{
    // FNV-1a: quick and good enough to tell two sets of painted values apart.
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ULL;
    }
}

LayerKey &LayerKey::operator<<(double value)
{
    mix(&value, sizeof value);
    return *this;
}

LayerKey &LayerKey::operator<<(qint64 value)
{
    mix(&value, sizeof value);
    return *this;
}

LayerKey &LayerKey::operator<<(const QString &text)
{
    *this << qint64(text.size());
    mix(text.constData(), size_t(text.size()) * sizeof(QChar));
    return *this;
}

LayerKey &LayerKey::operator<<(const QByteArray &bytes)
{
    *this << qint64(bytes.size());
    mix(bytes.constData(), size_t(bytes.size()));
    return *this;
}
