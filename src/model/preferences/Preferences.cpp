/*
 * Stores and reads single settings by key in the user's native settings file. Reads go through the
 * typed getters to one per-thread object; writes go through setValue or remove, which sync the
 * file and then announce the key through the shared notifier. The stored getters return nothing
 * for a missing or unreadable value, so a caller can tell that apart from a real one, and the
 * value getters put a fallback in its place.
 */
#include "model/preferences/Preferences.h"

QSettings Preferences::settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Wrenhollow"),
                     QStringLiteral("Wrenhollow"));
}

PreferencesNotifier *Preferences::notifier()
{
    static PreferencesNotifier instance;
    return &instance;
}

// Reads go through one settings object per thread, kept for the whole run: one made afresh
// reads the whole file again. Every settings object of the file in this process shares what
// was read and written, so this one sees each of the program's writes at once.
QSettings &Preferences::reader()
{
    thread_local QSettings settings = Preferences::settings();
    return settings;
}

bool Preferences::contains(const QString &key) { return reader().contains(key); }

QVariant Preferences::value(const QString &key) { return reader().value(key); }

std::optional<bool> Preferences::storedBool(const QString &key)
{
    const QVariant v = value(key);
    // A value read back from the file is text, while one set as a bool in this process may still
    // be a bool, so both forms are accepted; other text such as "1" gives nothing.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

bool Preferences::boolValue(const QString &key, bool fallback)
{
    return storedBool(key).value_or(fallback);
}

std::optional<QString> Preferences::storedString(const QString &key)
{
    const QVariant v = value(key);
    // An unquoted comma in the file makes Qt return a list, which has no single text to give.
    if (!v.isValid() || v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    return v.toString();
}

QString Preferences::stringValue(const QString &key, const QString &fallback)
{
    return storedString(key).value_or(fallback);
}

std::optional<qint64> Preferences::storedInt(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    // The whole trimmed text must be a number: " 42 " gives 42, while "42px" and an empty text
    // give nothing.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> Preferences::storedDouble(const QString &key)
{
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

void Preferences::setValue(const QString &key, const QVariant &value)
{
    {
        // The write is synced and its object gone before the signal, so a slot that reads the key
        // gets the new value.
        QSettings s = settings();
        s.setValue(key, value);
        s.sync();
    }
    Q_EMIT notifier()->changed(key);
}

void Preferences::setBool(const QString &key, bool value)
{
    setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}
void Preferences::setString(const QString &key, const QString &value) { setValue(key, value); }
void Preferences::setInt(const QString &key, qint64 value) { setValue(key, value); }
void Preferences::setDouble(const QString &key, double value) { setValue(key, value); }

void Preferences::remove(const QString &key)
{
    {
        QSettings s = settings();
        s.remove(key);
        s.sync();
    }
    Q_EMIT notifier()->changed(key);
}
