#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWindow;

// Where clicks on other programs cannot be seen (a Wayland session), the launcher learns of
// one as the window manager moving the keyboard focus away from the program: a click on
// another window, or another window coming up. That is decided from the order of the focus
// events, never from a timer: after a show the program asks the window manager for the focus,
// and only a loss that follows the focus the window manager then gave one of our windows (an
// X FocusIn it sent after the request) counts. A focus change that comes before that answer
// (the window manager setting the focus back to none, the late loss of a launcher hidden just
// before) is not a click elsewhere, and neither is a loss Qt reports while the server has
// the focus on a window of ours again.
class FocusLossWatch : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit FocusLossWatch(QObject *parent = nullptr);
    ~FocusLossWatch() override;

    // From the moment the launcher asks for the focus until it hides. `keepsFocus`: the
    // launcher was still shown, with the focus, when it was asked to show again.
    void start(bool keepsFocus);
    void stop();
    bool isWatching() const { return m_watching; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // The focus left the program after the window manager had given it to us.
    void focusMovedAway();

private:
    void focusWindowChanged(QWindow *window);

    bool m_watching = false;
    bool m_focusGiven = false;
};
