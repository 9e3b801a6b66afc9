#include "shell/tray/StatusItem.h"

#include "l10n/L10n.h"
#include "platform/session/SystemAppearance.h"
#include "shell/tray/MenuBarIconEngine.h"
#include "shell/tray/TrayMenuKeeper.h"

#include <QKeySequence>

StatusItem::StatusItem(QObject *parent) : QObject(parent)
{
    m_menu = new QMenu;
    m_about = m_menu->addAction(QString(), this, &StatusItem::aboutRequested);
    m_updates = m_menu->addAction(QString(), this, &StatusItem::checkForUpdatesRequested);
    m_feedback = m_menu->addAction(QString(), this, &StatusItem::feedbackRequested);
    m_menu->addSeparator();
    m_settings = m_menu->addAction(QString(), this, &StatusItem::settingsRequested);
    m_menu->addSeparator();
    m_quit = m_menu->addAction(QString(), this, &StatusItem::quitRequested);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    retranslate();
    connect(m_menu, &QMenu::aboutToShow, this, &StatusItem::retranslate);
    new TrayMenuKeeper(m_menu);
    connect(L::notifier(), &LanguageNotifier::languageChanged, this, &StatusItem::retranslate);

    m_tray = new QSystemTrayIcon(MenuBarIconEngine::icon(), this);
    m_tray->setToolTip(QStringLiteral("Wrenhollow"));
    m_tray->setContextMenu(m_menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, &StatusItem::activated);
    // The host keeps the pictures it was given: hand it new ones when the appearance changes.
    connect(SystemAppearance::shared(), &SystemAppearance::changed, this,
            [this] { m_tray->setIcon(MenuBarIconEngine::icon()); });
    m_tray->show();
}

StatusItem::~StatusItem()
{
    m_tray->hide();
    m_tray->setContextMenu(nullptr);
    delete m_menu;
}

void StatusItem::retranslate()
{
    m_about->setText(L::aboutWrenhollow());
    m_updates->setText(L::checkForUpdates());
    m_feedback->setText(L::sendFeedback());
    m_settings->setText(L::settings());
    m_quit->setText(L::quit());
}

void StatusItem::activated(QSystemTrayIcon::ActivationReason reason)
{
    // Every left click toggles. Qt reports the second of two quick clicks on an XEmbed icon
    // only as a double click (its first came as a click of its own), so that is a click too:
    // a quick click that reopens what the click before closed is not lost. The right click's
    // menu is shown by the host (or by Qt for an XEmbed icon); the middle button does nothing.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        Q_EMIT toggleRequested();
}
