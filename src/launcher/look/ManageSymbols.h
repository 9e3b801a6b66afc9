#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The line symbols of the manage panel, drawn as vector paths into a square box: "xmark",
// "plus", "plus.square", "folder.badge.plus", "doc.badge.plus", "link.badge.plus",
// "circle.grid.2x2", "exclamationmark.circle.fill", "trash". `weight` thickens the strokes
// (1 regular, about 1.3 semibold, 1.6 bold).
class ManageSymbols
{
public:
    static void paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour,
                      double weight = 1.0);
    static bool has(const QString &name);
};
