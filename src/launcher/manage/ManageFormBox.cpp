/*
 * Paints a translucent black rounded rectangle behind whatever child widgets and layout its owner
 * puts into it.
 */
#include "launcher/manage/ManageFormBox.h"

#include "launcher/look/LauncherMaterial.h"

#include <QPainter>
#include <QPainterPath>

ManageFormBox::ManageFormBox(QWidget *parent)
    : QWidget(parent)
{
}

void ManageFormBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(path, withAlpha(Qt::black, 0.22));
}
