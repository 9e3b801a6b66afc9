/*
 * Gives a push button a rounded, filled look through a style object that belongs to that one
 * button. install creates the style on the first call and later only swaps its look. The style
 * then paints the button, reports its size and, as an event filter, raises the minimum height of a
 * wrapping label when the width changes. Measuring and drawing share labelFont and the look's
 * paddings, so a change to either must reach both sides or labels get cut.
 */
#include "launcher/look/RoundedButtonLook.h"

#include "launcher/look/LauncherFont.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>

namespace {

// The style measures and draws with this font, not with the font set on the button.
QFont labelFont()
{
    return launcherFont(RoundedButtonLook::labelPixels, QFont::Medium);
}

constexpr int textFlags(bool wraps)
{
    return Qt::AlignCenter | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
}

} // namespace

void RoundedButtonLook::install(QPushButton *button, const RoundedButtonLook &look)
{
    // A style from an earlier call is a direct child of the button, so a repeated install finds it
    // and does not stack a second style or event filter.
    auto *style = button->findChild<RoundedButtonProxyStyle *>(QString(), Qt::FindDirectChildrenOnly);
    const bool fresh = !style;
    if (fresh)
        style = new RoundedButtonProxyStyle(button);
    style->look = look;
    if (fresh) {
        button->setStyle(style);
        button->setFlat(true);
        // Comes after setStyle, since a style may switch hover on while it polishes the button.
        button->setAttribute(Qt::WA_Hover, false);
        // Full width offered; the label is cut or wrapped rather than keeping the button wide.
        QSizePolicy policy = button->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        button->setSizePolicy(policy);
        button->installEventFilter(style);
        // Narrow enough to cut or wrap the label, unless the caller already chose a width.
        if (button->minimumWidth() == 0)
            button->setMinimumWidth(int(std::ceil(2 * look.horizontalPadding))
                                    + QFontMetrics(labelFont()).horizontalAdvance(QStringLiteral("W…")));
    }
    // Needed on every call, because a new look can change the size as well as the colours.
    button->updateGeometry();
    button->update();
}

RoundedButtonProxyStyle::RoundedButtonProxyStyle(QPushButton *button)
    : m_button(button)
{
    // QWidget::setStyle does not take ownership, so the button as parent deletes the style. It is
    // also what lets install find it again.
    setParent(button);
}

void RoundedButtonProxyStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    // This one element covers the fill, edge, focus ring, icon and label, so nothing is left to
    // the base style for our button.
    if (element != CE_PushButton || !isOurs(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button)
        return;
    const bool pressed = option->state & State_Sunken;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The edge is centred on the shape's outline; inset by half its width so none is clipped.
    const QRectF shape = QRectF(option->rect).adjusted(look.edgeWidth / 2, look.edgeWidth / 2,
                                                       -look.edgeWidth / 2, -look.edgeWidth / 2);
    QPainterPath path;
    path.addRoundedRect(shape, look.cornerRadius, look.cornerRadius);
    painter->fillPath(path, pressed ? look.pressedFill : look.fill);
    painter->strokePath(path, QPen(look.edge, look.edgeWidth));
    // Keyboard users still see where the focus is (never shown after a click), in the label's
    // colour, which the caller already chose to stand out from the fill.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        QPainterPath ring;
        // Moving the ring in by 1 and cutting the radius by 1 keeps its corners parallel to the
        // outer ones.
        ring.addRoundedRect(shape.adjusted(1, 1, -1, -1), look.cornerRadius - 1, look.cornerRadius - 1);
        painter->strokePath(ring, QPen(look.label, 1.5));
    }

    const QFont font = labelFont();
    const QFontMetrics fm(font);
    // Each padding is cut to whole pixels here, while sizeFromContents rounds the pair up. A
    // padding of 12.5 takes 24 here but 25 there, so at its hinted width the label still has room.
    QRect content = option->rect.adjusted(int(look.horizontalPadding), int(look.verticalPadding),
                                          -int(look.horizontalPadding), -int(look.verticalPadding));
    QString text;
    if (!button->icon.isNull()) {
        const QSize iconSize = button->iconSize;
        const QString single = fm.elidedText(button->text, Qt::ElideRight,
                                             std::max(0, content.width() - iconSize.width() - int(look.iconGap)));
        // Rounded up: a label a fraction of a pixel wider than its integer advance would
        // otherwise be cut again when drawn.
        const int textWidth = button->text.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(font).horizontalAdvance(single)));
        // The gap counts only when there is text. With 100 px of content, a 16 px icon, a gap of 6
        // and 40 px of text, the group is 62 wide and starts 19 px in.
        const int total = iconSize.width() + (textWidth ? int(look.iconGap) + textWidth : 0);
        // A group wider than the content starts at its left edge instead of running out on both
        // sides.
        const int left = content.left() + std::max(0, (content.width() - total) / 2);
        // QRect::center rounds down for even heights, which the 1 makes up for: in a 30 px button
        // from 0 the centre is 14, so a 16 px icon starts at 7 and leaves 7 below.
        const QRect iconRect(left, content.center().y() - iconSize.height() / 2 + 1, iconSize.width(), iconSize.height());
        button->icon.paint(painter, iconRect, Qt::AlignCenter,
                           option->state & State_Enabled ? QIcon::Normal : QIcon::Disabled);
        // QRect::right is the last column inside the icon, hence the 1. With the width set to the
        // text's own, centring the label keeps it right beside the icon.
        content.setLeft(iconRect.right() + 1 + int(look.iconGap));
        content.setWidth(textWidth);
        if (!look.wraps)
            text = single;
    }
    painter->setFont(font);
    painter->setPen(look.label);
    // Still null without an icon or when the label wraps. A wrapping label goes whole to drawText,
    // which breaks it; otherwise it is cut with an ellipsis.
    if (text.isNull())
        text = look.wraps ? button->text : fm.elidedText(button->text, Qt::ElideRight, content.width());
    painter->drawText(content, textFlags(look.wraps), text);
    painter->restore();
}

// The size passed in is ignored for our button, and the result is measured from the label and
// icon. Text of 60, an icon of 16, a gap of 6 and a padding of 12 give a width of 106. The height
// is for one line even when the label wraps; fitHeight adds the rest.
QSize RoundedButtonProxyStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                                const QWidget *widget) const
{
    if (type != CT_PushButton || !isOurs(widget))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const QFontMetrics fm(labelFont());
    QSize label(button ? fm.horizontalAdvance(button->text) : 0, fm.height());
    if (button && !button->icon.isNull()) {
        label.rwidth() += button->iconSize.width() + (button->text.isEmpty() ? 0 : int(look.iconGap));
        label.setHeight(std::max(label.height(), button->iconSize.height()));
    }
    return QSize(label.width() + int(std::ceil(2 * look.horizontalPadding)),
                 label.height() + int(std::ceil(2 * look.verticalPadding)));
}

QRect RoundedButtonProxyStyle::subElementRect(SubElement element, const QStyleOption *option,
                                              const QWidget *widget) const
{
    // The whole button takes clicks, its inner space included.
    if (isOurs(widget) && (element == SE_PushButtonBevel || element == SE_PushButtonContents))
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

int RoundedButtonProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Zero shifts keep the label still while the button is pressed, and zero frame and default
    // margins keep the base class from adding space around our own padding.
    if (isOurs(widget)) {
        switch (metric) {
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
        case PM_DefaultFrameWidth:
        case PM_ButtonDefaultIndicator:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int RoundedButtonProxyStyle::heightForWidth(int width) const
{
    const QFontMetrics fm(labelFont());
    const int pad = int(std::ceil(2 * look.verticalPadding));
    if (!look.wraps)
        return fm.height() + pad;
    // At least 1, so a button narrower than its padding still gives a usable rectangle.
    const int textWidth = std::max(1, width - int(2 * look.horizontalPadding));
    // The rectangle is far taller than any label needs, so only the width limits the text. The
    // flags are those drawText gets, so both break lines alike.
    const int wrapped = fm.boundingRect(QRect(0, 0, textWidth, 100000), textFlags(true), m_button->text()).height();
    // The measured height is turned back into a line count, rounded because the last line may lack
    // its leading. With a font height of 16 and a spacing of 18, three lines measure 52, and 52 /
    // 18 = 2.9 gives 3.
    const int lines = std::max(1, int(std::lround(double(wrapped) / fm.lineSpacing())));
    return fm.height() + (lines - 1) * fm.lineSpacing() + pad;
}

void RoundedButtonProxyStyle::fitHeight()
{
    // A wrapping label needs more height when the button gets narrower than its text;
    // QPushButton has no height-for-width of its own, so the minimum height follows the width.
    if (!look.wraps)
        return;
    const int needed = heightForWidth(m_button->width());
    // Setting the minimum can resize the button and bring us back here through the event filter;
    // the comparison ends that round once the height fits.
    if (m_button->minimumHeight() != needed)
        m_button->setMinimumHeight(needed);
}

bool RoundedButtonProxyStyle::eventFilter(QObject *watched, QEvent *event)
{
    // On Resize the button already has its new width, and Polish covers the time before the first
    // resize. The event is passed on, so the button still handles it.
    if (watched == m_button && (event->type() == QEvent::Resize || event->type() == QEvent::Polish))
        fitHeight();
    return QProxyStyle::eventFilter(watched, event);
}
