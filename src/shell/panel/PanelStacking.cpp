#include "shell/panel/PanelStacking.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The child of the root window that holds `window`: the window manager's frame around it, or
// the window itself when nothing reparented it.
xcb_window_t topLevelFrame(xcb_connection_t *c, xcb_window_t window)
{
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t root = tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

// Waits for the first exposure of a window, when the window manager has framed and mapped it.
class ExposeWatcher : public QObject
{
public:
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
    xcb_connection_t *c = x11Connection();
    if (!c || !panel || !window || !panel->isVisible() || !window->isVisible())
        return false;
    const xcb_window_t frame = topLevelFrame(c, xcb_window_t(window->winId()));
    if (frame == XCB_WINDOW_NONE)
        return false;
    const uint32_t values[] = {frame, XCB_STACK_MODE_BELOW};
    xcb_void_cookie_t cookie = xcb_configure_window_checked(
        c, xcb_window_t(panel->winId()), XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_generic_error_t *error = xcb_request_check(c, cookie);
    const bool ok = !error;
    free(error);
    return ok;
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
    if (!x11Connection() || (window->windowHandle() && window->windowHandle()->isExposed())) {
        placeBelow(panel, window);
        if (then)
            QTimer::singleShot(0, window, std::move(then));
        return;
    }
    window->winId();
    if (window->windowHandle())
        new ExposeWatcher(panel, window, std::move(then));
}
