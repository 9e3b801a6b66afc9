#pragma once

#include <QTemporaryDir>

// Points HOME, and the XDG config and data folders inside it, at a folder of the test's own, so
// that the settings, lists and autostart entries a test writes never reach the real ones.
inline void useAsHome(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
}
