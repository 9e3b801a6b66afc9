#include "launcher/look/MenuSymbolIcon.h"

#include "launcher/look/RingSymbols.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Symbol names with a fitting freedesktop symbolic icon.
QString themeName(const QString &symbol)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("doc"), QStringLiteral("text-x-generic-symbolic")},
        {QStringLiteral("paintpalette"), QStringLiteral("applications-graphics-symbolic")},
        {QStringLiteral("trash"), QStringLiteral("user-trash-symbolic")},
    };
    // A symbol without an entry gives an empty string, which menuSymbolIcon takes as having no
    // theme icon.
    return names.value(symbol);
}

// The ring's drawn symbol standing for a menu symbol.
QString ringName(const QString &symbol)
{
    if (symbol == QLatin1String("circle.grid.2x2"))
        return QStringLiteral("circle.grid.2x2.fill");
    if (symbol == QLatin1String("arrow.up.forward.app"))
        return QStringLiteral("app");
    return symbol;
}

void drawStandIn(QPainter &p, const QString &symbol, const QRectF &box, const QColor &colour)
{
    // One unit is a 24th of the box's width; the shapes below are laid out from zero and then
    // moved to the box's corner or centre.
    const double u = box.width() / 24;
    p.setPen(QPen(colour, 1.7 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (symbol == QLatin1String("trash")) {
        p.drawLine(QPointF(4 * u, 6 * u) + box.topLeft(), QPointF(20 * u, 6 * u) + box.topLeft());
        p.drawRect(QRectF(9 * u, 3 * u, 6 * u, 3 * u).translated(box.topLeft()));
        p.drawRoundedRect(QRectF(6 * u, 6 * u, 12 * u, 15 * u).translated(box.topLeft()), 1.5 * u, 1.5 * u);
    } else if (symbol == QLatin1String("doc")) {
        QPainterPath page;
        page.moveTo(6 * u, 3 * u);
        page.lineTo(14 * u, 3 * u);
        page.lineTo(19 * u, 8 * u);
        page.lineTo(19 * u, 21 * u);
        page.lineTo(6 * u, 21 * u);
        page.closeSubpath();
        p.drawPath(page.translated(box.topLeft()));
    } else if (symbol == QLatin1String("paintpalette")) {
        p.drawEllipse(box.center(), 9 * u, 8 * u);
        p.setBrush(colour);
        for (const QPointF d : {QPointF(-4, -3), QPointF(0, -5), QPointF(4, -3)})
            p.drawEllipse(box.center() + d * u, 1 * u, 1 * u);
    } else {
        // This is also what a name unknown to every source ends up as.
        p.drawEllipse(box.center(), 8.5 * u, 8.5 * u); // "circle"
    }
}

// Draws at whatever size and pixel ratio the menu asks for.
class SymbolEngine : public QIconEngine
{
public:
    SymbolEngine(QString symbol, QColor colour) : m_symbol(std::move(symbol)), m_colour(colour) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor c = m_colour;
        // The colour's own alpha is scaled, not replaced: 0.8 becomes 0.32. Other modes use the
        // colour unchanged.
        if (mode == QIcon::Disabled)
            c.setAlphaF(c.alphaF() * 0.4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // One unit is left free on each side, so a 16 px rectangle gives a 14 px box.
        const QRectF box = QRectF(rect).adjusted(1, 1, -1, -1);
        if (RingSymbols::has(ringName(m_symbol)))
            RingSymbols::paint(*painter, ringName(m_symbol), box, c);
        else
            drawStandIn(*painter, m_symbol, box, c);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The size is taken in logical pixels: 16 at scale 1.5 makes a 24 pixel picture. Its ratio
        // lets the painter work in logical units, so paint gets the unscaled size.
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new SymbolEngine(m_symbol, m_colour); }

private:
    QString m_symbol;
    QColor m_colour;
};

} // namespace

QIcon menuSymbolIcon(const QString &symbol, const QColor &colour)
{
    // "circle.grid.2x2" is drawn by the ring and skips the theme, while "trash" tries the theme
    // first. A theme icon is returned without the colour being applied here.
    if (!RingSymbols::has(ringName(symbol))) {
        const QString name = themeName(symbol);
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    // The icon takes ownership of the engine.
    return QIcon(new SymbolEngine(symbol, colour));
}
