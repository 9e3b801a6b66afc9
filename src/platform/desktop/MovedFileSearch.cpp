/*
 * Looks for a file by its recorded identity instead of its path, reading folders from the nearest
 * place outwards. find() orders the starting folders, startingFolder() checks each one and gets
 * its identity, and scan() reads one folder's entries, storing a match in m_found and collecting
 * subfolders when asked. Those subfolders are read in a last round and no deeper. The entry count,
 * the visited set and the found path are kept in the object and never reset here, so each search
 * takes a fresh object.
 */
#include "platform/desktop/MovedFileSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gio/gio.h>

MovedFileSearch::MovedFileSearch(FileIdentity wanted, int entryBudget)
    : m_wanted(std::move(wanted))
    , m_entryBudget(entryBudget)
    , m_trash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash"))
{
}

QStringList MovedFileSearch::userFolders()
{
    // Home has to stay first: find() takes it off the front of this list to search it last.
    QStringList folders{QDir::homePath()};
    for (const auto location : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
                                QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
                                QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // A user folder set to home itself, or two folders sharing one path, are listed once.
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

std::optional<QString> MovedFileSearch::find(const QString &lostPath)
{
    // A relative path would be resolved against the process's working directory, which says
    // nothing about where the file was.
    if (m_wanted.file.isEmpty() || !QDir::isAbsolutePath(lostPath))
        return std::nullopt;
    // For "/home/u/work/plan/a.txt" the parent is "/home/u/work/plan" and the grandparent
    // "/home/u/work".
    const QString parent = QFileInfo(lostPath).absolutePath();
    const QString grandparent = QFileInfo(parent).absolutePath();

    if (const auto folder = startingFolder(parent); folder && scan(*folder, nullptr))
        return m_found;
    // Nearest first: the old grandparent (its folder renamed), the user's folders, and the
    // home last, whose many subfolders are most often not where the file went.
    QStringList starts = userFolders();
    const QString home = starts.takeFirst();
    // When the grandparent is home, it is not put first, since home is already due at the end.
    if (QDir::cleanPath(grandparent) != QDir::cleanPath(home))
        starts.prepend(grandparent);
    starts.append(home);
    QList<Folder> subfolders;
    for (const QString &start : std::as_const(starts)) {
        if (const auto folder = startingFolder(start); folder && scan(*folder, &subfolders))
            return m_found;
    }
    for (const Folder &folder : std::as_const(subfolders)) {
        if (scan(folder, nullptr))
            return m_found;
    }
    return std::nullopt;
}

// The starting folders are taken as the user's settings name them, through any symbolic
// link in their own path; only what lies inside them is never followed.
std::optional<MovedFileSearch::Folder> MovedFileSearch::startingFolder(const QString &path) const
{
    if (path.isEmpty())
        return std::nullopt;
    GFile *file = g_file_new_for_path(QFile::encodeName(path).constData());
    GFileInfo *info = g_file_query_info(file, FileIdentity::attributes(), G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (!info)
        return std::nullopt;
    const std::optional<FileIdentity> identity = FileIdentity::fromInfo(info);
    g_object_unref(info);
    // Moving a file to another file system creates a new file there, so a folder on one cannot
    // hold the wanted file.
    if (!identity || identity->type != G_FILE_TYPE_DIRECTORY || identity->filesystem != m_wanted.filesystem)
        return std::nullopt;
    return Folder{path, identity->file};
}

bool MovedFileSearch::inTrash(const QString &path) const
{
    // The added slash keeps a neighbour such as "Trash-old" from counting as the trash.
    if (path == m_trash || path.startsWith(m_trash + QLatin1Char('/')))
        return true;
    // Trash folders at the top of other mounts: .Trash/$uid and .Trash-$uid.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(),
                       [](const QString &part) { return part.startsWith(QLatin1String(".Trash")); });
}

bool MovedFileSearch::scan(const Folder &folder, QList<Folder> *subfolders)
{
    // Folders are told apart by identity, not path, so one that is both a starting folder and a
    // subfolder of home is read once.
    if (budgetSpent() || m_visited.contains(folder.id) || inTrash(folder.path))
        return false;
    // Marked before it is opened, so a folder that cannot be read is not tried again either.
    m_visited.insert(folder.id);

    GFile *dir = g_file_new_for_path(QFile::encodeName(folder.path).constData());
    GFileEnumerator *entries = g_file_enumerate_children(dir, FileIdentity::attributes(),
                                                         G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
    g_object_unref(dir);
    if (!entries)
        return false;
    ++m_foldersOpened;

    GFileInfo *info = nullptr;
    GFile *child = nullptr;
    // The enumerator owns info and child and replaces them at each step, so neither is released
    // here. At the end the call still succeeds but leaves info null. The budget is tested first,
    // so no entry beyond it is fetched.
    while (!budgetSpent() && g_file_enumerator_iterate(entries, &info, &child, nullptr, nullptr) && info) {
        ++m_entriesSeen;
        const std::optional<FileIdentity> identity = FileIdentity::fromInfo(info);
        if (!identity)
            continue;
        if (identity->isSameFile(m_wanted)) {
            char *path = g_file_get_path(child);
            m_found = QFile::decodeName(path);
            g_free(path);
            // Leaves the loop instead of returning, so that the enumerator is still released.
            break;
        }
        const char *name = g_file_info_get_name(info);
        // Only entering is refused for hidden folders: an entry with a leading dot was already
        // compared above and can itself be the match.
        if (subfolders && identity->type == G_FILE_TYPE_DIRECTORY && name && name[0] != '.'
            && identity->filesystem == m_wanted.filesystem) {
            char *path = g_file_get_path(child);
            subfolders->append(Folder{QFile::decodeName(path), identity->file});
            g_free(path);
        }
    }
    g_object_unref(entries);
    return m_found.has_value();
}
