/*
 * Follows a window from its Show event until its drawing has reached the display, then writes one
 * debug line. An application-wide event filter enters the window in m_pending with one bit for
 * each step still due. Paint, Expose and, for some file choosers, the folder listing each clear
 * their bit through done(), which reports when none is left. Hide drops the entry, so a window
 * hidden too early is not reported.
 */
#include "shell/windows/WindowTrace.h"

#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {
// The category starts at info level, so debug lines stay off until a logging rule turns them on.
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
    // Checked once, here: turning the rule on later does not start the trace.
    if (lcWindows().isDebugEnabled())
        qApp->installEventFilter(this);
}

WindowTrace::~WindowTrace()
{
    // The application object may already be gone at shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowTrace::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose) {
        // Seen before the native window handles it; handling it paints what is pending and
        // flushes it to the display.
        auto *native = qobject_cast<QWindow *>(watched);
        // An Expose event also comes when a window stops being exposed, and that one must not
        // count. The filter returns false on every path, so no event is held back.
        if (native && native->isExposed())
            if (QWidget *window = pendingWindowOf(native))
                doneAfterEvent(window, exposing);
        return false;
    }
    if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::Paint) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (type == QEvent::Paint) {
        // Any part of it: a window covered by its content gets no paint of its own.
        QWidget *window = widget->window();
        if (m_pending.contains(window))
            doneAfterEvent(window, painting);
        return false;
    }
    // Every window but tooltips (a window-modal alert is a sheet, for one).
    const Qt::WindowType kind = widget->windowType();
    if (!widget->isWindow() || kind == Qt::ToolTip || kind == Qt::Desktop || (m_panel && widget == m_panel()))
        return false;
    if (type == QEvent::Show)
        shown(widget);
    else
        m_pending.remove(widget);
    return false;
}

QWidget *WindowTrace::pendingWindowOf(QObject *nativeWindow) const
{
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // Only widgets are put in as keys, by shown(), so the cast holds.
        auto *window = static_cast<QWidget *>(it.key());
        if (window->windowHandle() == nativeWindow)
            return window;
    }
    return nullptr;
}

void WindowTrace::doneAfterEvent(QWidget *window, Pending step)
{
    // The filter runs before the target handles the event. A zero timer fires once control is back
    // in the event loop, and the guarded pointer covers a window deleted in between.
    QTimer::singleShot(0, this, [this, step, window = QPointer<QWidget>(window)] {
        if (window)
            done(window, step);
    });
}

void WindowTrace::shown(QWidget *window)
{
    // A plain window starts at 1 + 2 = 3. A chooser still waiting for its folder starts at 7:
    // painting leaves 6, exposing leaves 4, and the listing leaves 0.
    int pending = painting | exposing;
    auto *chooser = qobject_cast<QFileDialog *>(window);
    auto *model = chooser ? chooser->findChild<QFileSystemModel *>() : nullptr;
    if (model) {
        const QString folder = QDir::cleanPath(chooser->directory().absolutePath());
        // Listed already when it holds anything; else its listing is on its way.
        if (model->rowCount(model->index(folder)) == 0) {
            pending |= listing;
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(model, &QFileSystemModel::directoryLoaded, this,
                            [this, once, folder, window = QPointer<QWidget>(window)](const QString &path) {
                                // The model also reports other folders; only the one open at the
                                // start counts, with both paths cleaned so that their spellings
                                // agree.
                                if (QDir::cleanPath(path) != folder)
                                    return;
                                QObject::disconnect(*once);
                                if (window)
                                    done(window, listing);
                            });
        }
    }
    m_pending.insert(window, pending);
}

void WindowTrace::done(QWidget *window, Pending step)
{
    const auto it = m_pending.find(window);
    // Later paints and exposures of a window already reported end here, so each showing is said
    // once.
    if (it == m_pending.end())
        return;
    *it &= ~step;
    if (*it != 0)
        return;
    m_pending.erase(it);
    if (!window->isVisible())
        return;
    // The round trip comes before the message, so a reader of the trace finds the frame already
    // with the server.
    X11Windows::sync();
    qCDebug(lcWindows).noquote() << "shown" << describe(window);
}
