#pragma once

#include <QObject>
#include <QPointer>

class AuxiliaryWindow;
class PanelController;
class QWidget;

// The settings, About and first-start language windows: each made when first asked for and
// owned here. The settings and About windows are kept after closing; the language window
// goes with its Continue.
class AppWindows : public QObject
{
    Q_OBJECT
public:
    explicit AppWindows(PanelController *panel, QObject *parent = nullptr);
    ~AppWindows() override;

    // Opens the settings window (built on first use, kept after closing), titled in the
    // current language, in front with the keyboard.
    void openSettings();
    // Opens the settings window beside a visible launcher: the launcher holds one auto-dismiss
    // suspension and lets the window come above it until the window closes.
    void openSettingsKeepingLauncher();
    // The ring's gear: closes a visible settings window (false), else opens it beside the
    // launcher (true).
    bool toggleSettingsFromLauncher();
    void openAbout();
    // Shows the first-start language chooser in a small window of its own; Continue closes
    // and drops it.
    void showFirstLaunchLanguage();

    QWidget *settingsWindow() const;
    QWidget *aboutWindow() const;
    QWidget *languageWindow() const;

private:
    AuxiliaryWindow *ensureSettingsWindow();

    QPointer<PanelController> m_panel;
    QPointer<AuxiliaryWindow> m_settingsWindow;
    QPointer<AuxiliaryWindow> m_aboutWindow;
    QPointer<QWidget> m_languageWindow;
};
