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
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_keptStroke = key->timestamp();
        return false;
    }
    // A popup that closes on the override (a combo box's list) leaves the rest of the same
    // stroke to come after it: that Escape was the popup's, so it neither dismisses nor goes
    // further.
    if (m_keptStroke == key->timestamp()) {
        if (type == QEvent::KeyPress)
            m_keptStroke.reset();
        event->accept();
        return true;
    }
    m_keptStroke.reset();
    if (type == QEvent::ShortcutOverride) {
        // Claiming the override keeps any Escape shortcut from firing; the press follows.
        event->accept();
        return true;
    }
    Q_EMIT escapePressed();
    return true;
}
