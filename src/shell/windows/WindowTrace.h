#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QWidget;

// Says on the "wrenhollow.windows" trace when one of the program's windows is on screen:
// "shown <title>" for a window or dialog once it is painted (a file chooser once it also lists
// its folder, so that what is typed into it completes at once), "shown menu" or "shown
// popover" for a popup. Tests and bug reports wait on it; it watches nothing unless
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
    enum Pending { painting = 1, listing = 2 };

    void shown(QWidget *window);
    void done(QWidget *window, Pending step);

    PanelSource m_panel;
    QHash<QObject *, int> m_pending;
};
