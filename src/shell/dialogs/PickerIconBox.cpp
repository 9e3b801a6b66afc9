#include "shell/dialogs/PickerIconBox.h"

#include <QPainter>

QIcon pickerIconBox(const QIcon &icon, int side, qreal devicePixelRatio)
{
    const int pixels = int(std::ceil(side * devicePixelRatio));
    QPixmap box(pixels, pixels);
    box.fill(Qt::transparent);
    // Asked at the box's device size: an icon file may give back a picture larger than asked.
    QPixmap picture = icon.pixmap(QSize(pixels, pixels));
    picture.setDevicePixelRatio(1);
    if (picture.width() > pixels || picture.height() > pixels)
        picture = picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!picture.isNull()) {
        QPainter p(&box);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap((pixels - picture.width()) / 2, (pixels - picture.height()) / 2, picture);
    }
    box.setDevicePixelRatio(devicePixelRatio);
    QIcon boxed;
    boxed.addPixmap(box);
    return boxed;
}
