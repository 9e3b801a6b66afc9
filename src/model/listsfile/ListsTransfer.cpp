/*
 * Rewrites copies of the lists as they leave for a backup or come back in. The path and id
 * transforms take their lists by value, walk them through forEachItem with a small change
 * function, and return the altered copy. Export and expansion mirror each other on file paths,
 * while the two import functions cut the count to the limit and differ in whether ids are renewed.
 */
#include "model/listsfile/ListsTransfer.h"

#include "model/ListArrangement.h"

#include <QDir>
#include <QHash>
#include <QUuid>

#include <functional>

using ItemChange = std::function<void(AppItem &)>;

// Applies the change to every item of the array and, below it, of every member array.
static void forEachItem(QList<AppItem> &items, const ItemChange &change)
{
    for (AppItem &item : items) {
        change(item);
        if (item.subItems)
            forEachItem(*item.subItems, change);
    }
}

static void forEachItem(QList<AppList> &lists, const ItemChange &change)
{
    for (AppList &list : lists) {
        forEachItem(list.items, change);
        forEachItem(list.snapshot, change);
    }
}

// A home folder that can stand for a prefix: "/" or nothing would swallow every path.
static QString usableHome(const QString &home)
{
    if (home.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(home);
    return clean == QLatin1String("/") ? QString() : clean;
}

QString ListsTransfer::abbreviatedWithTilde(const QString &path, const QString &home)
{
    const QString h = usableHome(home);
    if (h.isEmpty())
        return path;
    if (path == h)
        return QStringLiteral("~");
    // The added slash keeps a sibling out: with home /home/ann, /home/annex/x stays as it is.
    if (path.startsWith(h + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(h.size());
    return path;
}

QString ListsTransfer::expandedTilde(const QString &path, const QString &home)
{
    if (home.isEmpty())
        return path;
    const QString h = QDir::cleanPath(home);
    if (path == QLatin1String("~"))
        return h;
    // A home of "/" is accepted here, though it never abbreviates: "~/x" then becomes "/x",
    // without the doubled slash that plain joining would give.
    if (path.startsWith(QLatin1String("~/")))
        return h == QLatin1String("/") ? path.mid(1) : h + path.mid(1);
    return path;
}

static bool hasFilePath(const AppItem &item)
{
    // URL items and items without a path must pass through both path transforms unchanged.
    return !item.isURL && !item.appPath.isEmpty();
}

QList<AppList> ListsTransfer::forExport(QList<AppList> lists, const QString &home)
{
    forEachItem(lists, [&](AppItem &item) {
        item.bookmarkData.reset();
        if (hasFilePath(item))
            item.appPath = abbreviatedWithTilde(item.appPath, home);
    });
    return lists;
}

QList<AppList> ListsTransfer::withHomeExpanded(QList<AppList> lists, const QString &home)
{
    forEachItem(lists, [&](AppItem &item) {
        if (hasFilePath(item))
            item.appPath = expandedTilde(item.appPath, home);
    });
    return lists;
}

QList<AppList> ListsTransfer::takenForAdding(QList<AppList> imported, qsizetype presentCount)
{
    // With six lists present and a limit of eight, two imports are taken; a full or overfull set
    // takes none.
    const qsizetype room = ListArrangement::maxLists - presentCount;
    if (room <= 0)
        return {};
    if (imported.size() > room)
        imported.resize(room);
    for (AppList &list : imported) {
        list.id = QUuid::createUuid();
        QHash<QUuid, QUuid> renewed;
        const ItemChange renew = [&](AppItem &item) {
            // The first sight of an old id makes its replacement; later sights reuse it.
            auto found = renewed.constFind(item.id);
            if (found == renewed.cend())
                found = renewed.insert(item.id, QUuid::createUuid());
            item.id = *found;
        };
        forEachItem(list.items, renew);
        forEachItem(list.snapshot, renew);
    }
    return imported;
}

QList<AppList> ListsTransfer::takenForReplacing(QList<AppList> imported)
{
    if (imported.size() > ListArrangement::maxLists)
        imported.resize(ListArrangement::maxLists);
    return imported;
}
