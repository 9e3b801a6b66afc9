#include "shell/input/FocusLossWatch.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

FocusLossWatch::FocusLossWatch(QObject *parent)
    : QObject(parent)
{
    // Qt reports the loss once it is settled: a move between two of our windows (the panel and
    // an alert over it) never passes through none.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusLossWatch::focusWindowChanged);
    qGuiApp->installNativeEventFilter(this);
}

FocusLossWatch::~FocusLossWatch()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void FocusLossWatch::start(bool keepsFocus)
{
    m_watching = true;
    m_focusGiven = keepsFocus;
}

void FocusLossWatch::stop()
{
    m_watching = false;
    m_focusGiven = false;
}

bool FocusLossWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_watching || m_focusGiven || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    // Only windows of ours select focus events on Qt's connection. A keyboard grab ending
    // (a menu closing) or the focus following the pointer is no answer of the window manager.
    const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
    if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB
        || focus->detail == XCB_NOTIFY_DETAIL_POINTER)
        return false;
    m_focusGiven = true;
    return false;
}

void FocusLossWatch::focusWindowChanged(QWindow *window)
{
    if (!m_watching || window || !m_focusGiven)
        return;
    m_focusGiven = false;
    Q_EMIT focusMovedAway();
}
