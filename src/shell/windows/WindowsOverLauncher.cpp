#include "shell/windows/WindowsOverLauncher.h"

#include "shell/panel/PanelStacking.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace {
// Menus, popovers and tooltips are popups that bypass the window manager themselves.
bool isOrdinaryWindow(const QObject *object)
{
    if (!object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}
} // namespace

WindowsOverLauncher::WindowsOverLauncher(PanelSource panel, QObject *parent)
    : QObject(parent), m_panel(std::move(panel))
{
    qApp->installEventFilter(this);
}

WindowsOverLauncher::~WindowsOverLauncher()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QWidget *WindowsOverLauncher::visiblePanel() const
{
    QWidget *panel = m_panel ? m_panel() : nullptr;
    return panel && panel->isVisible() ? panel : nullptr;
}

bool WindowsOverLauncher::blocksPanel(const QWidget *window, const QWidget *panel)
{
    if (!window || !panel)
        return false;
    switch (window->windowModality()) {
    case Qt::ApplicationModal:
        return true;
    case Qt::WindowModal:
        // Modal over the windows it was opened from, up its chain of parents.
        for (const QWidget *w = window->parentWidget(); w; w = w->window()->parentWidget())
            if (w->window() == panel)
                return true;
        return false;
    default:
        return false;
    }
}

bool WindowsOverLauncher::panelLowered() const
{
    for (const QPointer<QWidget> &window : m_windows)
        if (window && window->isVisible())
            return true;
    return false;
}

bool WindowsOverLauncher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        // Shown for the first time, or brought forward again while it was already open.
        if (isOrdinaryWindow(watched))
            windowShown(static_cast<QWidget *>(watched));
        break;
    case QEvent::Close:
        if (isOrdinaryWindow(watched))
            windowClosing(static_cast<QWidget *>(watched));
        break;
    case QEvent::Hide:
        if (isOrdinaryWindow(watched))
            windowGone(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowsOverLauncher::windowShown(QWidget *window)
{
    QWidget *panel = visiblePanel();
    if (!panel || m_hiding || window == panel || m_windows.contains(window))
        return;
    m_windows.append(window);
    connect(window, &QObject::destroyed, this, [this] { windowGone(nullptr); });
    PanelStacking::placeBelowWhenShown(panel, window, [window = QPointer<QWidget>(window)] {
        if (window) {
            window->raise();
            window->activateWindow();
        }
    });
}

void WindowsOverLauncher::windowClosing(QWidget *window)
{
    // The keyboard goes back to the launcher while the closing window is still mapped. Once a
    // window with the keyboard is unmapped, the server gives the keyboard to the root and the
    // window manager hands it to a window of its own choosing (the desktop, or the settings
    // window, which it raises), after anything we asked for when the window went.
    if (!m_windows.contains(window))
        return;
    for (const QPointer<QWidget> &other : std::as_const(m_windows))
        if (other && other != window && other->isVisible())
            return;
    if (QWidget *panel = visiblePanel())
        panel->activateWindow();
}

void WindowsOverLauncher::windowGone(QWidget *window)
{
    const qsizetype before = m_windows.size();
    m_windows.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window || !w->isVisible(); });
    if (m_windows.size() == before)
        return;
    QWidget *panel = visiblePanel();
    if (!panel)
        return;
    if (!m_windows.isEmpty()) {
        PanelStacking::placeBelow(panel, m_windows.last());
        return;
    }
    // The last one went: the launcher is on top again, with the keyboard.
    PanelStacking::raise(panel);
    panel->activateWindow();
}

void WindowsOverLauncher::launcherShown()
{
    m_hiding = false;
    m_windows.clear();
    QWidget *panel = visiblePanel();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window != panel && window->isVisible() && isOrdinaryWindow(window) && blocksPanel(window, panel))
            windowShown(window);
}

void WindowsOverLauncher::launcherHiding()
{
    m_hiding = true;
    QWidget *panel = m_panel ? m_panel() : nullptr;
    const QList<QPointer<QWidget>> windows = std::exchange(m_windows, {});
    for (const QPointer<QWidget> &window : windows) {
        if (!window || !window->isVisible() || !blocksPanel(window, panel))
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
    }
}
