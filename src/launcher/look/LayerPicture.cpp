#include "launcher/look/LayerPicture.h"

#include "launcher/look/SoftShadow.h"

#include <QPainter>
#include <cmath>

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
            m_pixmap = QPixmap(device);
        m_pixmap.setDevicePixelRatio(dpr);
        m_pixmap.fill(Qt::transparent);
        QPainter p(&m_pixmap);
        p.setRenderHints(painter.renderHints());
        p.setFont(painter.font());
        paint(p);
        m_key = key;
        m_size = size;
        m_dpr = dpr;
    }
    // Whole device pixels, so the picture is copied rather than resampled.
    const QPointF device = t.map(QPointF(0, 0));
    const QPointF topLeft = t.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
    painter.drawPixmap(topLeft, m_pixmap);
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
