/*
 * Supplies the popover cards' colours for a light or dark desktop and keeps a widget's palette in
 * step with it. The edge colour has no palette role here, so painting code fetches it through
 * current().
 */
#include "launcher/editing/PopoverCard.h"

#include "platform/session/SystemAppearance.h"

#include <QPalette>
#include <QWidget>

PopoverCard PopoverCard::forAppearance(bool dark)
{
    if (dark)
        return {QColor(38, 42, 54, 250), QColor(255, 255, 255), QColor(255, 255, 255, 40), QColor(255, 255, 255, 30)};
    return {QColor(246, 246, 248, 250), QColor(28, 28, 30), QColor(0, 0, 0, 30), QColor(0, 0, 0, 38)};
}

PopoverCard PopoverCard::current()
{
    return forAppearance(SystemAppearance::shared()->isDark());
}

void PopoverCard::follow(QWidget *card)
{
    auto apply = [card] {
        const PopoverCard colours = current();
        QPalette pal = card->palette();
        pal.setColor(QPalette::Window, colours.background);
        pal.setColor(QPalette::WindowText, colours.ink);
        pal.setColor(QPalette::Text, colours.ink);
        pal.setColor(QPalette::ButtonText, colours.ink);
        pal.setColor(QPalette::Mid, colours.divider);
        card->setPalette(pal);
        card->update();
    };
    apply();
    // The card is the connection's context object, so the connection ends with it and the lambda
    // never runs on a deleted widget.
    QObject::connect(SystemAppearance::shared(), &SystemAppearance::changed, card, apply);
}
