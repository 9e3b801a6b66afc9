/*
 * Lays out a short-lived settings window in the test's process and adds the middle of one of its
 * widgets to the corner of the program's window.
 */
#include "support/MirroredSettings.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/UnconfiguredStore.h"
#include "shell/settings/SettingsView.h"
#include "shell/windows/AuxiliaryWindow.h"

#include <QTemporaryDir>

QPoint settingsPartOnScreen(const QRect &shown, const char *name)
{
    // Set before the view is built, since the length of the texts decides where things lie.
    L::setLanguage(AppLanguage::en);
    UnconfiguredStoreServices services;
    UnconfiguredStorePrompts prompts;
    QTemporaryDir dir;
    AppState state(dir.filePath(QStringLiteral("store")), &services, &prompts);
    AuxiliaryWindow mirror([&state] { return new SettingsView(&state); }, Qt::WindowCloseButtonHint);
    mirror.useDarkLook();
    mirror.fitToContent(440, 200);
    mirror.setAttribute(Qt::WA_DontShowOnScreen);
    mirror.show();
    const QWidget *part = mirror.findChild<QWidget *>(QLatin1String(name));
    // A window at (200, 100) and a middle at (30, 40) give (230, 140).
    return part ? shown.topLeft() + part->mapTo(&mirror, part->rect().center()) : QPoint();
}
