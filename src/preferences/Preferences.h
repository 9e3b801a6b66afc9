#pragma once

#include "preferences/SettingsNotice.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>

// The user's preferences ("user defaults"), kept by QSettings in
// $XDG_CONFIG_HOME/Wrenhollow/Wrenhollow.conf. Every read goes to the store again, so a
// value written elsewhere is seen at once. Writes through here are announced by
// Preferences::notifier()->changed(key), which is how windows and the panel follow them.
//
// The file is looked at before it is first read and before each write (SettingsFileCheck).
// One that cannot be used as it is is never read or written: the preferences then live in
// memory for the rest of the run, starting from what was read, and noticeRaised() says so.
class PreferencesNotifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed(const QString &key);
    // takeNotice() has something to tell.
    void noticeRaised();
};

class Preferences
{
public:
    static bool contains(const QString &key);
    // A Boolean is stored as the text "true" or "false"; anything else is "no Boolean".
    static std::optional<bool> storedBool(const QString &key);
    static bool boolValue(const QString &key, bool fallback);
    static std::optional<QString> storedString(const QString &key);
    static QString stringValue(const QString &key, const QString &fallback = {});
    static std::optional<qint64> storedInt(const QString &key);
    static std::optional<double> storedDouble(const QString &key);
    static QVariant value(const QString &key);

    static void setBool(const QString &key, bool value);
    static void setString(const QString &key, const QString &value);
    static void setInt(const QString &key, qint64 value);
    static void setDouble(const QString &key, double value);
    static void setValue(const QString &key, const QVariant &value);
    static void remove(const QString &key);

    static PreferencesNotifier *notifier();

    static QString filePath();
    // What the user has not been told yet about the settings file, given once.
    static std::optional<SettingsNotice> takeNotice();
    // Looks at the settings file again and reads it afresh, as a new start would.
    static void reopen();

private:
    static QSettings settings();
    static QSettings &reader();
    static bool keptInMemory();
};
