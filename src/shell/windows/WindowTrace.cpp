#include "shell/windows/WindowTrace.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {
Q_LOGGING_CATEGORY(lcWindows, "wrenhollow.windows", QtInfoMsg)

QString describe(const QWidget *window)
{
    if (window->windowType() != Qt::Popup)
        return window->windowTitle();
    return qobject_cast<const QMenu *>(window) ? QStringLiteral("menu") : QStringLiteral("popover");
}
} // namespace

WindowTrace::WindowTrace(PanelSource panel, QObject *parent) : QObject(parent), m_panel(std::move(panel))
{
    if (enabled())
        qApp->installEventFilter(this);
}

WindowTrace::~WindowTrace()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowTrace::enabled()
{
    return lcWindows().isDebugEnabled();
}

bool WindowTrace::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Paint)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const Qt::WindowType kind = widget->windowType();
    if (!widget->isWindow() || (kind != Qt::Window && kind != Qt::Dialog && kind != Qt::Popup)
        || (m_panel && widget == m_panel()))
        return false;
    if (type == QEvent::Show) {
        m_awaitingPaint.insert(widget);
    } else if (type == QEvent::Hide) {
        m_awaitingPaint.remove(widget);
    } else if (m_awaitingPaint.remove(widget)) {
        // Said once this paint has been put on screen, which happens as the paint returns.
        QTimer::singleShot(0, this, [window = QPointer<QWidget>(widget)] {
            if (window && window->isVisible())
                qCDebug(lcWindows).noquote() << "shown" << describe(window);
        });
    }
    return false;
}
