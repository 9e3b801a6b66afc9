#pragma once

#include <QMenu>

class QAction;

// A menu that draws the entries marked destructive (markDestructive) in the system red, text
// and symbol, like the system's own menus do; a disabled one stays greyed as usual.
class DestructiveMenu : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;

    static void markDestructive(QAction *action);
    static bool isDestructive(const QAction *action);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
