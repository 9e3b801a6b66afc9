#include "shell/tray/TrayMenuKeeper.h"

#include "platform/x11/X11Windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>

#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcTray, "wrenhollow.tray", QtInfoMsg)
}

TrayMenuKeeper::TrayMenuKeeper(QMenu *menu) : QObject(menu), m_menu(menu)
{
    // Show and Hide come only when Qt shows the menu itself (an XEmbed icon); a host that
    // draws the menu from D-Bus never shows this widget.
    menu->installEventFilter(this);
}

bool TrayMenuKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_menu)
        return false;
    if (event->type() == QEvent::Show) {
        m_shownWhileActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    } else if (event->type() == QEvent::Hide) {
        const bool lateLoss = std::exchange(m_shownWhileActive, false)
            && QGuiApplication::applicationState() != Qt::ApplicationActive && X11Windows::available();
        if (lateLoss) {
            qCDebug(lcTray) << "menu opened again after a late loss of the keyboard";
            const QPoint at = m_menu->pos();
            // On the menu: gone with it.
            QTimer::singleShot(0, m_menu, [menu = m_menu, at] {
                if (!menu->isVisible())
                    menu->popup(at);
            });
        }
    }
    return false;
}
