/*
 * Draws a cross on a disc that fills the widget and brightens while pressed. Clicks count only on
 * the disc, not in the corners of the square around it.
 */
#include "launcher/manage/ManageCloseButton.h"

#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/ManageSymbols.h"

#include <QPainter>

ManageCloseButton::ManageCloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedSize(26, 26);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ManageCloseButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, isDown() ? 0.2 : 0.12));
    p.drawEllipse(QRectF(rect()));
    // An 11-pixel bold glyph: the cross spans about 9 px.
    const QRectF box(width() / 2.0 - 6.5, height() / 2.0 - 6.5, 13, 13);
    ManageSymbols::paint(p, QStringLiteral("xmark"), box, withAlpha(Qt::white, 0.7), 1.6);
}

bool ManageCloseButton::hitButton(const QPoint &pos) const
{
    // The disc's radius is 13, half the fixed side of 26. A press at (2, 2) lies (-11, -11) from
    // the centre: 242 is more than 169, so it misses.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= 13.0 * 13.0;
}
