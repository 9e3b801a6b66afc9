#pragma once

#include "launcher/LauncherHost.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the shell: records the hide requests, registered while it lives.
class RecordingHost : public LauncherHost
{
public:
    RecordingHost() { LauncherHost::setShared(this); }
    ~RecordingHost() override { LauncherHost::setShared(nullptr); }
    void hideLauncher(double duration) override { hides.append(duration); }
    bool toggleSettingsFromLauncher() override { return false; }
    void setSuspendAutoDismiss(bool) override {}
    void launcherPick(LauncherAddKind kind) override { picks.append(kind); }

    QList<double> hides;
    QList<LauncherAddKind> picks;
};

// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in fresh temporary folders.
class RingTestHome
{
public:
    RingTestHome();
    QString path(const QString &name) const { return m_root.filePath(name); }
    QString supportDir() const { return m_root.filePath(QStringLiteral("data/Wrenhollow")); }
    QString touch(const QString &name) const;

private:
    QTemporaryDir m_root;
};
