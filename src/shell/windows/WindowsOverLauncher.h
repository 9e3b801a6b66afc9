#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The program's own windows while the launcher is shown: alerts, pickers, the settings,
// About and update windows. The launcher panel bypasses the window manager and stays above
// every window the manager maps, so each of ours that appears while the panel is up gets the
// panel restacked under it, and the keyboard; when the last of them goes, the panel goes back
// on top and takes the keyboard again.
//
// When the launcher hides, every one of them that blocks the launcher (modal over it) is
// answered with its cancel: nothing that would change the lists stays on the desktop
// detached from a launcher that no longer takes input. The others (settings, About, the
// update window, and what is modal only over them) stay as they are.
class WindowsOverLauncher : public QObject
{
    Q_OBJECT
public:
    using PanelSource = std::function<QWidget *()>;

    // Watches every window of the application from now on.
    explicit WindowsOverLauncher(PanelSource panel, QObject *parent = nullptr);
    ~WindowsOverLauncher() override;

    // The launcher has just been shown: it goes under any window of ours that blocks it (an
    // alert that came up as the launcher went away), which keeps the keyboard.
    void launcherShown();
    // The launcher starts to hide: forgets every window and cancels those that block it.
    // Windows that come up while it fades out (what a launched item asks) are left alone.
    void launcherHiding();
    // Whether one of our windows is above the panel right now.
    bool panelLowered() const;

    // Whether `window` keeps input from `panel` while it is open.
    static bool blocksPanel(const QWidget *window, const QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowShown(QWidget *window);
    void windowClosing(QWidget *window);
    void windowGone(QWidget *window);
    QWidget *visiblePanel() const;

    PanelSource m_panel;
    QList<QPointer<QWidget>> m_windows;
    bool m_hiding = false;
};
