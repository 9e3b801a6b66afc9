#include "shell/StatusItem.h"

#include "l10n/L10n.h"
#include "shell/MenuBarIconEngine.h"

#include <QCursor>
#include <QKeySequence>
#include <QMenu>

StatusItem::StatusItem(QObject *parent) : QObject(parent)
{
    m_tray = new QSystemTrayIcon(MenuBarIconEngine::icon(), this);
    m_tray->setToolTip(QStringLiteral("Wrenhollow"));
    // No menu is attached: the host then reports a right click to us, and the menu is built
    // at that moment, so its texts are always in the current language.
    connect(m_tray, &QSystemTrayIcon::activated, this, &StatusItem::activated);
    m_tray->show();
}

StatusItem::~StatusItem()
{
    delete m_menu;
    m_tray->hide();
}

void StatusItem::activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        Q_EMIT toggleRequested();
        break;
    case QSystemTrayIcon::Context:
        showContextMenu();
        break;
    default:
        // A double click also arrives as its first click; the middle button does nothing.
        break;
    }
}

QMenu *StatusItem::buildContextMenu()
{
    auto *menu = new QMenu;
    menu->addAction(L::aboutWrenhollow(), this, &StatusItem::aboutRequested);
    menu->addAction(L::checkForUpdates(), this, &StatusItem::checkForUpdatesRequested);
    menu->addAction(L::sendFeedback(), this, &StatusItem::feedbackRequested);
    menu->addSeparator();
    menu->addAction(L::settings(), this, &StatusItem::settingsRequested);
    menu->addSeparator();
    QAction *quit = menu->addAction(L::quit(), this, &StatusItem::quitRequested);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    return menu;
}

void StatusItem::showContextMenu()
{
    delete m_menu;
    m_menu = buildContextMenu();
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->popup(QCursor::pos());
}
