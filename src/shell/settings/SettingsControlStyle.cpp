/*
 * A proxy style that paints the checkbox indicator itself and leaves other primitives to its base
 * style. pixelMetric() makes the indicator 14 by 14, and drawPrimitive() then fills whatever
 * rectangle the option carries.
 */
#include "shell/settings/SettingsControlStyle.h"

#include "shell/settings/SettingsLook.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

// QProxyStyle takes ownership of its base style, so a second instance is created by name instead
// of wrapping the application's own object.
SettingsControlStyle::SettingsControlStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

SettingsControlStyle *SettingsControlStyle::shared()
{
    // QWidget::setStyle() takes no ownership, so the application object owns the style. The
    // QPointer turns null when it is deleted, and a later call makes a new one.
    static QPointer<SettingsControlStyle> style;
    if (!style) {
        style = new SettingsControlStyle;
        style->setParent(qApp);
    }
    return style;
}

int SettingsControlStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
        return 14;
    if (metric == PM_CheckBoxLabelSpacing)
        return 6;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void SettingsControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool on = option->state & State_On;
    const bool enabled = option->state & State_Enabled;
    const bool pressed = option->state & State_Sunken;
    // The outline pen is 1 wide and centred on its path. Inset by half, a 14-pixel box runs from
    // 0.5 to 13.5 and its stroke covers exactly 0 to 14.
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(enabled ? 1.0 : 0.45);
    if (on) {
        QColor fill = SettingsLook::accent();
        if (pressed)
            fill = fill.darker(120);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(box, 3.5, 3.5);
        QPainterPath check;
        // The check's points are fractions of the box, so it scales with the indicator.
        const double w = box.width(), h = box.height();
        check.moveTo(box.left() + 0.24 * w, box.top() + 0.52 * h);
        check.lineTo(box.left() + 0.43 * w, box.top() + 0.70 * h);
        check.lineTo(box.left() + 0.76 * w, box.top() + 0.30 * h);
        painter->setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(check);
    } else {
        painter->setPen(QPen(SettingsLook::white(0.35), 1.0));
        painter->setBrush(SettingsLook::white(pressed ? 0.22 : 0.1));
        painter->drawRoundedRect(box, 3.5, 3.5);
    }
    painter->restore();
}
