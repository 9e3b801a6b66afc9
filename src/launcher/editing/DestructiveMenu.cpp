/*
 * Marks menu actions as destructive through dynamic properties and recolours them when the menu
 * prepares an entry's style option. The mark lives on the action, so initStyleOption needs no list
 * of its own, and onHighlight supplies the colour for the selected state.
 */
#include "launcher/editing/DestructiveMenu.h"

#include "launcher/look/ContrastRatio.h"
#include "launcher/look/MenuSymbolIcon.h"
#include "launcher/look/SystemRed.h"

#include <QAction>
#include <QStyleOptionMenuItem>

namespace {
const char *const kDestructive = "wrenhollowDestructive";
const char *const kSymbol = "wrenhollowDestructiveSymbol";
// What text needs against its background to be read.
constexpr double kReadableContrast = 4.5;
} // namespace

void DestructiveMenu::markDestructive(QAction *action, const QString &symbol)
{
    action->setProperty(kDestructive, true);
    action->setProperty(kSymbol, symbol);
}

QColor DestructiveMenu::onHighlight(const QPalette &palette)
{
    const QColor red = systemRed();
    return contrastRatio(red, palette.color(QPalette::Active, QPalette::Highlight)) >= kReadableContrast
               ? red
               : palette.color(QPalette::Active, QPalette::HighlightedText);
}

bool DestructiveMenu::isDestructive(const QAction *action)
{
    return action && action->property(kDestructive).toBool();
}

void DestructiveMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    // The base class fills the option first; the changes below would otherwise be overwritten.
    QMenu::initStyleOption(option, action);
    if (!isDestructive(action) || !action->isEnabled())
        return;
    // Read before the loop replaces palette roles, so the contrast is judged on the colours the
    // option came with.
    const QColor highlighted = onHighlight(option->palette);
    // Styles draw a menu entry's text with one of these roles, plain or highlighted.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            option->palette.setColor(group, role, systemRed());
        option->palette.setColor(group, QPalette::HighlightedText, highlighted);
    }
    const QString symbol = action->property(kSymbol).toString();
    // The icon is redrawn just for a selected entry whose text gives up the red; in other cases
    // the action's own icon stays.
    if ((option->state & QStyle::State_Selected) && !symbol.isEmpty() && highlighted != systemRed())
        option->icon = menuSymbolIcon(symbol, highlighted);
}
