/*
 * Restacks the panel under another window, at once or when that window is first exposed.
 * placeBelowWhenShown picks the path: without X11, or with the window already exposed, it tries
 * placeBelow directly and queues the callback; otherwise an ExposeWatcher filters the window's
 * events, restacks on exposure, runs the callback and deletes itself.
 */
#include "shell/panel/PanelStacking.h"

#include "platform/x11/X11Windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Waits for the first exposure of a window, when the window manager has framed and mapped it.
class ExposeWatcher : public QObject
{
public:
    // The QWindow is the parent, so a window destroyed before its first exposure takes the watcher
    // and its callback with it.
    ExposeWatcher(QWidget *panel, QWidget *window, std::function<void()> then)
        : QObject(window->windowHandle()), m_panel(panel), m_window(window), m_then(std::move(then))
    {
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window && m_window->windowHandle()
            && m_window->windowHandle()->isExposed()) {
            if (m_panel && m_panel->isVisible())
                PanelStacking::placeBelow(m_panel, m_window);
            // The callback is emptied before it runs: deleteLater leaves the filter installed
            // until the event loop turns, and another expose event must not run it twice.
            if (m_then)
                std::exchange(m_then, {})();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_window;
    std::function<void()> m_then;
};
} // namespace

bool PanelStacking::placeBelow(QWidget *panel, QWidget *window)
{
    if (!X11Windows::available() || !panel || !window || !panel->isVisible() || !window->isVisible())
        return false;
    return X11Windows::placeBelowFrameOf(quint32(panel->winId()), quint32(window->winId()));
}

void PanelStacking::raise(QWidget *panel)
{
    if (panel && panel->isVisible())
        panel->raise();
}

void PanelStacking::placeBelowWhenShown(QWidget *panel, QWidget *window, std::function<void()> then)
{
    if (!panel || !window)
        return;
    if (!X11Windows::available() || (window->windowHandle() && window->windowHandle()->isExposed())) {
        placeBelow(panel, window);
        if (then)
            QTimer::singleShot(0, window, std::move(then));
        return;
    }
    // Asking for the id creates the native window, without which there is no windowHandle to
    // filter.
    window->winId();
    if (window->windowHandle())
        new ExposeWatcher(panel, window, std::move(then));
}
