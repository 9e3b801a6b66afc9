/*
 * Draws a round button inside a widget larger than its disc, and animates it in two independent
 * ways. The growth under the pointer is part of the kept picture and also widens the disc that
 * takes clicks, while the fade only changes the opacity with which that picture is drawn. Presence
 * governs both showing and clicking. A change of scale resizes the widget around its middle, so a
 * caller need not place it again.
 */
#include "launcher/ring/RingRoundButton.h"

#include "launcher/look/Easing.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/RingSymbols.h"
#include "launcher/look/SoftShadow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

RingRoundButton::RingRoundButton(const QString &symbol, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt fills in no background, so the area around the disc stays clear.
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::ArrowCursor);
    m_growAnimation.setDuration(Easing::msecs(0.12));
    m_growAnimation.setEasingCurve(Easing::easeOut());
    connect(&m_growAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_grow = v.toDouble();
        update();
    });
    // The buttons come back as a drag ends, inside the spring that resets the drag.
    m_fadeAnimation.setSpring({0.22, 0.825});
    // At rest on 1 from the start, like m_opacity, so a new button shows no fade.
    m_fadeAnimation.setValue(1);
    connect(&m_fadeAnimation, &SpringAnimation::valueChanged, this, [this](double v) {
        m_opacity = std::clamp(v, 0.0, 1.0);
        update();
    });
    resize(sizeHint());
}

QSize RingRoundButton::sizeHint() const
{
    // At scale 1 the disc is 26 wide, and 26 × 1.15 + 16 = 45.9 gives a widget of 46 by 46. The
    // factor 1.15 has to match the growth in setHovered, or a larger disc would eat into the room
    // for the shadow.
    const int side = int(std::ceil(diameter() * 1.15 + 2 * 8)); // growth plus shadow
    return {side, side};
}

void RingRoundButton::setScale(double scale)
{
    if (scale == m_scale)
        return;
    // Taken before the resize, which keeps the top left corner and would otherwise shift the
    // middle.
    const QPointF centre = geometry().center() + QPointF(0.5, 0.5);
    m_scale = scale;
    resize(sizeHint());
    moveCentreTo(centre);
    update();
}

void RingRoundButton::setTint(const QColor &primary)
{
    if (primary == m_tint)
        return;
    m_tint = primary;
    update();
}

void RingRoundButton::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void RingRoundButton::moveCentreTo(QPointF centre)
{
    move(int(std::lround(centre.x() - width() / 2.0)), int(std::lround(centre.y() - height() / 2.0)));
}

void RingRoundButton::setPresent(bool present)
{
    if (present == m_present)
        return;
    m_present = present;
    if (!present) {
        // Gone at once: a drag has begun and nothing may linger under the dragged icon.
        m_fadeAnimation.setValue(0);
        // Set here as well, so presence() is 0 on return whether or not the spring reports the
        // change.
        m_opacity = 0;
        // Lets the growth run back while hidden, so the button does not return enlarged.
        setHovered(false);
        hide();
        return;
    }
    show();
    m_fadeAnimation.animateTo(1.0);
}

bool RingRoundButton::hitButton(const QPoint &pos) const
{
    // The growth counts, so the disc that takes clicks is the one on screen: at scale 1 its radius
    // is 13 at rest and 14.95 fully grown.
    const QPointF d = QPointF(pos) - QPointF(width() / 2.0, height() / 2.0);
    const double r = diameter() * m_grow / 2;
    return m_present && d.x() * d.x() + d.y() * d.y() <= r * r;
}

void RingRoundButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void RingRoundButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void RingRoundButton::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    // Starts from the present growth, so a pointer that leaves at 1.08 shrinks the disc from there
    // without a jump.
    m_growAnimation.stop();
    m_growAnimation.setStartValue(m_grow);
    m_growAnimation.setEndValue(hovered ? 1.15 : 1.0);
    m_growAnimation.start();
}

void RingRoundButton::paintBackground(QPainter &p, const QRectF &circle, const QColor &primary)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ultraThinMaterial());
    p.drawEllipse(circle);
    p.setBrush(withAlpha(primary, 0.16));
    p.drawEllipse(circle);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.18), 0.8));
    // Half of the 0.8 wide pen on each side keeps the outline within the disc.
    p.drawEllipse(circle.adjusted(0.4, 0.4, -0.4, -0.4));
}

void RingRoundButton::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The fade applies to the finished picture, which is painted again only when the button
    // itself changes.
    p.setOpacity(m_opacity);
    // Whatever paintButton reads must go into the key, or an outdated picture would be drawn.
    LayerKey key;
    key << m_symbol << m_scale << qint64(m_tint.rgba()) << m_active << m_grow;
    m_picture.draw(p, size(), key.value(), [this](QPainter &q) { paintButton(q); });
}

void RingRoundButton::paintButton(QPainter &p) const
{
    const QPointF c(width() / 2.0, height() / 2.0);
    // With the origin in the middle, the scaling below leaves the centre where it is.
    p.translate(c);
    p.scale(m_grow, m_grow);
    const double d = diameter();
    const QRectF circle(-d / 2, -d / 2, d, d);
    SoftShadow::paintRoundedRect(p, circle, d / 2, QColor::fromRgbF(0, 0, 0, 0.22), 4, QPointF(0, 2));
    paintBackground(p, circle, m_tint);
    if (m_active) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_tint, 0.4));
        p.drawEllipse(circle);
    }
    const double symbol = 12 * m_scale * 1.15; // a symbol's box is a little larger than its font size
    RingSymbols::paint(p, m_symbol, QRectF(-symbol / 2, -symbol / 2, symbol, symbol),
                       QColor::fromRgbF(1, 1, 1, 0.7), 1.3);
}
