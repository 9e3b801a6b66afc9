/*
 * Turns a symbol name into a drawing in a given box and colour. find maps the name to a function
 * that draws with the pen and brush paint has set, in coordinates multiplied by u. paint runs it
 * on a transparent image of its own, because some symbols erase pixels, then copies that image
 * into the box with the colour's alpha. The functions may leave the pen, brush or composition mode
 * changed, since their painter ends right after the call.
 */
#include "launcher/look/ManageSymbols.h"

#include <QPainter>
#include <QImage>
#include <QPainterPath>
#include <cmath>

// Every symbol is drawn in a 24-unit box; u is the size of one unit.
namespace {

void xmark(QPainter &p, double u)
{
    p.drawLine(QPointF(6 * u, 6 * u), QPointF(18 * u, 18 * u));
    p.drawLine(QPointF(18 * u, 6 * u), QPointF(6 * u, 18 * u));
}

void plus(QPainter &p, double u)
{
    p.drawLine(QPointF(12 * u, 5 * u), QPointF(12 * u, 19 * u));
    p.drawLine(QPointF(5 * u, 12 * u), QPointF(19 * u, 12 * u));
}

void plusSquare(QPainter &p, double u)
{
    p.drawRoundedRect(QRectF(3 * u, 3 * u, 18 * u, 18 * u), 4 * u, 4 * u);
    p.drawLine(QPointF(12 * u, 8 * u), QPointF(12 * u, 16 * u));
    p.drawLine(QPointF(8 * u, 12 * u), QPointF(16 * u, 12 * u));
}

// A small plus in a cleared disc at the lower right, over the symbol drawn before.
void badgePlus(QPainter &p, double u)
{
    const QPointF c(18.5 * u, 17.5 * u);
    p.save();
    // Clear mode erases whatever the brush colour is; the brush only makes the ellipse filled.
    // Without NoPen the outline would be erased too and the hole would grow.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, 6 * u, 6 * u);
    p.restore();
    // The restore above brought back the symbol's own pen and normal composition, so the plus is
    // stroked like the rest. Its arms of 3.6 units stay inside the cleared radius of 6.
    p.drawLine(c - QPointF(0, 3.6 * u), c + QPointF(0, 3.6 * u));
    p.drawLine(c - QPointF(3.6 * u, 0), c + QPointF(3.6 * u, 0));
}

void folderBadgePlus(QPainter &p, double u)
{
    QPainterPath path;
    path.moveTo(2 * u, 6.5 * u);
    path.quadTo(2 * u, 4.5 * u, 4 * u, 4.5 * u);
    path.lineTo(9 * u, 4.5 * u);
    path.lineTo(11 * u, 7 * u);
    path.lineTo(19 * u, 7 * u);
    path.quadTo(21 * u, 7 * u, 21 * u, 9 * u);
    path.lineTo(21 * u, 18 * u);
    path.quadTo(21 * u, 20 * u, 19 * u, 20 * u);
    path.lineTo(4 * u, 20 * u);
    path.quadTo(2 * u, 20 * u, 2 * u, 18 * u);
    path.closeSubpath();
    p.drawPath(path);
    badgePlus(p, u);
}

void docBadgePlus(QPainter &p, double u)
{
    QPainterPath path;
    path.moveTo(5 * u, 4 * u);
    path.quadTo(5 * u, 2 * u, 7 * u, 2 * u);
    path.lineTo(13 * u, 2 * u);
    path.lineTo(19 * u, 8 * u);
    path.lineTo(19 * u, 20 * u);
    path.quadTo(19 * u, 22 * u, 17 * u, 22 * u);
    path.lineTo(7 * u, 22 * u);
    path.quadTo(5 * u, 22 * u, 5 * u, 20 * u);
    path.closeSubpath();
    p.drawPath(path);
    QPainterPath fold;
    fold.moveTo(13 * u, 2 * u);
    fold.lineTo(13 * u, 8 * u);
    fold.lineTo(19 * u, 8 * u);
    p.drawPath(fold);
    badgePlus(p, u);
}

void linkBadgePlus(QPainter &p, double u)
{
    // Two rounded chain links on the diagonal.
    for (double offset : {-3.6, 3.6}) {
        p.save();
        // The link centres fall at (7.4, 14.6) and (14.6, 7.4), about 10.2 units apart. Each link
        // is 12 long, so the two overlap by about 1.8 units and look joined.
        p.translate(11 * u + offset * u, 11 * u - offset * u);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-6 * u, -3 * u, 12 * u, 6 * u), 3 * u, 3 * u);
        p.restore();
    }
    badgePlus(p, u);
}

void circleGrid(QPainter &p, double u)
{
    // The remainder picks the column and the quotient the row: i = 2 gives (7.5, 16.5), the lower
    // left circle.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF((i % 2 ? 16.5 : 7.5) * u, (i / 2 ? 16.5 : 7.5) * u), 3.8 * u, 3.8 * u);
}

void exclamationCircleFill(QPainter &p, double u)
{
    // Read before NoPen is set, which replaces the whole pen and its colour with it.
    const QColor colour = p.pen().color();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(12 * u, 12 * u), 10 * u, 10 * u);
    // The mark is cut out of the disc.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // DestinationOut removes as much as the source is opaque, so any opaque colour would cut the
    // same hole.
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(10.6 * u, 5.5 * u, 2.8 * u, 8.5 * u), 1.4 * u, 1.4 * u);
    p.drawEllipse(QPointF(12 * u, 17.3 * u), 1.6 * u, 1.6 * u);
}

void trash(QPainter &p, double u)
{
    p.drawLine(QPointF(3.5 * u, 6 * u), QPointF(20.5 * u, 6 * u));
    QPainterPath lid;
    lid.moveTo(9 * u, 6 * u);
    lid.lineTo(9 * u, 3.5 * u);
    lid.lineTo(15 * u, 3.5 * u);
    lid.lineTo(15 * u, 6 * u);
    p.drawPath(lid);
    QPainterPath can;
    can.moveTo(5.5 * u, 6 * u);
    can.lineTo(6.8 * u, 20 * u);
    can.quadTo(7 * u, 21.5 * u, 8.5 * u, 21.5 * u);
    can.lineTo(15.5 * u, 21.5 * u);
    can.quadTo(17 * u, 21.5 * u, 17.2 * u, 20 * u);
    can.lineTo(18.5 * u, 6 * u);
    p.drawPath(can);
    p.drawLine(QPointF(10 * u, 10 * u), QPointF(10 * u, 17.5 * u));
    p.drawLine(QPointF(14 * u, 10 * u), QPointF(14 * u, 17.5 * u));
}

using Draw = void (*)(QPainter &, double);

// Names match exactly, case included. has and paint both ask here, so a symbol added to this list
// is known to both.
Draw find(const QString &name)
{
    if (name == QLatin1String("xmark")) return xmark;
    if (name == QLatin1String("plus")) return plus;
    if (name == QLatin1String("plus.square")) return plusSquare;
    if (name == QLatin1String("folder.badge.plus")) return folderBadgePlus;
    if (name == QLatin1String("doc.badge.plus")) return docBadgePlus;
    if (name == QLatin1String("link.badge.plus")) return linkBadgePlus;
    if (name == QLatin1String("circle.grid.2x2")) return circleGrid;
    if (name == QLatin1String("exclamationmark.circle.fill")) return exclamationCircleFill;
    if (name == QLatin1String("trash")) return trash;
    return nullptr;
}

} // namespace

bool ManageSymbols::has(const QString &name) { return find(name) != nullptr; }

void ManageSymbols::paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour,
                          double weight)
{
    const Draw draw = find(name);
    if (!draw || box.isEmpty())
        return;
    // Badges and cut-outs clear pixels, so the symbol is drawn on a layer of its own first.
    const double side = std::min(box.width(), box.height());
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // One spare pixel on each side keeps strokes and soft edges near the border from being cut. A
    // side of 18 at ratio 1.25 is 22.5 device pixels, so 23 + 2 = 25.
    const int pixels = int(std::ceil(side * dpr)) + 2;
    QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        // After the scaling this is a shift of exactly one device pixel, past the spare border;
        // drawImage below takes it off again.
        p.translate(1 / dpr, 1 / dpr);
        const double u = side / 24.0;
        // Drawn opaque, so crossing strokes do not darken; the colour's alpha applies below.
        QColor opaque = colour;
        opaque.setAlpha(255);
        // The floor of 0.8 keeps small symbols visible: at a side of 11 and weight 1 the width
        // would be 0.78.
        p.setPen(QPen(opaque, std::max(0.8, 1.7 * u * weight), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        draw(p, u);
    }
    // Set only after painting, because a painter opened on an image with a ratio scales by it
    // itself, which would add to the explicit scale above.
    layer.setDevicePixelRatio(dpr);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiplied, so a fade already set on the painter is kept: opacity 0.5 with a half
    // transparent colour gives about 0.25.
    painter.setOpacity(painter.opacity() * colour.alphaF());
    painter.drawImage(box.center() - QPointF(side / 2, side / 2) - QPointF(1 / dpr, 1 / dpr), layer);
    painter.restore();
}
