#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <future>

class QPainter;

// What the ring background looks like at one moment: its two diameters and the four theme
// colours. A change of list or group animates between two looks.
struct RingLook
{
    double ringDiameter = 0;
    double holeDiameter = 0;
    QColor primary;
    QColor deep;
    QColor holeInner;
    QColor holeOuter;

    bool operator==(const RingLook &) const = default;
    static RingLook interpolated(const RingLook &from, const RingLook &to, double progress);
};

// Paints the ring background centred on a point: its shadows, the translucent ring with its
// theme gradient, sheen and outline, and the hole with its gradient and outline.
void paintRingBackground(QPainter &painter, QPointF centre, const RingLook &look);

// Margin around the ring that its soft shadow reaches into.
double ringShadowReach();

// Keeps the painted background of the current look as a pixmap, so a still frame costs one
// blit; a new look or device pixel ratio paints it again.
class RingBackgroundCache
{
public:
    // Draws the background centred on `centre`, from the picture.
    void draw(QPainter &painter, QPointF centre, const RingLook &look);
    // Paints the background's layers straight onto the painter, on exactly the pixels draw()
    // covers and to the same result over clear pixels: for a picture that is itself kept (the
    // ring at rest), where drawing through a second picture would only hold memory.
    static void paintDirect(QPainter &painter, QPointF centre, const RingLook &look);
    // Makes the picture for the look at that pixel ratio, unless it is made already.
    void prepare(const RingLook &look, qreal dpr);
    // Starts making that picture on a thread of its own, for a draw() to come once the caller
    // has done other work; the next prepare() or draw() takes it, waiting if need be.
    void prepareAhead(const RingLook &look, qreal dpr);
    // Whether the picture for the look at that pixel ratio is made or being made.
    bool holds(const RingLook &look, qreal dpr) const;

private:
    void takeAhead();

    QPixmap m_pixmap;
    RingLook m_look;
    qreal m_dpr = 0;
    std::future<QImage> m_ahead;
    RingLook m_aheadLook;
    qreal m_aheadDpr = 0;
};
