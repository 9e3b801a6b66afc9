#include "shell/input/FocusLossWatch.h"

#include "platform/x11/X11Windows.h"

#include <QGuiApplication>
#include <QWindow>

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
    if (!m_watching || m_focusGiven || !X11Windows::isFocusGiven(eventType, message))
        return false;
    m_focusGiven = true;
    return false;
}

void FocusLossWatch::focusWindowChanged(QWindow *window)
{
    if (!m_watching || window || !m_focusGiven)
        return;
    // Qt settles a loss on a timer that starts with the FocusOut: on a busy moment (the show's
    // first frame being drawn) the timer can come before the FocusIn that a window manager's
    // bounce (focus to none and straight back) sent with it. The server knows.
    if (X11Windows::hasKeyboardFocus())
        return;
    m_focusGiven = false;
    Q_EMIT focusMovedAway();
}
