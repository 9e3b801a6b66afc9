/*
 * Draws the settings symbols as vector shapes from a table that maps a name to a drawing function.
 * pixmap() prepares a transparent image and calls paint(), which looks the name up, sets pen and
 * scale and runs the function; names not in the table go to RingSymbols. The drawing functions
 * rely on the pen that paint() has set, both for the stroke and as the source of the fill colour.
 */
#include "shell/settings/SettingsSymbols.h"

#include "launcher/look/RingSymbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>
#include <map>

namespace {
// Every symbol is drawn in a 24-unit box; u is the size of one unit.
using Draw = std::function<void(QPainter &, double u)>;

QPointF at(double x, double y, double u)
{
    return QPointF(x * u, y * u);
}

void openBox(QPainter &p, double u)
{
    QPainterPath box;
    box.moveTo(at(8.5, 9.5, u));
    box.lineTo(at(5, 9.5, u));
    box.lineTo(at(5, 21, u));
    box.lineTo(at(19, 21, u));
    box.lineTo(at(19, 9.5, u));
    box.lineTo(at(15.5, 9.5, u));
    p.drawPath(box);
}

// The two arms are one path through the tip, so the pen's round join shapes the point.
void arrowHead(QPainter &p, QPointF tip, QPointF left, QPointF right)
{
    QPainterPath head;
    head.moveTo(left);
    head.lineTo(tip);
    head.lineTo(right);
    p.drawPath(head);
}

// Clears a shape out of what was drawn before (the cut-outs of the filled symbols).
void cutOut(QPainter &p, const std::function<void()> &draw)
{
    p.save();
    // Clear makes the covered pixels transparent whatever the pen's colour, so the black pens
    // below only give the shape. It also erases anything painted beneath the symbol earlier, which
    // is why pixmap() draws on an empty image.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    draw();
    p.restore();
}

const std::map<QString, Draw> &symbols()
{
    // Built on the first call and shared from then on.
    static const std::map<QString, Draw> table{
        {QStringLiteral("circle.dashed"),
         [](QPainter &p, double u) {
             QPen pen = p.pen();
             pen.setCapStyle(Qt::FlatCap);
             // Dashes are measured in pen widths: with a pen of 1.9 units a dash is about 4.2
             // units and a gap about 3. Round caps would add half a width at both ends and shrink
             // the gap from 1.6 to 0.6 widths, hence the flat cap.
             pen.setDashPattern({2.2, 1.6});
             p.setPen(pen);
             p.drawEllipse(at(12, 12, u), 9 * u, 9 * u);
         }},
        {QStringLiteral("arrow.up.right.square"),
         [](QPainter &p, double u) {
             p.drawRoundedRect(QRectF(at(3, 3, u), at(21, 21, u)), 4 * u, 4 * u);
             p.drawLine(at(8.5, 15.5, u), at(15.5, 8.5, u));
             arrowHead(p, at(15.5, 8.5, u), at(9.5, 8.5, u), at(15.5, 14.5, u));
         }},
        {QStringLiteral("circle.lefthalf.filled"),
         [](QPainter &p, double u) {
             p.drawEllipse(at(12, 12, u), 9 * u, 9 * u);
             QPainterPath half;
             half.moveTo(at(12, 3, u));
             // Angles run anticlockwise from three o'clock: from the top through the left side to
             // the bottom. Closing the path adds the straight edge.
             half.arcTo(QRectF(at(3, 3, u), at(21, 21, u)), 90, 180);
             half.closeSubpath();
             p.fillPath(half, p.pen().color());
         }},
        {QStringLiteral("exclamationmark.triangle.fill"),
         [](QPainter &p, double u) {
             QPainterPath triangle;
             triangle.moveTo(at(12, 2.5, u));
             triangle.lineTo(at(22.5, 20.5, u));
             triangle.lineTo(at(1.5, 20.5, u));
             triangle.closeSubpath();
             p.save();
             // The outline rounds the corners and adds 0.75 units outside, so the right corner at
             // 22.5 reaches 23.25 and stays inside the 24-unit box.
             p.setPen(QPen(p.pen().color(), 1.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(p.pen().color());
             p.drawPath(triangle);
             p.restore();
             cutOut(p, [&] {
                 p.setPen(QPen(Qt::black, 2.2 * u, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(at(12, 8.5, u), at(12, 13.5, u));
                 p.drawPoint(at(12, 17, u));
             });
         }},
        {QStringLiteral("info.circle"),
         [](QPainter &p, double u) {
             p.drawEllipse(at(12, 12, u), 9 * u, 9 * u);
             p.drawLine(at(12, 11, u), at(12, 16.5, u));
             // With a round cap a point becomes a dot one pen width across.
             p.drawPoint(at(12, 7.5, u));
         }},
        {QStringLiteral("square.and.arrow.up"),
         [](QPainter &p, double u) {
             openBox(p, u);
             p.drawLine(at(12, 2.5, u), at(12, 14.5, u));
             arrowHead(p, at(12, 2.5, u), at(8.5, 6, u), at(15.5, 6, u));
         }},
        {QStringLiteral("square.and.arrow.down"),
         [](QPainter &p, double u) {
             openBox(p, u);
             p.drawLine(at(12, 2.5, u), at(12, 14.5, u));
             arrowHead(p, at(12, 14.5, u), at(8.5, 11, u), at(15.5, 11, u));
         }},
        {QStringLiteral("clock.arrow.2.circlepath"),
         [](QPainter &p, double u) {
             // A clock face whose rim turns back on itself as an arrow.
             QPainterPath rim;
             const QRectF circle(at(3, 3, u), at(21, 21, u));
             // arcMoveTo() sets the start without drawing a line to it. The arc then runs 300
             // degrees clockwise from 160 to -140, which is 220, leaving a gap of 60 degrees on
             // the left.
             rim.arcMoveTo(circle, 160);
             rim.arcTo(circle, 160, -300);
             p.drawPath(rim);
             const QPointF tail = rim.currentPosition();
             // Here at() scales offsets from the tip, not positions in the box.
             arrowHead(p, tail, tail + at(-0.5, -4, u), tail + at(3.5, -1, u));
             p.drawLine(at(12, 7.5, u), at(12, 12, u));
             p.drawLine(at(12, 12, u), at(15, 14.5, u));
         }},
        {QStringLiteral("checkmark.circle.fill"),
         [](QPainter &p, double u) {
             p.setBrush(p.pen().color());
             p.drawEllipse(at(12, 12, u), 9.5 * u, 9.5 * u);
             cutOut(p, [&] {
                 p.setBrush(Qt::NoBrush);
                 p.setPen(QPen(Qt::black, 2.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                 QPainterPath check;
                 check.moveTo(at(7.5, 12.5, u));
                 check.lineTo(at(10.8, 15.8, u));
                 check.lineTo(at(16.5, 8.8, u));
                 p.drawPath(check);
             });
         }},
        {QStringLiteral("arrow.uturn.backward"),
         [](QPainter &p, double u) {
             QPainterPath path;
             path.moveTo(at(5, 9, u));
             path.lineTo(at(14.5, 9, u));
             // The half circle runs clockwise from (15, 9) round the right side to (15, 20);
             // arcTo() joins it to the line ending at 14.5.
             path.arcTo(QRectF(at(9.5, 9, u), at(20.5, 20, u)), 90, -180);
             path.lineTo(at(9, 20, u));
             p.drawPath(path);
             arrowHead(p, at(5, 9, u), at(9, 5, u), at(9, 13, u));
         }},
    };
    return table;
}
} // namespace

bool SettingsSymbols::has(const QString &name)
{
    return symbols().count(name) > 0 || RingSymbols::has(name);
}

void SettingsSymbols::paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour)
{
    const auto found = symbols().find(name);
    if (found == symbols().end()) {
        // The fallback gets the box unchanged. A name known to neither table draws nothing and
        // leaves the painter as it was.
        if (RingSymbols::has(name))
            RingSymbols::paint(painter, name, box, colour);
        return;
    }
    // The symbol stays square and centred: in a box of 20 by 14 the side is 14 and the left margin
    // 3.
    const double side = std::min(box.width(), box.height());
    const double u = side / 24.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center() - QPointF(side / 2, side / 2));
    // The stroke scales with the symbol but is never thinner than 1: side 14 gives about 1.11,
    // side 12 would give 0.95 and is raised.
    painter.setPen(QPen(colour, std::max(1.0, 1.9 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The function may change pen and brush freely, since the restore below undoes it.
    found->second(painter, u);
    painter.restore();
}

QPixmap SettingsSymbols::pixmap(const QString &name, int side, const QColor &colour, qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The image is sized in device pixels but drawn in logical ones: side 14 at ratio 1.5 is 21
    // pixels wide, and the painter still sees 14. The ratio must be set before the painter is
    // opened.
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, and an unknown name would otherwise show it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(p, name, QRectF(0, 0, side, side), colour);
    return pm;
}
