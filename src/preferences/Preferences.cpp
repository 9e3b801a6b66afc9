#include "preferences/Preferences.h"

#include "preferences/SettingsFileCheck.h"

#include <QHash>
#include <QMutex>
#include <QStandardPaths>

#include <atomic>
#include <memory>

namespace {
struct SettingsSession
{
    QMutex mutex;
    QString path;
    // Set once the file is no longer read or written; `memory` then holds the preferences.
    std::atomic<bool> inMemory = false;
    QHash<QString, QVariant> memory;
    std::optional<SettingsNotice> notice;
    // Counts reopen(), so that each thread's reader reads the file afresh after one.
    std::atomic<int> generation = 0;

    void open()
    {
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/Wrenhollow/Wrenhollow.conf");
        const SettingsFileCheck check = SettingsFileCheck::of(path);
        memory.clear();
        inMemory = !check.usable;
        notice = check.notice;
        ++generation;
    }
};

SettingsSession &session()
{
    static SettingsSession *const instance = [] {
        auto *s = new SettingsSession;
        s->open();
        return s;
    }();
    return *instance;
}

thread_local std::unique_ptr<QSettings> threadReader;
thread_local int threadReaderGeneration = -1;
} // namespace

QString Preferences::filePath()
{
    SettingsSession &s = session();
    QMutexLocker lock(&s.mutex);
    return s.path;
}

QSettings Preferences::settings()
{
    return QSettings(filePath(), QSettings::IniFormat);
}

PreferencesNotifier *Preferences::notifier()
{
    static PreferencesNotifier instance;
    return &instance;
}

std::optional<SettingsNotice> Preferences::takeNotice()
{
    SettingsSession &s = session();
    QMutexLocker lock(&s.mutex);
    return std::exchange(s.notice, std::nullopt);
}

void Preferences::reopen()
{
    SettingsSession &s = session();
    QMutexLocker lock(&s.mutex);
    s.open();
}

// Reads go through one settings object per thread, kept for the whole run: one made afresh
// reads the whole file again. Every settings object of the file in this process shares what
// was read and written, so this one sees each of the program's writes at once.
QSettings &Preferences::reader()
{
    const int generation = session().generation;
    if (!threadReader || threadReaderGeneration != generation) {
        threadReader = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
        threadReaderGeneration = generation;
    }
    return *threadReader;
}

// Whether the preferences now live in memory. Before a write the file is looked at again:
// when it can no longer be used, what this thread has read becomes the preferences for the
// rest of the run, and the user is told.
bool Preferences::keptInMemory()
{
    SettingsSession &s = session();
    if (s.inMemory)
        return true;
    QMutexLocker lock(&s.mutex);
    const SettingsFileCheck check = SettingsFileCheck::of(s.path);
    if (check.notice)
        s.notice = check.notice;
    if (check.usable) {
        lock.unlock();
        if (check.notice)
            Q_EMIT notifier()->noticeRaised();
        return false;
    }
    // Only a reader made before now: a new one would read what is there now.
    if (threadReader && threadReaderGeneration == s.generation) {
        const QStringList keys = threadReader->allKeys();
        for (const QString &key : keys)
            s.memory.insert(key, threadReader->value(key));
    }
    s.inMemory = true;
    lock.unlock();
    Q_EMIT notifier()->noticeRaised();
    return true;
}

bool Preferences::contains(const QString &key)
{
    SettingsSession &s = session();
    if (s.inMemory) {
        QMutexLocker lock(&s.mutex);
        return s.memory.contains(key);
    }
    return reader().contains(key);
}

QVariant Preferences::value(const QString &key)
{
    SettingsSession &s = session();
    if (s.inMemory) {
        QMutexLocker lock(&s.mutex);
        return s.memory.value(key);
    }
    return reader().value(key);
}

std::optional<bool> Preferences::storedBool(const QString &key)
{
    const QVariant v = value(key);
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
    if (keptInMemory()) {
        SettingsSession &s = session();
        QMutexLocker lock(&s.mutex);
        s.memory.insert(key, value);
    } else {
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
    if (keptInMemory()) {
        SettingsSession &s = session();
        QMutexLocker lock(&s.mutex);
        s.memory.remove(key);
    } else {
        QSettings s = settings();
        s.remove(key);
        s.sync();
    }
    Q_EMIT notifier()->changed(key);
}
