/*
 * Paints a fixed-size, clickable card showing a language's flag above its own name. The selected
 * state is fixed at construction and picks the card's tint, outline and bold name. Painting and
 * hit testing share one rounded shape, so the clickable area follows the visible card.
 */
#include "l10n/ui/LanguageTile.h"

#include "l10n/ui/EmojiFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kWidth = 96;
constexpr int kHeight = 58;
constexpr qreal kRadius = 10;
constexpr int kFlagSize = 26;
constexpr int kNameSize = 11;
constexpr int kSpacing = 3;

QPainterPath cardShape(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}
} // namespace

LanguageTile::LanguageTile(AppLanguage language, bool selected, QWidget *parent)
    : QAbstractButton(parent), m_language(language), m_selected(selected)
{
    // The name is plain text: it is painted as it is, never parsed for mnemonics.
    setText(language.nativeName());
    setAccessibleName(language.nativeName());
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize LanguageTile::sizeHint() const { return {kWidth, kHeight}; }

// Uses the rounded shape of the full widget, so a click in the cut-off corners does not press the
// button.
bool LanguageTile::hitButton(const QPoint &pos) const
{
    return cardShape(QRectF(rect())).contains(pos);
}

void LanguageTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QColor accent = palette().color(QPalette::Highlight);
    QColor fill = m_selected ? accent : palette().color(QPalette::WindowText);
    fill.setAlphaF(m_selected ? 0.25 : 0.06);
    // The inset is half of the 1.5 outline pen, which is centred on the path; the stroke therefore
    // ends at the widget's edge instead of being clipped.
    const QRectF card = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.fillPath(cardShape(card), fill);
    if (m_selected) {
        painter.setPen(QPen(accent, 1.5));
        painter.drawPath(cardShape(card));
    }
    if (hasFocus()) {
        QColor ring = accent;
        ring.setAlphaF(0.6);
        painter.setPen(QPen(ring, 1, Qt::DotLine));
        painter.drawPath(cardShape(card.adjusted(2, 2, -2, -2)));
    }

    QFont flagFont = emojiFont(font());
    flagFont.setPixelSize(kFlagSize);
    QFont nameFont = font();
    nameFont.setPixelSize(kNameSize);
    // Bold has to be set before the metrics are taken, so that the measured height belongs to the
    // font drawn.
    nameFont.setBold(m_selected);

    const QFontMetricsF flagMetrics(flagFont);
    const QFontMetricsF nameMetrics(nameFont);
    // Flag and name are centred as one block: with line heights of 30 and 14 the block is 30 + 3 +
    // 14 = 47 high, and top is (58 - 47) / 2 = 5.5.
    const qreal contentHeight = flagMetrics.height() + kSpacing + nameMetrics.height();
    const qreal top = (height() - contentHeight) / 2;

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(flagFont);
    painter.drawText(QRectF(0, top, width(), flagMetrics.height()), Qt::AlignCenter, m_language.flag());
    painter.setFont(nameFont);
    painter.drawText(QRectF(0, top + flagMetrics.height() + kSpacing, width(), nameMetrics.height()),
                     Qt::AlignCenter, m_language.nativeName());
}
