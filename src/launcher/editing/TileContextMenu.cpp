/*
 * Turns an item and a set of callbacks into a popup menu, which the caller shows. The entries
 * depend on the item's kind flags and on whether there are move destinations. A local helper makes
 * each action, ties it to its callback and picks its icon colour, so entries of the main menu and
 * the submenu behave alike. The callbacks are copied into the connections, so the menu keeps
 * working after the caller's struct is gone.
 */
#include "launcher/editing/TileContextMenu.h"

#include "l10n/L10n.h"
#include "launcher/editing/DestructiveMenu.h"
#include "launcher/look/ElidedName.h"
#include "launcher/look/MenuSymbolIcon.h"
#include "launcher/look/SystemRed.h"

#include <QFontMetricsF>
#include <QMenu>
#include <algorithm>

QString TileContextMenu::openSymbol(const AppItem &item)
{
    // The order of the tests decides for items with several flags: one with both isSubList and
    // isFolder set gets the grid, not the folder. The document symbol is left for items that match
    // nothing.
    if (item.isSubList)
        return QStringLiteral("circle.grid.2x2");
    if (item.isURL)
        return QStringLiteral("globe");
    if (item.isFolder)
        return QStringLiteral("folder");
    if (item.isApplication())
        return QStringLiteral("arrow.up.forward.app");
    return QStringLiteral("doc");
}

bool TileContextMenu::canRemove(const AppItem &item)
{
    // A group whose subItems is null counts as empty and stays removable, as does any item that is
    // not a group.
    return !(item.isSubList && item.subItems && !item.subItems->isEmpty());
}

QMenu *TileContextMenu::build(const AppItem &item, const TileMenuCallbacks &cb, QWidget *parent)
{
    auto *menu = new DestructiveMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("tileMenu"));
    const QColor ink = menu->palette().color(QPalette::WindowText);

    // Names are plain text: an "&" in a list name must not become a mnemonic.
    auto plain = [](QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); };
    // Captures by reference, so it may be called only while build() runs; the connected slot holds
    // its own copy of run. Without a valid colour the icon takes the menu's text colour.
    auto entry = [&](QMenu *into, const QString &name, const QString &text, const QString &symbol,
                     const std::function<void()> &run, const QColor &colour = QColor()) {
        QAction *a = into->addAction(menuSymbolIcon(symbol, colour.isValid() ? colour : ink), plain(text));
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, menu, [run] {
            if (run)
                run();
        });
        return a;
    };

    entry(menu, QStringLiteral("open"), L::open(), openSymbol(item), cb.action);
    if (item.isSubList) {
        entry(menu, QStringLiteral("rename"), L::renameEllipsis(), QStringLiteral("pencil"), cb.showRename);
        entry(menu, QStringLiteral("groupColor"), L::groupColor(), QStringLiteral("paintpalette"), cb.showColorPopover);
    }
    if (!cb.moveDestinations.isEmpty()) {
        QMenu *moveMenu = menu->addMenu(plain(L::moveTo()));
        moveMenu->menuAction()->setObjectName(QStringLiteral("moveTo"));
        // With groups only, the submenu begins with the divider.
        moveMenu->setSeparatorsCollapsible(false);
        // A destination is named on one line of at most about forty characters, cut in the
        // middle so the group after "›" still shows.
        const QFontMetricsF metrics(moveMenu->font());
        const double labelWidth = 40 * metrics.averageCharWidth();
        auto move = [&](const MoveDestination &d) {
            // Copied because cb is only a reference, and the choice may come after build() has
            // returned.
            const auto onMoveTo = cb.onMoveTo;
            entry(moveMenu, d.id.toString(QUuid::WithoutBraces), ElidedName::oneLine(d.label, metrics, labelWidth, Qt::ElideMiddle),
                  QLatin1String(d.isGroup ? "circle.grid.2x2" : "circle"), [onMoveTo, d] {
                      if (onMoveTo)
                          onMoveTo(d);
                  });
        };
        // Two passes keep the given order within each kind: list A, group G, list B becomes A, B,
        // divider, G.
        for (const MoveDestination &d : cb.moveDestinations)
            if (!d.isGroup)
                move(d);
        const bool anyGroup = std::any_of(cb.moveDestinations.cbegin(), cb.moveDestinations.cend(),
                                          [](const MoveDestination &d) { return d.isGroup; });
        if (anyGroup) {
            moveMenu->addSeparator();
            for (const MoveDestination &d : cb.moveDestinations)
                if (d.isGroup)
                    move(d);
        }
    }
    if (item.isFolder && !item.isSubList && !item.isURL) {
        menu->addSeparator();
        entry(menu, QStringLiteral("folderColor"), L::folderColor(), QStringLiteral("paintpalette"), cb.showColorPopover);
    }
    menu->addSeparator();
    const bool removable = canRemove(item);
    // An invalid colour makes the helper fall back to the ink, so a disabled Remove is not drawn
    // in red.
    QAction *remove = entry(menu, QStringLiteral("remove"), L::removeFromLauncher(), QStringLiteral("trash"), cb.onRemove,
                            removable ? systemRed() : QColor());
    remove->setEnabled(removable);
    DestructiveMenu::markDestructive(remove, QStringLiteral("trash"));
    return menu;
}
