/*
 * Grabs one menu entry's rectangle as an image and counts the pixels whose red is above 170 while
 * green and blue both stay below 110.
 */
#include "MenuPixels.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPixmap>

int destructiveRedPixels(QMenu *menu, QAction *action)
{
    if (!menu || !action)
        return -1;
    const QImage image = menu->grab(menu->actionGeometry(action)).toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 170 && c.green() < 110 && c.blue() < 110;
        }
    return red;
}
