#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The small line symbols of the settings window, drawn as vector paths in a square box:
// "circle.dashed", "arrow.up.right.square", "circle.lefthalf.filled", "globe",
// "exclamationmark.triangle.fill", "info.circle", "square.and.arrow.up", "square.and.arrow.down",
// "clock.arrow.2.circlepath", "checkmark.circle.fill", "arrow.uturn.backward".
class SettingsSymbols
{
public:
    static void paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour);
    // The symbol in a square pixmap of `side` device-independent pixels.
    static QPixmap pixmap(const QString &name, int side, const QColor &colour, qreal devicePixelRatio);
    static bool has(const QString &name);
};
