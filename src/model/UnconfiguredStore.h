#pragma once

#include "model/StorePrompts.h"
#include "model/StoreServices.h"

// Stand-ins for a store without a desktop: nothing is found or opened, every question is
// answered with Cancel. A store made without services uses them: benchmarks and view tests,
// where the desktop does not matter (never the shared store).
class UnconfiguredStoreServices : public StoreServices
{
public:
    std::optional<QString> applicationPath(const QString &) override { return std::nullopt; }
    QString applicationId(const QString &) override { return {}; }
    QString applicationName(const QString &) override { return {}; }
    QString displayName(const QString &) override { return {}; }
    bool openUrl(const QUrl &) override { return false; }
    bool openFile(const QString &) override { return false; }
    bool openApplication(const QString &) override { return false; }
    std::optional<QByteArray> makeBookmark(const QString &, bool) override { return std::nullopt; }
    std::optional<ResolvedBookmark> resolveBookmark(const QByteArray &, bool) override
    {
        return std::nullopt;
    }
    bool startAccess(const QString &) override { return false; }
    void stopAccess(const QString &) override {}
};

class UnconfiguredStorePrompts : public StorePrompts
{
public:
    MissingItemAnswer askAboutMissingItem(const QString &) override
    {
        return MissingItemAnswer::cancel;
    }
    std::optional<QString> chooseNewLocation(const LocateRequest &) override { return std::nullopt; }
    void showSaveFailure(const QString &, bool) override {}
};
