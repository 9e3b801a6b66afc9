/*
 * Builds the store, makes the shared instance on demand, and answers which items are on show. The
 * active index and the open group's id are kept as plain values and checked against the lists at
 * each read through safeIndex() and openSubListIndex(), so a stale one falls back to an existing
 * list or to its top level. Setters change the member first and emit afterwards, so slots read the
 * new value.
 */
#include "model/AppState.h"

#include "model/LauncherScale.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "model/StoreLanguage.h"
#include "model/StorePrompts.h"
#include "model/StoreServices.h"
#include "model/UnconfiguredStore.h"

#include <vector>

static StoreServices *s_sharedServices = nullptr;
static StorePrompts *s_sharedPrompts = nullptr;
static AppState *s_sharedMade = nullptr;
static std::vector<std::function<void(AppState *)>> s_usesWaiting;


AppState::AppState(const QString &supportDir, StoreServices *services, StorePrompts *prompts,
                   QObject *parent)
    : QObject(parent)
    , m_language(StoreLanguage::current())
    , m_appearance(LauncherAppearance::stored())
    , m_supportDir(supportDir)
    , m_services(services)
    , m_prompts(prompts)
{
    if (!m_services) {
        static UnconfiguredStoreServices none;
        m_services = &none;
    }
    if (!m_prompts) {
        static UnconfiguredStorePrompts none;
        m_prompts = &none;
    }
    m_movedFileSearches.setMaxThreadCount(1);
    // The lists come first: the stored index is checked against them, and both bookmark passes
    // walk them. Bookmarks are made before access begins, so that new ones are resolved in the
    // same start.
    loadLists();
    const qint64 stored = Preferences::get(PreferenceKeys::activeListIndex);
    // With three lists, a stored 2 is kept, while 3 or -1 gives 0. The range is checked before
    // narrowing to int, so a huge number cannot wrap into a valid index.
    m_activeListIndex = (stored < 0 || stored >= m_lists.size()) ? 0 : int(stored);
    createMissingBookmarks();
    beginBookmarkAccess();
}

AppState::~AppState()
{
    // A search still running reports to this store: it ends first.
    m_movedFileSearches.clear();
    // Clearing drops the searches not yet begun; the wait is for the running one, which still
    // holds a pointer to this store.
    m_movedFileSearches.waitForDone();
}

void AppState::setSharedServices(StoreServices *services, StorePrompts *prompts)
{
    s_sharedServices = services;
    s_sharedPrompts = prompts;
}

AppState *AppState::shared()
{
    // Made on the main thread, which alone uses it; lives for the whole run and is never
    // destroyed, as every change is already on disk. Set before the waiting uses run, so that
    // what they call finds the store made.
    if (!s_sharedMade) {
        // Without the desktop's services every item would read as missing and nothing would
        // open: a start that forgot to register them must not go on as if it had.
        Q_ASSERT_X(s_sharedServices && s_sharedPrompts, "AppState::shared", "setSharedServices() not called");
        // Assertions vanish from release builds, so this check stops the program there as well.
        if (!s_sharedServices || !s_sharedPrompts)
            qFatal("AppState::shared() was called before setSharedServices()");
        s_sharedMade = new AppState(defaultSupportDir(), s_sharedServices, s_sharedPrompts);
        // The queue is emptied before it is walked. A use that calls whenSharedMade() itself runs
        // at once, as the store is already set, and does not alter the vector during the loop.
        for (const auto &use : std::exchange(s_usesWaiting, {}))
            use(s_sharedMade);
    }
    return s_sharedMade;
}

AppState *AppState::sharedIfMade()
{
    return s_sharedMade;
}

void AppState::whenSharedMade(std::function<void(AppState *)> use)
{
    if (s_sharedMade)
        use(s_sharedMade);
    else
        s_usesWaiting.push_back(std::move(use));
}

void AppState::setLanguage(AppLanguage language)
{
    m_language = language;
    StoreLanguage::apply(language);
    Q_EMIT languageChanged();
}

void AppState::setAppearance(LauncherAppearance appearance)
{
    m_appearance = appearance;
    Preferences::set(PreferenceKeys::launcherAppearance, appearance.rawValue());
    Q_EMIT appearanceChanged();
}

void AppState::setHotkeyInUse(bool inUse)
{
    if (m_hotkeyInUse == inUse)
        return;
    m_hotkeyInUse = inUse;
    Q_EMIT hotkeyInUseChanged();
}

void AppState::setLauncherMaxRadius(double radius)
{
    if (m_launcherMaxRadius == radius)
        return;
    m_launcherMaxRadius = radius;
    Q_EMIT launcherMaxRadiusChanged();
}

void AppState::setOpenSubListID(std::optional<QUuid> id)
{
    // The id is stored unchecked; openSubListIndex() decides at each read whether it still names a
    // group.
    if (m_openSubListID == id)
        return;
    m_openSubListID = id;
    Q_EMIT openSubListIDChanged();
}

void AppState::setActiveListIndex(int index)
{
    if (m_activeListIndex != index) {
        m_activeListIndex = index;
        Q_EMIT activeListIndexChanged();
    }
    // Written even when the index is unchanged: the constructor may have fallen back to 0 while
    // the preference still holds an unusable number.
    Preferences::set(PreferenceKeys::activeListIndex, index);
}

void AppState::postActiveListChanged()
{
    Q_EMIT wrenhollowActiveListChanged();
}

double AppState::launcherScale()
{
    return ::launcherScale();
}

int AppState::safeIndex() const
{
    // With no lists the upper bound below would be -1, and std::clamp is undefined when the bounds
    // are reversed. Otherwise, index 4 with three lists gives 2.
    if (m_lists.isEmpty())
        return 0;
    return std::clamp(m_activeListIndex, 0, int(m_lists.size()) - 1);
}

std::optional<qsizetype> AppState::openSubListIndex() const
{
    if (!m_openSubListID || m_lists.isEmpty())
        return std::nullopt;
    const QList<AppItem> &items = m_lists[safeIndex()].items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The first item with the id settles it: if it is no longer a group, nothing counts as
        // open.
        if (items[i].id == *m_openSubListID)
            return items[i].isSubList ? std::optional<qsizetype>(i) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<AppItem> AppState::openSubList() const
{
    const std::optional<qsizetype> at = openSubListIndex();
    if (!at)
        return std::nullopt;
    return m_lists[safeIndex()].items[*at];
}

QList<AppItem> AppState::currentItems() const
{
    if (m_lists.isEmpty())
        return {};
    // An open group without a member list shows as empty; it does not fall back to the top level.
    if (const std::optional<qsizetype> at = openSubListIndex())
        return m_lists[safeIndex()].items[*at].subItems.value_or(QList<AppItem>());
    return m_lists[safeIndex()].items;
}

ListTheme AppState::currentTheme() const
{
    return m_lists.isEmpty() ? ListTheme(ListTheme::blue) : m_lists[safeIndex()].theme;
}

QList<AppItem> AppState::snapshot() const
{
    return m_lists.isEmpty() ? QList<AppItem>() : m_lists[safeIndex()].snapshot;
}

// The pointer reaches into m_lists, so use it at once: changing the lists can leave it dangling,
// and after a copy of them a write through it could reach the shared data.
QList<AppItem> *AppState::currentItemsForChange()
{
    if (m_lists.isEmpty())
        return nullptr;
    AppList &active = m_lists[safeIndex()];
    if (const std::optional<qsizetype> at = openSubListIndex()) {
        AppItem &group = active.items[*at];
        // An absent member list is made present here, even if the caller then adds nothing.
        if (!group.subItems)
            group.subItems = QList<AppItem>();
        return &*group.subItems;
    }
    return &active.items;
}

void AppState::openSubList(const QUuid &groupID)
{
    if (m_lists.isEmpty())
        return;
    for (const AppItem &item : std::as_const(m_lists[safeIndex()].items)) {
        if (item.id != groupID)
            continue;
        // An id that belongs to some other kind of item leaves the open group as it was.
        if (!item.isSubList)
            return;
        // The id is set before the notice, so listeners already find the group's members in
        // currentItems().
        setOpenSubListID(groupID);
        postActiveListChanged();
        return;
    }
}

void AppState::closeSubList()
{
    if (!m_openSubListID)
        return;
    setOpenSubListID(std::nullopt);
    postActiveListChanged();
}
