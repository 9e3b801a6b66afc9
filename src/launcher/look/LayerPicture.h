#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <functional>

class QPainter;

// One layer of the ring (the centre, a round button) kept as a picture in device pixels at the
// pixel ratio it is shown at, so a frame in which the layer did not change costs one copy.
// The owner names what the picture shows with a key: a new key, size or pixel ratio paints it
// again. The copy lands on whole device pixels, so a still layer looks as if painted directly.
class LayerPicture
{
public:
    // Copies the picture of the rectangle (0, 0, size) in the painter's coordinates, painting
    // it with `paint` first when `key`, the size or the pixel ratio changed. Where the painter
    // is rotated or sheared, `paint` draws directly instead.
    void draw(QPainter &painter, QSize size, quint64 key, const std::function<void(QPainter &)> &paint);
    void clear() { m_pixmap = QPixmap(); }
    bool isEmpty() const { return m_pixmap.isNull(); }
    // Whether draw() with these values would copy the picture as it is, without painting.
    bool holds(const QPainter &painter, QSize size, quint64 key) const;

private:
    QPixmap m_pixmap;
    QRect m_painted; // device pixels of the picture that hold anything
    quint64 m_key = 0;
    QSize m_size;
    qreal m_dpr = 0;
};

// Builds a LayerPicture key from the values a layer is painted from.
class LayerKey
{
public:
    LayerKey &operator<<(double value);
    LayerKey &operator<<(qint64 value);
    LayerKey &operator<<(int value) { return *this << qint64(value); }
    LayerKey &operator<<(bool value) { return *this << qint64(value); }
    LayerKey &operator<<(const QString &text);
    LayerKey &operator<<(const QByteArray &bytes);
    quint64 value() const { return m_hash; }

private:
    void mix(const void *data, size_t size);
    quint64 m_hash = 1469598103934665603ULL;
};
