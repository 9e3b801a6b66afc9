/*
 * Gives a launcher test its own home, config and data folders through environment variables, and
 * makes small files in that home on request.
 */
#include "RingTestKit.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QFile>

RingTestHome::RingTestHome()
{
    QDir().mkpath(path(QStringLiteral("home")));
    qputenv("HOME", path(QStringLiteral("home")).toUtf8());
    // Qt fixes the settings folder at its first use: one config folder for the program.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // The config folder outlives each RingTestHome, so preferences left by an earlier one are
    // removed here.
    for (const char *key : {PreferenceKeys::activeListIndex.name, PreferenceKeys::launcherSoundsEnabled.name,
                             PreferenceKeys::launcherAppearance.name, PreferenceKeys::launcherScale.name})
        Preferences::remove(QLatin1String(key));
    qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
    QDir().mkpath(supportDir());
}

// Needs the home folder the constructor made; an existing file of that name is overwritten.
QString RingTestHome::touch(const QString &name) const
{
    const QString file = path(QStringLiteral("home/") + name);
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write("x\n");
    return file;
}
