/*
 * Builds the settings, About and language windows on request and holds them in guarded pointers,
 * so a window that has been destroyed reads as null and is built again. Settings and About go
 * through AuxiliaryWindow, are sized and centred once, and get a fresh title at each opening. The
 * language window is a plain widget made anew at each showing. Opening settings from a visible
 * launcher also suspends the panel's auto-dismiss, and the window's willClose signal ends that
 * suspension.
 */
#include "shell/windows/AppWindows.h"

#include "l10n/L10n.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageRoot.h"
#include "launcher/LauncherHost.h"
#include "model/AppState.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/ShellStoreLink.h"
#include "shell/panel/PanelController.h"
#include "shell/settings/SettingsView.h"
#include "shell/windows/AboutView.h"
#include "shell/windows/AuxiliaryWindow.h"
#include "shell/windows/TaskbarPolicy.h"

#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int kSettingsWidth = 440;
constexpr int kSettingsMinHeight = 200;
constexpr int kAboutWidth = 320;
constexpr int kAboutMinHeight = 220;
} // namespace

AppWindows::AppWindows(PanelController *panel, QObject *parent) : QObject(parent), m_panel(panel)
{
}

AppWindows::~AppWindows()
{
    // None of the three has a parent widget to delete it, so they go here. A window never built,
    // or already destroyed, reads as null, and deleting null does nothing.
    delete m_settingsWindow;
    delete m_aboutWindow;
    delete m_languageWindow;
}

AuxiliaryWindow *AppWindows::ensureSettingsWindow()
{
    if (!m_settingsWindow) {
        auto *window = new AuxiliaryWindow([] { return new SettingsView(AppState::shared()); },
                                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
        window->setObjectName(LauncherHost::settingsWindowID);
        window->useDarkLook();
        window->fitToContent(kSettingsWidth, kSettingsMinHeight);
        // Comes after the fit, because centring needs the final size. It runs only at building, so
        // a later opening does not centre the window again.
        window->centreOnScreen();
        // The title follows the interface language.
        connect(AppState::shared(), &AppState::languageChanged, window,
                [window] { window->setWindowTitle(SettingsView::windowTitle()); });
        m_settingsWindow = window;
    }
    return m_settingsWindow;
}

void AppWindows::openSettings()
{
    AuxiliaryWindow *window = ensureSettingsWindow();
    window->setWindowTitle(SettingsView::windowTitle());
    window->present();
}

void AppWindows::openSettingsKeepingLauncher()
{
    // With no visible launcher there is nothing to suspend, and the window opens as usual.
    if (!m_panel || !m_panel->isLauncherVisible()) {
        openSettings();
        return;
    }
    // Suspended before the window opens, since present() takes the keyboard away from the
    // launcher.
    m_panel->setSuspendAutoDismiss(true);
    openSettings();

    // Once, when this window closes: the suspension ends.
    QPointer<PanelController> panel = m_panel;
    // The handle exists only once connect() has returned, so the lambda shares it through a
    // pointer. Each call adds its own connection: two calls before one close send two suspensions
    // and two releases.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_settingsWindow, &AuxiliaryWindow::willClose, this, [panel, once] {
        QObject::disconnect(*once);
        if (panel)
            panel->setSuspendAutoDismiss(false);
    });
}

bool AppWindows::toggleSettingsFromLauncher()
{
    // A closed window still exists, so visibility decides and not the pointer. Closing it emits
    // willClose, which also ends a suspension begun by the launcher.
    if (m_settingsWindow && m_settingsWindow->isVisible()) {
        m_settingsWindow->close();
        return false;
    }
    openSettingsKeepingLauncher();
    return true;
}

void AppWindows::openAbout()
{
    if (!m_aboutWindow) {
        auto *window = new AuxiliaryWindow([] { return new AboutView; }, Qt::WindowCloseButtonHint);
        window->setObjectName(QStringLiteral("AboutWindow"));
        window->useDarkLook();
        window->fitToContent(kAboutWidth, kAboutMinHeight);
        window->centreOnScreen();
        m_aboutWindow = window;
    }
    m_aboutWindow->setWindowTitle(L::aboutWrenhollow());
    m_aboutWindow->present();
}

void AppWindows::showFirstLaunchLanguage()
{
    // Shown once: quitting without confirming does not bring it back.
    Preferences::set(PreferenceKeys::languageStepShown, true);
    Preferences::remove(PreferenceKeys::showLanguageStep);

    // A second call replaces the earlier window, so at most one is held.
    delete m_languageWindow;
    auto *window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("LanguageWindow"));
    window->setWindowTitle(QStringLiteral("Wrenhollow"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback may outlive this object; the guarded pointer then makes it do nothing.
    QPointer<AppWindows> self(this);
    layout->addWidget(new LanguageRoot([self] {
        return new FirstLaunchLanguageView(&ShellStoreLink::chooseFirstStartLanguage, [self] {
            if (!self || !self->m_languageWindow)
                return;
            self->m_languageWindow->close();
            // The callback belongs to a view inside this window, so deletion waits for the event
            // loop and does not pull the view from under a running call. The pointer is cleared at
            // once, so languageWindow() is null straight away.
            self->m_languageWindow->deleteLater();
            self->m_languageWindow = nullptr;
        });
    }));
    window->resize(460, 260);
    window->adjustSize();
    if (QScreen *screen = PanelController::pointerScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    // Applied before show(), so the window is already marked when the window manager first sees
    // it.
    TaskbarPolicy::apply(window);
    m_languageWindow = window;
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *AppWindows::settingsWindow() const
{
    return m_settingsWindow;
}

QWidget *AppWindows::aboutWindow() const
{
    return m_aboutWindow;
}

QWidget *AppWindows::languageWindow() const
{
    return m_languageWindow;
}
