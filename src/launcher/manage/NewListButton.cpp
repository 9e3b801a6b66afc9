/*
 * Sizes and paints a button whose caption follows a plus mark on a rounded tile. The size hint and
 * the painting share the padding constants and the caption font, so a tile at its hinted size fits
 * its text. Pressing brightens the tile; disabling fades the plus and caption.
 */
#include "launcher/manage/NewListButton.h"

#include "launcher/look/LauncherFont.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/ManageSymbols.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int padX = 10;
constexpr int padY = 6;
constexpr int plusSide = 12;
constexpr int gap = 4;
QFont captionFont() { return launcherFont(12, QFont::Medium); }
} // namespace

NewListButton::NewListButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize NewListButton::sizeHint() const
{
    const QFontMetrics fm(captionFont());
    // A caption 60 wide gives 20 + 12 + 4 + 60 = 96; the taller of text and plus sets the height.
    return {2 * padX + plusSide + gap + fm.horizontalAdvance(text()), 2 * padY + std::max(fm.height(), plusSide)};
}

void NewListButton::changeEvent(QEvent *event)
{
    // The size does not depend on the enabled state, so a repaint is enough.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void NewListButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    // The inset is half the 0.8 pen width, which keeps the outline inside the widget.
    tile.addRoundedRect(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4), 7, 7);
    p.fillPath(tile, withAlpha(Qt::white, isDown() ? 0.18 : 0.1));
    p.strokePath(tile, QPen(withAlpha(Qt::white, 0.14), 0.8));

    const QColor fg = withAlpha(Qt::white, foregroundOpacity());
    ManageSymbols::paint(p, QStringLiteral("plus"), QRectF(padX, height() / 2.0 - plusSide / 2.0, plusSide, plusSide),
                         fg, 1.3);
    p.setFont(captionFont());
    p.setPen(fg);
    p.drawText(QRect(padX + plusSide + gap, 0, width() - padX - plusSide - gap, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
