/*
 * A clickable colour disc whose drawing lives in the static paint(), so the widget and views
 * without one get the same picture. paintEvent centres a box of the set diameter in the widget and
 * passes the stored state on. The setters do nothing when the value is unchanged, and otherwise
 * schedule a repaint.
 */
#include "launcher/look/SwatchDot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

SwatchDot::SwatchDot(const QColor &color, bool selected, double diameter, bool showCheck,
                     std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
    , m_selected(selected)
    , m_diameter(diameter)
    , m_showCheck(showCheck)
    , m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(color.name());
    // An empty action is allowed; calling an empty std::function would throw.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

void SwatchDot::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void SwatchDot::setDiameter(double diameter)
{
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    // sizeHint() depends on the diameter, so the layout has to ask again.
    updateGeometry();
    update();
}

void SwatchDot::setShowCheck(bool showCheck)
{
    if (showCheck == m_showCheck)
        return;
    m_showCheck = showCheck;
    update();
}

double SwatchDot::ringWidth(double diameter, bool selected)
{
    // The floor applies below a diameter of about 21.7: 20 gives 2.5, while 24 gives 2.76.
    return selected ? std::max(0.115 * diameter, 2.5) : 0.0;
}

double SwatchDot::checkSize(double diameter, bool selected, bool showCheck)
{
    return selected && showCheck ? 0.42 * diameter : 0.0;
}

QSize SwatchDot::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return QSize(side, side);
}

void SwatchDot::paint(QPainter &painter, const QRectF &box, const QColor &color, bool selected, bool showCheck,
                      const QColor &outline)
{
    // The smaller side is used, so a box that is not square still gets a centred circle.
    const double d = std::min(box.width(), box.height());
    const QRectF disc(box.center().x() - d / 2, box.center().y() - d / 2, d, d);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(disc);

    // A 1 px outline centred on the edge, so a pale colour still reads against a pale ground.
    QColor line = outline;
    // Scales the outline's own alpha, so a translucent outline colour becomes fainter still.
    line.setAlphaF(outline.alphaF() * 0.22);
    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    // An inset of half the pen width keeps the whole line within the disc.
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

    if (const double ring = ringWidth(d, selected); ring > 0) {
        // Wholly inside the disc.
        painter.setPen(QPen(Qt::white, ring));
        painter.drawEllipse(disc.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }

    if (const double check = checkSize(d, selected, showCheck); check > 0) {
        // A bold check mark, `check` px high, centred on the disc.
        const QPointF c = disc.center();
        // Diameter 24 gives check 10.08 and h about 7.26; the points below are fractions of h from
        // the centre.
        const double h = check * 0.72;  // the glyph's own height within its line
        QPainterPath mark;
        mark.moveTo(c + QPointF(-0.45 * h, 0.02 * h));
        mark.lineTo(c + QPointF(-0.12 * h, 0.36 * h));
        mark.lineTo(c + QPointF(0.48 * h, -0.38 * h));
        QPen pen(Qt::white, std::max(1.4, check * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPath(mark);
    }
    painter.restore();
}

void SwatchDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The widget's side is rounded up, so diameter 24.5 in a 25 px widget starts at 0.25.
    const QRectF box(QPointF((width() - m_diameter) / 2, (height() - m_diameter) / 2), QSizeF(m_diameter, m_diameter));
    paint(painter, box, m_color, m_selected, m_showCheck, palette().color(QPalette::WindowText));
}

// The whole square takes clicks, including the corners outside the disc.
bool SwatchDot::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
