// Backups: all lists as portable data, and taking lists back in from such data.
#include "model/AppState.h"

#include "model/listsfile/BackupFile.h"
#include "model/ListArrangement.h"
#include "model/listsfile/ListsCodec.h"
#include "model/listsfile/ListsLimits.h"
#include "model/listsfile/ListsTransfer.h"

#include <QDir>

std::optional<QByteArray> AppState::exportListsData() const
{
    const QByteArray data = ListsCodec::encodeLists(ListsTransfer::forExport(m_lists, QDir::homePath()));
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

int AppState::importableListCount(const QByteArray &data) const
{
    const std::optional<QList<AppList>> lists = ListsCodec::decodeLists(data);
    // Lists that no store may hold count as none.
    return lists && !ListsLimits::itemExcess(*lists) ? int(lists->size()) : 0;
}

AppState::ImportOutcome AppState::importLists(const QByteArray &data, bool append)
{
    const std::optional<QList<AppList>> decoded = ListsCodec::decodeLists(data);
    if (!decoded || decoded->isEmpty())
        return ImportOutcome::unreadable;
    if (append && m_lists.size() >= ListArrangement::maxLists)
        return ImportOutcome::noRoom;

    const QList<AppList> imported = ListsTransfer::withHomeExpanded(*decoded, QDir::homePath());
    const QList<AppList> result = append ? m_lists + ListsTransfer::takenForAdding(imported, m_lists.size())
                                         : ListsTransfer::takenForReplacing(imported);
    // Lists that could not be saved, or that the next start would refuse, are not taken in:
    // nothing changes, and the user is told the import failed.
    if (ListsLimits::itemExcess(result)
        || ListsLimits::fitsOnDisk(result, ListsCodec::encodeLists(result).size()))
        return ImportOutcome::tooLarge;

    m_lists = result;
    Q_EMIT listsChanged();
    if (!append) {
        setActiveListIndex(0);
        setOpenSubListID(std::nullopt);
    }
    save();
    createMissingBookmarks();
    beginBookmarkAccess();
    return ImportOutcome::imported;
}

std::optional<QByteArray> AppState::readImportFile(const QString &path)
{
    return BackupFile::read(path);
}
