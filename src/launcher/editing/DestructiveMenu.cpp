#include "launcher/editing/DestructiveMenu.h"

#include "launcher/look/SystemRed.h"

#include <QAction>
#include <QStyleOptionMenuItem>

namespace {
const char *const kDestructive = "wrenhollowDestructive";
}

void DestructiveMenu::markDestructive(QAction *action)
{
    action->setProperty(kDestructive, true);
}

bool DestructiveMenu::isDestructive(const QAction *action)
{
    return action && action->property(kDestructive).toBool();
}

void DestructiveMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    if (!isDestructive(action) || !action->isEnabled())
        return;
    // Styles draw a menu entry's text with one of these roles, plain or highlighted.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                     QPalette::HighlightedText})
        option->palette.setColor(QPalette::Active, role, systemRed());
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                     QPalette::HighlightedText})
        option->palette.setColor(QPalette::Inactive, role, systemRed());
}
