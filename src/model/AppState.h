#pragma once

#include "l10n/AppLanguage.h"
#include "model/AppItem.h"
#include "model/AppList.h"
#include "model/LauncherAppearance.h"
#include "model/ListTheme.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class StorePrompts;
class StoreServices;

// The program's single store: every list, the interface language, the icon appearance,
// which list is active and which group is open, plus three values the shell keeps here for
// the views. Views observe it through its signals and change lists and items only through
// its operations; every change to the lists is on disk in lists.json before the operation
// returns. Main thread only.
//
// The running program uses AppState::shared(), created on first use with the services the
// start-up registered (setSharedServices). Tests construct their own store on a folder of
// their own with the services they choose.
class AppState : public QObject
{
    Q_OBJECT

public:
    // A store that keeps lists.json in supportDir. The services and prompts are not owned
    // and must outlive the store. Construction loads the lists (see loadLists).
    AppState(const QString &supportDir, StoreServices *services, StorePrompts *prompts,
             QObject *parent = nullptr);
    ~AppState() override;

    // Registers what AppState::shared() is built with; call once at start-up, before the
    // first use of shared(). Without it, shared() ends the program rather than run with
    // services that find and open nothing and prompts that answer Cancel.
    static void setSharedServices(StoreServices *services, StorePrompts *prompts);
    // Made on first use, which loads the lists.
    static AppState *shared();
    // The shared store if it was made already, else none; never makes it.
    static AppState *sharedIfMade();
    // Runs use with the shared store: at once if it is made, else right after it is, in the
    // order asked, before shared() returns it. Never makes it.
    static void whenSharedMade(std::function<void(AppState *)> use);

    // Where the lists file lives: $XDG_DATA_HOME/Wrenhollow (mode 0700), else our own
    // $XDG_RUNTIME_DIR/Wrenhollow; empty when neither can be used (nothing is saved then).
    static QString defaultSupportDir();

    // ---- published values ----
    const QList<AppList> &lists() const { return m_lists; }

    AppLanguage language() const { return m_language; }
    // Every assignment, also of the same value, switches the catalog, stores "appLanguage"
    // and applies the language to what the platform draws.
    void setLanguage(AppLanguage language);

    LauncherAppearance appearance() const { return m_appearance; }
    // Stores the raw value under "launcherAppearance".
    void setAppearance(LauncherAppearance appearance);

    int activeListIndex() const { return m_activeListIndex; }

    // Kept by the shell after every registration of the global shortcut.
    bool hotkeyInUse() const { return m_hotkeyInUse; }
    void setHotkeyInUse(bool inUse);

    // The cap of the ring radius, set by the shell whenever it sizes the panel.
    double launcherMaxRadius() const { return m_launcherMaxRadius; }
    void setLauncherMaxRadius(double radius);

    // The open group's id. The shell clears it directly when it shows and after it hid the
    // panel; that posts no wrenhollowActiveListChanged.
    std::optional<QUuid> openSubListID() const { return m_openSubListID; }
    void setOpenSubListID(std::optional<QUuid> id);

    // ---- derived values ----
    // The effective launcher scale, read from the preferences at every call.
    static double launcherScale();
    // activeListIndex limited to the lists there are; 0 with no lists.
    int safeIndex() const;
    // The group of the active list named by openSubListID, if it still is one.
    std::optional<AppItem> openSubList() const;
    // What the ring shows: the open group's members, else the active list's items.
    QList<AppItem> currentItems() const;
    ListTheme currentTheme() const;
    // The active list's saved order.
    QList<AppItem> snapshot() const;

    // ---- the open group ----
    // Opens a group of the active list's top level (posts also when it already was open).
    void openSubList(const QUuid &groupID);
    void closeSubList();

    // ---- persistence ----
    // Writes every list to lists.json atomically. On failure: one console line, and the
    // first failure of the run is shown to the user. The lists in memory stay either way.
    bool save();
    QString listsFilePath() const;
    QString supportDir() const { return m_supportDir; }

    // ---- bookmarks and names ----
    // Bookmarks carry a security scope inside a sandbox (FLATPAK_ID is set).
    static bool isSandboxed();
    // The name to show for an application's desktop file (or any file), else the fallback,
    // else the file name without its extension.
    QString appDisplayName(const QString &path,
                           const std::optional<QString> &fallback = std::nullopt) const;
    // The three built-in lists (applications, the user's folders, the web browser).
    QList<AppList> defaultLists() const;
    // The built-in lists made at this start take their catalog names anew in the current
    // interface language, where they still carry the names they were made with: the
    // first-start language window calls it on each choice. Lists read from a file, and
    // names the user gave, are never changed.
    void renameBuiltInLists();

    // ---- lists ----
    void addList(const QString &name, ListTheme theme);
    void removeList(int at);
    void renameList(int at, const QString &name);
    void setTheme(ListTheme theme, int at);
    void switchToList(int index);
    void reorderList(int from, int to);

    // ---- items and groups ----
    void add(const QUrl &url);
    void addURL(const QString &address, const QString &name);
    std::optional<QUuid> addSubList(const QString &name, const std::optional<QString> &tint);
    void renameItem(const QUuid &itemID, const QString &name);
    void setFolderTint(const QUuid &itemID, const std::optional<QString> &tint);
    void remove(const AppItem &item);
    // Replaces the current items; the caller saves.
    void setCurrentItems(const QList<AppItem> &items);
    void moveItemToSubList(const QUuid &itemID, const QUuid &subListID);
    std::optional<QUuid> mergeIntoNewGroup(const QUuid &targetID, const QUuid &draggedID);
    void moveTopLevelItem(const QUuid &itemID, const QUuid &toGroup, const QUuid &inList);
    void moveItemFromOpenSubList(const QUuid &itemID, const QUuid &toList);
    void moveItemFromOpenSubList(const QUuid &itemID, const QUuid &toGroup, const QUuid &inList);
    void moveItem(const QUuid &itemID, const QUuid &from, const QUuid &to);

    // ---- launching ----
    // Opens a link, file, folder or application; a missing one asks the user to locate it,
    // remove it from every list, or leave it. An item whose file is gone from its path is
    // first looked for elsewhere (in the background, once a run): the launch goes on when
    // that search ends.
    void launch(const AppItem &item);

    // Looks in the background for the files of items whose recorded paths were gone at start,
    // and has the items follow the files it finds. The shell calls it once the launcher is up,
    // so that no search delays a show; items found gone later (an import) are looked for at
    // once from then on.
    void followMovedItems();

    // ---- saved orders ----
    void saveSnapshot();
    void restoreSnapshot();

    // ---- export and import ----
    // tooLarge: the lists would break ListsLimits, so they could not be saved or read back.
    enum class ImportOutcome { imported, unreadable, noRoom, tooLarge };
    std::optional<QByteArray> exportListsData() const;
    int importableListCount(const QByteArray &data) const;
    ImportOutcome importLists(const QByteArray &data, bool append);
    // The bytes of an import file: a regular file no larger than a lists file, else none.
    static std::optional<QByteArray> readImportFile(const QString &path);

Q_SIGNALS:
    // Published values.
    void listsChanged();
    void languageChanged();
    void appearanceChanged();
    void activeListIndexChanged();
    void hotkeyInUseChanged();
    void launcherMaxRadiusChanged();
    void openSubListIDChanged();

    // The program's notices (names in model/NotificationNames.h). The store emits the first;
    // the shell emits the other two through the shared store.
    void wrenhollowActiveListChanged();
    void wrenhollowLauncherWillShow();
    void wrenhollowLauncherWillHide(double duration);

private:
    // Applies change to the open group's members (made present when absent) or else to the
    // active list's items; the change's result, or none with no lists (false for a change
    // without result). Never saves, never posts: the calling operation does that.
    template <typename Change>
    auto withCurrentItems(Change &&change)
    {
        using Result = std::invoke_result_t<Change, QList<AppItem> &>;
        QList<AppItem> *items = currentItemsForChange();
        if constexpr (std::is_void_v<Result>) {
            if (!items)
                return false;
            std::forward<Change>(change)(*items);
            Q_EMIT listsChanged();
            return true;
        } else {
            if (!items)
                return std::optional<Result>();
            std::optional<Result> result(std::forward<Change>(change)(*items));
            Q_EMIT listsChanged();
            return result;
        }
    }
    QList<AppItem> *currentItemsForChange();
    // Index of the open group in the active list's top level, when it still is a group.
    std::optional<qsizetype> openSubListIndex() const;

    // Sets the published index and stores it under "activeListIndex".
    void setActiveListIndex(int index);
    void postActiveListChanged();

    // Persistence.
    void loadLists();
    bool loadStoredLists();
    bool migrateLegacyInputs();
    void moveAsideUnusable(const QByteArray *bytesRead, const QString &why);
    void reportSaveFailure(const QString &detail, bool diskFull = false);

    // Bookmarks.
    void createMissingBookmarks();
    void beginBookmarkAccess();

    // Built-in lists.
    QList<AppItem> appItems(const QList<std::pair<QString, QStringList>> &pairs) const;
    // A list or item of the built-in lists named from the catalog, and the name it has now.
    struct BuiltInName
    {
        QUuid id;
        QString given;
        QString (*text)();
    };
    QList<BuiltInName> builtInNames() const;

    // Launching and missing items.
    void searchMovedFile(const QUuid &itemID, const QByteArray &bookmark);
    void movedFileSearchEnded(const QUuid &itemID, const QByteArray &bookmark,
                              const std::optional<QString> &foundPath);
    void handleMissing(const AppItem &item);
    void locate(const AppItem &item);
    void updateEverywhere(const QUuid &itemID, const std::function<void(AppItem &)> &change);
    void removeEverywhere(const QUuid &itemID);

    // Groups.
    std::optional<AppItem> extractFromOpenSubList(const QUuid &itemID);
    void pruneOpenSubListIfEmpty();

    QList<AppList> m_lists;
    AppLanguage m_language;
    LauncherAppearance m_appearance;
    int m_activeListIndex = 0;
    bool m_hotkeyInUse = false;
    double m_launcherMaxRadius = 434.0;
    std::optional<QUuid> m_openSubListID;

    QString m_supportDir;
    StoreServices *m_services = nullptr;
    StorePrompts *m_prompts = nullptr;
    // Item id -> path whose access was started in this run.
    QHash<QUuid, QString> m_accessedURLs;
    // Moved files: the items whose paths were gone at the last bookmark pass, the bookmarks
    // being looked for now, those not found this run (never looked for again), and the
    // launches waiting for a search. One search at a time, off the main thread.
    bool m_followMovedItems = false;
    QHash<QUuid, QByteArray> m_pathsGone;
    QSet<QByteArray> m_searching;
    QSet<QByteArray> m_searchedInVain;
    QHash<QByteArray, QUuid> m_launchesWaiting;
    QThreadPool m_movedFileSearches;
    bool m_saveFailureShown = false;
    // Set when this start made the built-in lists.
    QList<BuiltInName> m_builtInNames;
    bool m_listsFromEarlierFormat = false; // this start took its lists from the legacy inputs
    // Set when lists.json exists but could neither be used nor moved aside: it is then never
    // overwritten in this run, and saving reports this reason instead.
    std::optional<QString> m_saveBlockedReason;
};
