// Backups: all lists as portable data, and taking lists back in from such data.
#include "model/AppState.h"

#include "model/BackupFile.h"
#include "model/ListArrangement.h"
#include "model/ListsCodec.h"
#include "model/ListsTransfer.h"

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
    return lists ? int(lists->size()) : 0;
}

AppState::ImportOutcome AppState::importLists(const QByteArray &data, bool append)
{
    const std::optional<QList<AppList>> decoded = ListsCodec::decodeLists(data);
    if (!decoded || decoded->isEmpty())
        return ImportOutcome::unreadable;
    if (append && m_lists.size() >= ListArrangement::maxLists)
        return ImportOutcome::noRoom;

    const QList<AppList> imported = ListsTransfer::withHomeExpanded(*decoded, QDir::homePath());
    if (append) {
        m_lists.append(ListsTransfer::takenForAdding(imported, m_lists.size()));
        Q_EMIT listsChanged();
    } else {
        m_lists = ListsTransfer::takenForReplacing(imported);
        Q_EMIT listsChanged();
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
