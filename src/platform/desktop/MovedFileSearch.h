#pragma once

#include "platform/desktop/FileIdentity.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

typedef struct _GFile GFile;

// Finds a file or folder again by its identity after its recorded path is gone: first
// among the entries of the folder it was in (renamed in place), then among the entries of
// the user's folders and of its old grandparent folder, and of their subfolders (moved
// nearby). Symbolic links met on the way are never followed, no folder on another file
// system than the file's is opened, hidden folders are not entered and nothing in a trash
// counts as found.
//
// The search is bounded: it looks at no more than its entry budget of directory entries
// in all, so at worst it makes that many lstat() calls through GIO's enumerator, opens as
// many folders plus the nine starting folders, and asks for nine folders' own details.
class MovedFileSearch
{
public:
    static constexpr int defaultEntryBudget = 20000;

    explicit MovedFileSearch(FileIdentity wanted, int entryBudget = defaultEntryBudget);

    std::optional<QString> find(const QString &lostPath);

    // Home and its Desktop, Documents, Downloads, Music, Pictures and Videos folders.
    static QStringList userFolders();

    int entriesSeen() const { return m_entriesSeen; }
    int foldersOpened() const { return m_foldersOpened; }
    bool budgetSpent() const { return m_entriesSeen >= m_entryBudget; }

private:
    struct Folder
    {
        QString path;
        QByteArray id;
    };
    std::optional<Folder> startingFolder(const QString &path) const;
    // Looks through one folder's entries; collects its subfolders when asked to.
    bool scan(const Folder &folder, QList<Folder> *subfolders);
    bool inTrash(const QString &path) const;

    FileIdentity m_wanted;
    int m_entryBudget;
    int m_entriesSeen = 0;
    int m_foldersOpened = 0;
    QSet<QByteArray> m_visited;
    QString m_trash;
    std::optional<QString> m_found;
};
