#pragma once

#include <QMenu>

class QAction;

// A menu that draws the entries marked destructive (markDestructive) in the system red, text
// and symbol, like the system's own menus do; a disabled one stays greyed as usual. On the
// highlight the red stays only where it reads (4.5:1 against it); elsewhere the entry takes the
// highlighted-text colour, its symbol too.
class DestructiveMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

    // `symbol` names the entry's menu symbol (MenuSymbolIcon.h), drawn again for the highlight.
    static void markDestructive(QAction *action, const QString &symbol = {});
    static bool isDestructive(const QAction *action);
    // The colour of a destructive entry's text on this highlight.
    static QColor onHighlight(const QPalette &palette);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
