#pragma once

#include "l10n/AppLanguage.h"
#include "model/StoreServices.h"

// The store's desktop services on Linux: installed applications are desktop entries found
// by GIO, names come from the entries and from GIO's display names, opening goes through
// GIO (never a shell), and bookmarks are our own records of a file's URI and identity,
// which find a renamed or moved file again.
class GioStoreServices : public StoreServices
{
public:
    std::optional<QString> applicationPath(const QString &desktopId) override;
    QString applicationId(const QString &path) override;
    QString applicationName(const QString &path) override;
    QString displayName(const QString &path) override;

    bool openUrl(const QUrl &url) override;
    bool openFile(const QString &path) override;
    bool openApplication(const QString &desktopFilePath) override;

    std::optional<QByteArray> makeBookmark(const QString &path, bool securityScoped) override;
    std::optional<ResolvedBookmark> resolveBookmark(const QByteArray &bookmark, bool securityScoped) override;
    std::optional<ResolvedBookmark> findMovedBookmark(const QByteArray &bookmark) override;
    // Linux has no per-file access grants to start or stop: access is never granted here,
    // so the store keeps no access record and opens items at their stored paths.
    bool startAccess(const QString &path) override;
    void stopAccess(const QString &path) override;

    // The locale whose Name translations an entry is read in for this interface language
    // ("zh_CN" for Chinese); empty for the automatic choice, which follows the session.
    static QString entryLocale(AppLanguage language);
};
