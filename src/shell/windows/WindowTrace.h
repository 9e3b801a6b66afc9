#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QWidget;

// Says on the "wrenhollow.windows" trace when one of the program's windows has been painted
// on screen after it was shown: "shown <title>" for a window or dialog, "shown menu" or
// "shown popover" for a popup. Tests and bug reports wait on it; it watches nothing unless
// QT_LOGGING_RULES asks for "wrenhollow.windows.debug=true".
class WindowTrace : public QObject
{
    Q_OBJECT
public:
    using PanelSource = std::function<QWidget *()>;

    // The launcher panel has a trace of its own and is left out.
    explicit WindowTrace(PanelSource panel, QObject *parent = nullptr);
    ~WindowTrace() override;

    static bool enabled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PanelSource m_panel;
    QSet<QObject *> m_awaitingPaint;
};
