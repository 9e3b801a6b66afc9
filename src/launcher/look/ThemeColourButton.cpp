/*
 * Paints a dot of the set colour on a translucent white tile that gets stronger while the button
 * is held down.
 */
#include "launcher/look/ThemeColourButton.h"

#include "launcher/look/LauncherMaterial.h"

#include <QPainter>
#include <QPainterPath>

ThemeColourButton::ThemeColourButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(30, 30); // the dot and 8 px around it
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ThemeColourButton::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ThemeColourButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 7, 7);
    p.fillPath(tile, withAlpha(Qt::white, isDown() ? 0.18 : 0.1));
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    // 8 + 14 + 8 fills the fixed 30 px, so the dot's numbers and the widget size must change
    // together.
    p.drawEllipse(QRectF(8, 8, 14, 14));
}
