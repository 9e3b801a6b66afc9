#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QWidget;

// Says on the "wrenhollow.windows" trace when one of the program's windows is on screen:
// "shown <title>" for a window or dialog, "shown menu" or "shown popover" for a popup. It is
// said once the window is exposed, painted, and its frame has reached the display server (a
// round trip after the flush), so what reads the screen then finds it drawn; a file chooser
// also waits until it lists its folder, so that what is typed into it completes at once. Tests and bug reports wait on it; it watches nothing unless
// QT_LOGGING_RULES asks for "wrenhollow.windows.debug=true".
class WindowTrace : public QObject
{
    Q_OBJECT
public:
    using PanelSource = std::function<QWidget *()>;

    // The launcher panel has a trace of its own and is left out.
    explicit WindowTrace(PanelSource panel, QObject *parent = nullptr);
    ~WindowTrace() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a window shown has yet to do before it is said to be on screen.
    enum Pending { painting = 1, exposing = 2, listing = 4 };

    void shown(QWidget *window);
    // `step` is done once the event that brought it has been handled in full.
    void doneAfterEvent(QWidget *window, Pending step);
    void done(QWidget *window, Pending step);
    QWidget *pendingWindowOf(QObject *nativeWindow) const;

    PanelSource m_panel;
    QHash<QObject *, int> m_pending;
};
