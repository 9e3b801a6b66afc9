/*
 * Strokes a named symbol straight onto the caller's painter. paint moves the origin to the corner
 * of the largest centred square in the box, sets a round pen and calls the function that find
 * returned, which draws in units of a 24th of the square's side. Those functions may change the
 * pen and brush without putting them back, because paint saves and restores the painter around
 * them.
 */
#include "launcher/look/RingSymbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

void pencil(QPainter &p, double u)
{
    // A pencil pointing to the lower left, drawn in a 24-unit box.
    p.save();
    // With the origin at the box's centre and the axes turned, negative x runs to the lower left.
    // The tip at x = -13.5 lands near (2.5, 21.5) in the box.
    p.translate(12 * u, 12 * u);
    p.rotate(-45);
    const QRectF body(-9 * u, -3 * u, 14 * u, 6 * u);
    p.drawRoundedRect(body.adjusted(0, 0, 0, 0), 0.8 * u, 0.8 * u);
    QPainterPath tip;
    tip.moveTo(-9 * u, -3 * u);
    tip.lineTo(-13.5 * u, 0);
    tip.lineTo(-9 * u, 3 * u);
    p.drawPath(tip);
    p.drawLine(QPointF(1.5 * u, -3 * u), QPointF(1.5 * u, 3 * u));
    p.restore();
}

void gear(QPainter &p, double u)
{
    const QPointF c(12 * u, 12 * u);
    QPainterPath outline;
    const int teeth = 8;
    const double rOut = 10 * u, rIn = 7.6 * u;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i - 0.5) * (2 * M_PI / (teeth * 4));
        // Four points make one tooth, two on the outer radius and two on the inner, 11.25 degrees
        // apart. Points 0 and 1 lie at -5.6 and 5.6 degrees, so the first tooth is centred on 0
        // and the next on 45.
        const double r = ((i % 4) == 0 || (i % 4) == 1) ? rOut : rIn;
        const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
        i == 0 ? outline.moveTo(pt) : outline.lineTo(pt);
    }
    outline.closeSubpath();
    p.drawPath(outline);
    p.drawEllipse(c, 3.2 * u, 3.2 * u);
}

void chevronLeft(QPainter &p, double u)
{
    QPainterPath path;
    path.moveTo(15.5 * u, 4 * u);
    path.lineTo(7.5 * u, 12 * u);
    path.lineTo(15.5 * u, 20 * u);
    p.drawPath(path);
}

void plusCircle(QPainter &p, double u)
{
    p.drawEllipse(QPointF(12 * u, 12 * u), 10 * u, 10 * u);
    p.drawLine(QPointF(12 * u, 7 * u), QPointF(12 * u, 17 * u));
    p.drawLine(QPointF(7 * u, 12 * u), QPointF(17 * u, 12 * u));
}

void globe(QPainter &p, double u)
{
    const QPointF c(12 * u, 12 * u);
    p.drawEllipse(c, 10 * u, 10 * u);
    p.drawEllipse(c, 4.5 * u, 10 * u);
    p.drawLine(QPointF(2 * u, 12 * u), QPointF(22 * u, 12 * u));
    p.drawLine(QPointF(12 * u, 2 * u), QPointF(12 * u, 22 * u));
}

void folder(QPainter &p, double u)
{
    QPainterPath path;
    path.moveTo(2 * u, 6.5 * u);
    path.quadTo(2 * u, 4.5 * u, 4 * u, 4.5 * u);
    path.lineTo(9 * u, 4.5 * u);
    path.lineTo(11 * u, 7 * u);
    path.lineTo(20 * u, 7 * u);
    path.quadTo(22 * u, 7 * u, 22 * u, 9 * u);
    path.lineTo(22 * u, 18 * u);
    path.quadTo(22 * u, 20 * u, 20 * u, 20 * u);
    path.lineTo(4 * u, 20 * u);
    path.quadTo(2 * u, 20 * u, 2 * u, 18 * u);
    path.closeSubpath();
    p.drawPath(path);
}

void app(QPainter &p, double u)
{
    p.drawRoundedRect(QRectF(3 * u, 3 * u, 18 * u, 18 * u), 5 * u, 5 * u);
}

void grid(QPainter &p, double u)
{
    // The colour has to be taken before NoPen replaces the pen. The discs are filled without an
    // outline, which leaves 0.6 units between neighbours: 9 between centres less two radii of 4.2.
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF((i % 2 ? 16.5 : 7.5) * u, (i / 2 ? 16.5 : 7.5) * u), 4.2 * u, 4.2 * u);
}

using Draw = void (*)(QPainter &, double);

Draw find(const QString &name)
{
    if (name == QLatin1String("pencil")) return pencil;
    if (name == QLatin1String("gearshape")) return gear;
    if (name == QLatin1String("chevron.left")) return chevronLeft;
    if (name == QLatin1String("plus.circle")) return plusCircle;
    if (name == QLatin1String("globe")) return globe;
    if (name == QLatin1String("folder")) return folder;
    if (name == QLatin1String("app")) return app;
    if (name == QLatin1String("circle.grid.2x2.fill")) return grid;
    return nullptr;
}

} // namespace

bool RingSymbols::has(const QString &name) { return find(name) != nullptr; }

void RingSymbols::paint(QPainter &p, const QString &name, const QRectF &box, const QColor &colour, double weight)
{
    const Draw draw = find(name);
    // An unknown name or an empty box draws nothing and leaves the painter untouched.
    if (!draw || box.isEmpty())
        return;
    const double side = std::min(box.width(), box.height());
    const double u = side / 24.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A box of 30 by 20 gives a side of 20, so the symbol starts 5 in from the left and fills the
    // height.
    p.translate(box.center() - QPointF(side / 2, side / 2));
    // The stroke grows with the symbol but not below 0.8: a side of 10 at weight 1 would give
    // 0.79.
    QPen pen(colour, std::max(0.8, 1.9 * u * weight), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    draw(p, u);
    p.restore();
}
