/*
 * Lays out and paints a button whose height follows its wrapped text. Measuring and drawing both
 * go through textRect() with the same font and flags, so the lines break in the same places and
 * the tile is as tall as the text it shows. A changed text asks the layout to measure again.
 */
#include "launcher/manage/RingFullNotice.h"

#include "launcher/look/LauncherFont.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/ManageSymbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int padX = 8;
constexpr int padY = 6;
constexpr int gap = 6;
constexpr int markSide = 13;
const QColor orange(255, 149, 0);
QFont noticeFont() { return launcherFont(11, QFont::Medium); }
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
} // namespace

RingFullNotice::RingFullNotice(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The layout alone decides the width, whatever the hint says, and then asks for the height at
    // that width.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RingFullNotice::setNotice(const QString &text)
{
    if (text == this->text())
        return;
    setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

QRect RingFullNotice::textRect(int width) const
{
    const int left = padX + markSide + gap;
    // At a width of 252 the text starts at 27 and gets 217; the floor of 1 keeps the wrapping
    // width positive in a very narrow widget.
    const int available = std::max(1, width - left - padX);
    const QRect bounds = QFontMetrics(noticeFont()).boundingRect(QRect(0, 0, available, 100000), textFlags, text());
    return {left, padY, available, bounds.height()};
}

int RingFullNotice::heightForWidth(int width) const
{
    // Text lower than the mark still gives 13 + 12 = 25.
    return std::max(textRect(width).height(), markSide) + 2 * padY;
}

QSize RingFullNotice::sizeHint() const
{
    const int width = 252; // the panel's inner width; the layout asks heightForWidth anyway
    return {width, heightForWidth(width)};
}

QSize RingFullNotice::minimumSizeHint() const
{
    // The minimum width of 0 lets the notice shrink freely, while its height fits the current
    // width.
    return {0, heightForWidth(width() > 0 ? width() : 252)};
}

void RingFullNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 7, 7);
    p.fillPath(path, withAlpha(orange, isDown() ? 0.24 : 0.16));
    const QFont font = noticeFont();
    const QFontMetrics fm(font);
    // The mark sits on the first line of text.
    const double markTop = padY + (fm.height() - markSide) / 2.0;
    ManageSymbols::paint(p, QStringLiteral("exclamationmark.circle.fill"), QRectF(padX, markTop, markSide, markSide),
                         orange);
    p.setFont(font);
    p.setPen(withAlpha(Qt::white, 0.8));
    p.drawText(textRect(width()), textFlags, text());
}
