#pragma once

#include <QObject>

class QMenu;

// Keeps the tray menu open through a loss of the keyboard that Qt reports late. On X11 Qt
// learns that the keyboard went to another program some 400 ms after it happened, and then
// closes every open popup. A right click on the icon within that time (the user has just
// clicked another window) opened the menu only for it to close at once, often before it was
// drawn. A menu that opened while the program still counted as active, and closes because it
// stopped being so, opens again where it was: by then the loss is settled. While it is open
// the menu holds the keyboard and the pointer, so no real switch to another program can
// happen under it.
class TrayMenuKeeper : public QObject
{
    Q_OBJECT
public:
    explicit TrayMenuKeeper(QMenu *menu);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *m_menu;
    bool m_shownWhileActive = false;
};
