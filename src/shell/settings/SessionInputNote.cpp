/*
 * Builds a short note from what the global input monitors report as unavailable. lines() works the
 * text out from the present state, and refresh() shows it or hides the whole widget when there is
 * none. A change of the hotkey status or of the shortcut preference triggers a refresh.
 */
#include "shell/settings/SessionInputNote.h"

#include "l10n/L10n.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/input/GlobalInputMonitors.h"
#include "shell/settings/SettingsHost.h"
#include "shell/settings/SettingsLook.h"

#include <QHBoxLayout>
#include <QLabel>

SessionInputNote::SessionInputNote(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sessionInputNote"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the top so the symbol stays beside the first line when the text wraps or has
    // several lines.
    row->addWidget(SettingsLook::symbol(QStringLiteral("info.circle"), 11, 0.6), 0, Qt::AlignTop);
    m_text = SettingsLook::label(QString(), 11, 0.6);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    refresh();

    // Host and monitors may both be null, so each is tested before connecting, as lines() does.
    if (SettingsHost *host = SettingsHost::shared()) {
        if (GlobalInputMonitors *input = host->globalInput())
            connect(input, &GlobalInputMonitors::hotkeyStatusChanged, this, &SessionInputNote::refresh);
    }
    // The shortcut's status is settled by the time the preference's other listeners ran.
    Preferences::observe(PreferenceKeys::launcherShortcut, this, [this] { refresh(); });
}

QStringList SessionInputNote::lines()
{
    const SettingsHost *host = SettingsHost::shared();
    const GlobalInputMonitors *input = host ? host->globalInput() : nullptr;
    // No monitors means nothing is known yet; the empty list hides the note.
    if (!input)
        return {};
    QStringList lines;
    const bool noShortcut = input->hotkeyStatus() == HotkeyStatus::unavailable;
    const bool noCorner = !input->hotCornerAvailable();
    if (noShortcut)
        lines << L::shortcutUnavailable();
    if (noCorner)
        lines << L::hotCornerUnavailable();
    if (!input->outsideClicksAvailable())
        lines << L::outsideClicksUnavailable();
    // Added once even if both are missing, and left out when only outside clicks are: without
    // shortcut and corner there are three lines, without outside clicks just one.
    if (noShortcut || noCorner)
        lines << L::startAgainToggles();
    return lines;
}

QString SessionInputNote::text() const
{
    return m_text->text();
}

void SessionInputNote::refresh()
{
    const QStringList now = lines();
    m_text->setText(now.join(QLatin1Char('\n')));
    setVisible(!now.isEmpty());
}
