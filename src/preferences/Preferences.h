#pragma once

#include "preferences/PreferenceKey.h"
#include "preferences/SettingsNotice.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <utility>

// The user's preferences ("user defaults"), kept by QSettings in
// $XDG_CONFIG_HOME/Wrenhollow/Wrenhollow.conf. Every read goes to the store again, so a
// value written elsewhere is seen at once. Writes through here are announced by
// Preferences::notifier()->changed(key), which is how windows and the panel follow them.
//
// The file is looked at before it is first read and before each write (SettingsFileCheck).
// One that cannot be used as it is is never read or written: the preferences then live in
// memory for the rest of the run, starting from what was read, and noticeRaised() says so.
//
// The program reads and writes its own preferences through their keys (PreferenceKeys.h);
// the functions taking a name are for what the keys are built on.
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

    // What is stored under the key, when it is of the key's type.
    template <typename T>
    static std::optional<T> stored(const PreferenceKey<T> &key);
    // What is stored, else the key's fallback.
    template <typename T>
    static T get(const PreferenceKey<T> &key) { return stored(key).value_or(key.fallbackValue()); }
    template <typename T>
    static void set(const PreferenceKey<T> &key, const std::type_identity_t<T> &value);
    template <typename T>
    static void remove(const PreferenceKey<T> &key) { remove(key.key()); }
    template <typename T>
    static bool contains(const PreferenceKey<T> &key) { return contains(key.key()); }
    // Calls onChange() in context after each write of the key through here.
    template <typename T, typename Function>
    static QMetaObject::Connection observe(const PreferenceKey<T> &key, const QObject *context, Function onChange)
    {
        return QObject::connect(notifier(), &PreferencesNotifier::changed, context,
                                [name = key.name, onChange = std::move(onChange)](const QString &changed) {
                                    if (changed == QLatin1String(name))
                                        onChange();
                                });
    }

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

template <typename T>
std::optional<T> Preferences::stored(const PreferenceKey<T> &key)
{
    if constexpr (std::is_same_v<T, bool>) {
        return storedBool(key.key());
    } else if constexpr (std::is_same_v<T, qint64>) {
        return storedInt(key.key());
    } else if constexpr (std::is_same_v<T, double>) {
        return storedDouble(key.key());
    } else if constexpr (std::is_same_v<T, QString>) {
        return storedString(key.key());
    } else {
        const QVariant v = value(key.key());
        if (!v.isValid())
            return std::nullopt;
        return qvariant_cast<T>(v);
    }
}

template <typename T>
void Preferences::set(const PreferenceKey<T> &key, const std::type_identity_t<T> &value)
{
    if constexpr (std::is_same_v<T, bool>)
        setBool(key.key(), value);
    else if constexpr (std::is_same_v<T, qint64>)
        setInt(key.key(), value);
    else if constexpr (std::is_same_v<T, double>)
        setDouble(key.key(), value);
    else if constexpr (std::is_same_v<T, QString>)
        setString(key.key(), value);
    else
        setValue(key.key(), QVariant::fromValue(value));
}
