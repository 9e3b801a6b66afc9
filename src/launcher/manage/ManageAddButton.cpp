/*
 * Paints a clickable tile with a symbol above one caption line, and tells the row how much height
 * that needs. The caption is kept as the base class's text, so painting, measuring and setCaption
 * all read the same string. The size hint and the painting use the same spacing constants and
 * caption font, so change them together or the caption no longer fits.
 */
#include "launcher/manage/ManageAddButton.h"

#include "launcher/look/LauncherFont.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/ManageSymbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double symbolSide = 17; // the symbol's box at a 15-pixel font
constexpr double gap = 3;
constexpr double padding = 7;
QFont captionFont() { return launcherFont(9, QFont::Medium); }
} // namespace

ManageAddButton::ManageAddButton(const QString &symbol, const QString &caption, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
{
    setText(caption);
    setToolTip(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Equal shares of the row, whatever the captions' lengths.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ManageAddButton::setCaption(const QString &caption)
{
    // The panel sets the caption on each refresh; an unchanged one ends here, without a repaint or
    // a new layout pass.
    if (caption == text())
        return;
    setText(caption);
    updateGeometry();
}

QSize ManageAddButton::sizeHint() const
{
    const QFontMetrics fm(captionFont());
    // The fixed parts add up to 2 * 7 + 17 + 3 = 34 px, and the caption font's line height comes
    // on top.
    return {fm.horizontalAdvance(text()) + 8, int(std::ceil(2 * padding + symbolSide + gap + fm.height()))};
}

QSize ManageAddButton::minimumSizeHint() const
{
    // Width 0 lets a narrow row squeeze the button; the caption is then elided, while the height
    // stays whole.
    return {0, sizeHint().height()};
}

void ManageAddButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    QPainterPath path;
    path.addRoundedRect(shape, 8, 8);
    p.fillPath(path, withAlpha(Qt::white, isDown() ? 0.18 : 0.1));
    p.strokePath(path, QPen(withAlpha(Qt::white, 0.14), 0.8));

    const QColor fg = withAlpha(Qt::white, foregroundOpacity());
    // Centred across the width: on a 60 px wide button the box starts at 30 - 8.5 = 21.5.
    const QRectF symbolBox(width() / 2.0 - symbolSide / 2, padding, symbolSide, symbolSide);
    ManageSymbols::paint(p, m_symbol, symbolBox, fg, 1.3);

    const QFont font = captionFont();
    const QFontMetrics fm(font);
    p.setFont(font);
    p.setPen(fg);
    const QRectF captionBox(2, symbolBox.bottom() + gap, width() - 4, fm.height());
    p.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
               fm.elidedText(text(), Qt::ElideRight, int(captionBox.width())));
}
