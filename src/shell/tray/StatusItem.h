#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

// The tray item (a StatusNotifierItem where the desktop hosts those, an XEmbed icon
// otherwise) with its drawn icon. A left click asks for the launcher; a right click opens the
// context menu: About, Check for Updates, Send Feedback | Settings | Quit.
//
// Tray hosts show an item's menu themselves (over D-Bus) and many never hand a right click
// to the program, so the menu is attached to the item. Its texts are read from the catalog
// afresh each time it opens and whenever the language changes, so it always speaks the
// current language.
class StatusItem : public QObject
{
    Q_OBJECT
public:
    explicit StatusItem(QObject *parent = nullptr);
    ~StatusItem() override;

    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *contextMenu() const { return m_menu; }

Q_SIGNALS:
    void toggleRequested();
    void aboutRequested();
    void checkForUpdatesRequested();
    void feedbackRequested();
    void settingsRequested();
    void quitRequested();

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void retranslate();

    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_about = nullptr;
    QAction *m_updates = nullptr;
    QAction *m_feedback = nullptr;
    QAction *m_settings = nullptr;
    QAction *m_quit = nullptr;
};
