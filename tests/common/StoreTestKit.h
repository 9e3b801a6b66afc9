#pragma once

#include "model/AppState.h"
#include "model/StorePrompts.h"
#include "model/StoreServices.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A desktop for store tests: installed applications are a table of desktop ID -> desktop
// file, opening is recorded, and bookmarks are a readable record of the path ("TESTBM:<path>",
// or "STALE:<path>" for one that resolves as stale). Files and folders themselves are real,
// in a temporary folder.
class RecordingStoreServices : public StoreServices
{
public:
    QHash<QString, QString> installed;   // desktop ID -> desktop file path
    QHash<QString, QString> entryNames;  // desktop file path -> Name
    bool grantAccess = false;

    QStringList opened;                  // "url:…", "file:…", "app:…"
    QStringList resolvedBookmarks;
    QStringList accessStarted;
    QStringList accessStopped;

    std::optional<QString> applicationPath(const QString &desktopId) override;
    QString applicationId(const QString &path) override;
    QString applicationName(const QString &path) override;
    QString displayName(const QString &path) override;
    bool openUrl(const QUrl &url) override;
    bool openFile(const QString &path) override;
    bool openApplication(const QString &desktopFilePath) override;
    std::optional<QByteArray> makeBookmark(const QString &path, bool securityScoped) override;
    std::optional<ResolvedBookmark> resolveBookmark(const QByteArray &bookmark,
                                                    bool securityScoped) override;
    // A "STALE:" bookmark whose path exists is found there; records nothing (another thread).
    std::optional<ResolvedBookmark> findMovedBookmark(const QByteArray &bookmark) override;
    bool startAccess(const QString &path) override;
    void stopAccess(const QString &path) override;

    static QByteArray bookmarkFor(const QString &path);
};

// Answers the store's questions from a script and records what was asked.
class RecordingStorePrompts : public StorePrompts
{
public:
    QList<MissingItemAnswer> missingAnswers;
    QList<std::optional<QString>> locations;

    QStringList missingAsked;            // item names
    QList<LocateRequest> locateRequests;
    QStringList saveFailures;            // details
    QList<bool> saveFailuresDiskFull;    // whether the disk was full, for each
    QStringList setAside;                // paths of lists files moved aside
    QList<ListsInstead> setAsideShown;   // and what each start showed instead

    MissingItemAnswer askAboutMissingItem(const QString &itemName) override;
    std::optional<QString> chooseNewLocation(const LocateRequest &request) override;
    void showSaveFailure(const QString &detail, bool diskFull) override;
    void showListsSetAside(const QString &backupPath, ListsInstead shown) override;
};

// A private home for one test: HOME and XDG_DATA_HOME set to fresh temporary folders, the
// preferences in a private folder with the store's keys cleared.
class StoreTestHome
{
public:
    StoreTestHome();
    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString supportDir() const { return m_root.path() + QStringLiteral("/data/Wrenhollow"); }
    QString listsFile() const { return supportDir() + QStringLiteral("/lists.json"); }
    // Writes a file (creating folders), returning its path.
    QString writeFile(const QString &path, const QByteArray &bytes) const;
    // Every lists-corrupt-*.json in the support folder.
    QStringList backups() const;

private:
    QTemporaryDir m_root;
};

QByteArray readAll(const QString &path);
// One list with the given items, its saved order equal to them.
AppList makeList(const QString &name, const QList<AppItem> &items);
AppItem makeItem(const QString &name, const QString &path, bool isFolder = false);
AppItem makeGroup(const QString &name, const QList<AppItem> &members);
AppItem makeLink(const QString &name, const QString &address);

// Sets or clears the immutable attribute (the one way to make a rename fail for root);
// false where the file system or the process cannot.
bool setImmutable(const QString &path, bool immutable);
