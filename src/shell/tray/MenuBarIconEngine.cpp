#include "shell/tray/MenuBarIconEngine.h"

#include "platform/session/SystemAppearance.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {
constexpr double designSize = 22.0;
constexpr double ringDiameter = 18.48;
constexpr double ringWidth = 2.42;
constexpr double dotDiameter = 5.72;
constexpr double dotDistance = 9.24;

// Dot 0 at the bottom, then counter-clockwise: lower right, upper right, top, upper left,
// lower left.
const QColor dotColours[6] = {
    QColor::fromRgbF(1.0f, 0.28f, 0.2f),  QColor::fromRgbF(1.0f, 0.63f, 0.08f),
    QColor::fromRgbF(0.18f, 0.8f, 0.38f), QColor::fromRgbF(0.18f, 0.7f, 1.0f),
    QColor::fromRgbF(0.6f, 0.28f, 1.0f),  QColor::fromRgbF(1.0f, 0.8f, 0.14f),
};
}

void MenuBarIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    const double side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    const double unit = side / designSize;
    const QPointF centre = QRectF(rect).center();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The label colour of the desktop's appearance: dark text on a light desktop, light text
    // on a dark one.
    QColor ring = SystemAppearance::shared()->isDark() ? QColor(Qt::white) : QColor(Qt::black);
    ring.setAlphaF(0.82f);
    painter->setPen(QPen(ring, ringWidth * unit));
    painter->setBrush(Qt::NoBrush);
    const double ringRadius = ringDiameter / 2 * unit;
    painter->drawEllipse(centre, ringRadius, ringRadius);

    painter->setPen(Qt::NoPen);
    const double dotRadius = dotDiameter / 2 * unit;
    for (int i = 0; i < 6; ++i) {
        const double angle = i * M_PI / 3 - M_PI / 2;
        // Angles count with y growing upwards; the painter's y grows downwards.
        const QPointF dot(centre.x() + dotDistance * unit * std::cos(angle),
                          centre.y() - dotDistance * unit * std::sin(angle));
        painter->setBrush(dotColours[i]);
        painter->drawEllipse(dot, dotRadius, dotRadius);
    }
    painter->restore();
}

QPixmap MenuBarIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap MenuBarIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    const QSize pixels = (QSizeF(size) * scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), pixels), mode, state);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(scale);
    return result;
}

QList<QSize> MenuBarIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    // What tray hosts commonly ask for; any other size is drawn just as well on request.
    return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
}

QIconEngine *MenuBarIconEngine::clone() const
{
    return new MenuBarIconEngine;
}

QString MenuBarIconEngine::key() const
{
    return QStringLiteral("WrenhollowMenuBarIcon");
}

QIcon MenuBarIconEngine::icon()
{
    return QIcon(new MenuBarIconEngine);
}
