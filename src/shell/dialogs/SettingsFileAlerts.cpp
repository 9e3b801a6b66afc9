/*
 * Shows warnings about the settings file, one notice at a time. follow() sets up two ways into
 * showWaitingNotice(): a queued connection for later notices and a zero timer for one already
 * waiting. Either way the notice is fetched from Preferences when the alert is due, and title()
 * and message() supply its words.
 */
#include "shell/dialogs/SettingsFileAlerts.h"

#include "shell/dialogs/PlainInformativeText.h"

#include "l10n/L10n.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {
void showWaitingNotice()
{
    // Both ways in may fire for the same notice; a call that gets none shows nothing.
    const std::optional<SettingsNotice> notice = Preferences::takeNotice();
    if (!notice)
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Wrenhollow"), SettingsFileAlerts::title(*notice),
                    QMessageBox::Ok);
    box.setObjectName(notice->kind == SettingsNotice::Kind::setAside ? QStringLiteral("SettingsSetAsideAlert")
                                                                      : QStringLiteral("SettingsNotSavedAlert"));
    box.setTextFormat(Qt::PlainText);
    setPlainInformativeText(box, SettingsFileAlerts::message(*notice));
    box.setWindowModality(Qt::ApplicationModal);
    // Alerts come to the front even while another program is active.
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}
} // namespace

void SettingsFileAlerts::follow(QObject *context)
{
    // Queued: a write that finds the file unusable may come from inside any operation.
    QObject::connect(Preferences::notifier(), &PreferencesNotifier::noticeRaised, context, &showWaitingNotice,
                     Qt::QueuedConnection);
    // A notice raised before the connection above existed sends no further signal, so it is looked
    // for once here.
    QTimer::singleShot(0, context, &showWaitingNotice);
}

QString SettingsFileAlerts::title(const SettingsNotice &notice)
{
    // The two kinds of unsaved settings share a title; message() tells them apart.
    return notice.kind == SettingsNotice::Kind::setAside ? L::settingsSetAside() : L::settingsNotSaved();
}

QString SettingsFileAlerts::message(const SettingsNotice &notice)
{
    const QString path = QDir::toNativeSeparators(notice.path);
    switch (notice.kind) {
    case SettingsNotice::Kind::setAside:
        return L::settingsSetAsideMessage(path);
    case SettingsNotice::Kind::notARegularFile:
        return L::settingsNotSavedMessage(L::notARegularFile(path));
    case SettingsNotice::Kind::leftAsItIs:
        return L::settingsNotSavedMessage(L::settingsLeftAsTheyAre(path));
    }
    return {};
}
