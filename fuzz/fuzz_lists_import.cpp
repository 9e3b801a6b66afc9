// Any bytes as an import file, through the store as the settings window drives it: counted,
// then taken in by replacing or adding. Whatever is taken in is on disk, and the next start
// reads it back, within the limits, and saves it again as it stands.
#include "model/AppState.h"
#include "model/ListsCodec.h"
#include "model/ListsLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

    // What the next start does with the file: read it, check it, save it again.
    const QByteArray onDisk = readAll(store->listsFilePath());
    const std::optional<QList<AppList>> read = ListsCodec::decodeLists(onDisk);
    if (onDisk.size() > ListsLimits::maxFileBytes || !read || read->isEmpty()
        || ListsLimits::itemExcess(*read) || ListsLimits::fitsOnDisk(*read, onDisk.size())
        || ListsCodec::encodeLists(*read) != onDisk)
        std::abort(); // an import put on disk what the next start would refuse or change
    return 0;
}
