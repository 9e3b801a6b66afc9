#pragma once

#include "launcher/LauncherHost.h"
#include "model/StorePrompts.h"
#include "model/StoreServices.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// A desktop for ring tests: opening is recorded, applications are what the test installs.
class RecordingDesktop : public StoreServices
{
public:
    QStringList opened; // "url:…", "file:…", "app:…"

    std::optional<QString> applicationPath(const QString &) override { return std::nullopt; }
    QString applicationId(const QString &) override { return {}; }
    QString applicationName(const QString &) override { return {}; }
    QString displayName(const QString &path) override;
    bool openUrl(const QUrl &url) override;
    bool openFile(const QString &path) override;
    bool openApplication(const QString &path) override;
    std::optional<QByteArray> makeBookmark(const QString &, bool) override { return std::nullopt; }
    std::optional<ResolvedBookmark> resolveBookmark(const QByteArray &, bool) override { return std::nullopt; }
    bool startAccess(const QString &) override { return false; }
    void stopAccess(const QString &) override {}
};

class SilentPrompts : public StorePrompts
{
public:
    MissingItemAnswer askAboutMissingItem(const QString &) override { return MissingItemAnswer::cancel; }
    std::optional<QString> chooseNewLocation(const LocateRequest &) override { return std::nullopt; }
    void showSaveFailure(const QString &, bool) override {}
};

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
