#include "shell/input/LocalEscapeMonitor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

LocalEscapeMonitor::LocalEscapeMonitor(QObject *parent) : QObject(parent) {}

LocalEscapeMonitor::~LocalEscapeMonitor()
{
    remove();
}

void LocalEscapeMonitor::install()
{
    if (m_installed || !qApp)
        return;
    qApp->installEventFilter(this);
    m_installed = true;
}

void LocalEscapeMonitor::remove()
{
    if (!m_installed)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_installed = false;
}

bool LocalEscapeMonitor::eventFilter(QObject *, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claiming the override keeps any Escape shortcut from firing; the press follows.
        event->accept();
        return true;
    }
    Q_EMIT escapePressed();
    return true;
}
