#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

class QPainter;
class QPainterPath;
class QFont;
class QString;

// Soft drop shadows for the small shapes of the ring (capsules, round buttons): the shape's
// mask blurred once and kept by size, colour and pixel ratio, so repeated frames only blit.
// What is kept is bounded by its bytes, however large the shapes.
class SoftShadow
{
public:
    // Device pixels per unit for what the painter draws now (a 2× screen, or a widget rendered
    // into a 2× image), so cached pictures are made at the size they are shown.
    static qreal pixelRatio(const QPainter &painter);
    // A device pixel ratio as the pictures are kept at: rounded to a twentieth, so tiny
    // differences do not make them paint again.
    static qreal pictureRatio(qreal ratio);

    // The one rule from a shadow's or glow's radius, as the look gives it, to its blur: a
    // Gaussian whose standard deviation is half the radius.
    static double sigmaFor(double radius) { return radius / 2; }
    // The radius of three box blurs in a row that match a Gaussian of `sigma` pixels (each box
    // of radius r has a variance of r(r+1)/3); at least 1.
    static int boxRadiusFor(double sigma);

    // Draws the shadow of a rounded rectangle (a capsule when radius is half its height).
    static void paintRoundedRect(QPainter &painter, const QRectF &rect, double cornerRadius,
                                 const QColor &colour, double blurRadius, QPointF offset);
    // Draws a soft glow of a line of text laid out in rect with the given alignment flags.
    static void paintTextGlow(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                              const QFont &font, const QColor &colour, double blurRadius);

    // The bytes of the pictures kept now (about; for tests and benchmarks).
    static qint64 cachedBytes();
};
