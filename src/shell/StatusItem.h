#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <QMenu>

// The tray item (a StatusNotifierItem where the desktop hosts those, an XEmbed icon
// otherwise) with its drawn icon. A left click asks for the launcher; a right click builds the
// context menu afresh, in the current language, and pops it up.
class StatusItem : public QObject
{
    Q_OBJECT
public:
    explicit StatusItem(QObject *parent = nullptr);
    ~StatusItem() override;

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    // About, Check for Updates, Send Feedback | Settings | Quit. The caller owns the menu.
    QMenu *buildContextMenu();
    // The menu popped up by the last right click while it is open.
    QMenu *openMenu() const { return m_menu; }

Q_SIGNALS:
    void toggleRequested();
    void aboutRequested();
    void checkForUpdatesRequested();
    void feedbackRequested();
    void settingsRequested();
    void quitRequested();

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void showContextMenu();

    QSystemTrayIcon *m_tray = nullptr;
    QPointer<QMenu> m_menu;
};
