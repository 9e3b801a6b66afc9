// Any bytes as an import file, through the store as the settings window drives it: counted,
// then taken in by replacing or adding, then moved about as the ring moves items (into a
// group, merged into a new one, into a group of another list). Whatever is on disk after
// each step the next start reads back, within the limits, and saves again as it stands; and
// no move ever gives a group a member that the lists file refuses.
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "model/listsfile/ListsLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir *folder = nullptr;
AppState *store = nullptr;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the next start does with the file: read it, check it, save it again. And what the
// store holds is what it could save.
void checkOnDisk()
{
    const QByteArray onDisk = readAll(store->listsFilePath());
    const std::optional<QList<AppList>> read = ListsCodec::decodeLists(onDisk);
    if (onDisk.size() > ListsLimits::maxFileBytes || !read || read->isEmpty()
        || ListsLimits::itemExcess(*read) || ListsLimits::fitsOnDisk(*read, onDisk.size())
        || ListsCodec::encodeLists(*read) != onDisk)
        std::abort(); // an import or a move put on disk what the next start would refuse or change
    if (ListsCodec::nestingProblem(store->lists()))
        std::abort(); // a move made a group member that no save may write
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    // The store, its preferences and the "~" of imported paths stay inside the folder.
    qputenv("HOME", folder->filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder->filePath(QStringLiteral("config")).toUtf8());
    QDir().mkpath(folder->filePath(QStringLiteral("support")));
    store = new AppState(folder->filePath(QStringLiteral("support")), nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses adding (while there is room) or replacing; the rest is the file.
    const bool append = (data[0] & 1) && store->lists().size() < 8;
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (store->importableListCount(bytes) == 0)
        return 0;
    if (store->importLists(bytes, append) != AppState::ImportOutcome::imported)
        return 0;
    checkOnDisk();

    // The first byte's other bits choose the items moved: the item at that place in the
    // active list, and the one after it, into the first group of this list and of the last.
    const QList<AppItem> top = store->currentItems();
    if (top.size() < 2)
        return 0;
    const qsizetype at = (data[0] >> 1) % top.size();
    const QUuid item = top[at].id;
    const QUuid next = top[(at + 1) % top.size()].id;
    const auto firstGroup = [](const QList<AppItem> &items) {
        const auto group = std::find_if(items.cbegin(), items.cend(), [](const AppItem &i) { return i.isSubList; });
        return group == items.cend() ? QUuid() : group->id;
    };
    store->moveItemToSubList(item, firstGroup(top));
    checkOnDisk();
    store->mergeIntoNewGroup(next, item);
    checkOnDisk();
    const QUuid lastList = store->lists().constLast().id;
    const QUuid lastGroup = firstGroup(store->lists().constLast().items);
    store->moveTopLevelItem(next, lastGroup, lastList);
    checkOnDisk();
    return 0;
}

