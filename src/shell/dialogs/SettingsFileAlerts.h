#pragma once

class QObject;
struct SettingsNotice;
class QString;

// Tells the user, once each, what became of the settings file: moved aside because it could
// not be read, or not written in this run (Preferences::takeNotice()).
namespace SettingsFileAlerts {

// Shows what is waiting now, after the current work, and whatever comes up later while
// `context` lives.
void follow(QObject *context);

QString title(const SettingsNotice &notice);
QString message(const SettingsNotice &notice);

} // namespace SettingsFileAlerts
