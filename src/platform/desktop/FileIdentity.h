#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

typedef struct _GFileInfo GFileInfo;

// Which file a path names, as GIO tells it without following a symbolic link: the file's
// own id (device and inode), the id of its file system and its type, its birth time where the
// file system keeps one, plus, for a regular file, its size and modification time. A rename or
// a move within one file system keeps all of them; the birth time (and a file's size and time)
// guard against an inode number reused by another file or folder.
struct FileIdentity
{
    QByteArray file;       // GIO's id::file
    QByteArray filesystem; // GIO's id::filesystem
    int type = 0;          // GFileType
    qint64 size = -1;      // regular files only, else -1
    qint64 modifiedUsec = -1;
    qint64 createdUsec = -1; // -1 when the file system (or an older record) gives none

    bool operator==(const FileIdentity &) const = default;
    bool isRegularFile() const;
    // The same file: every field equal, the birth time only where both know one.
    bool isSameFile(const FileIdentity &other) const;

    // The attributes a GFileInfo needs for fromInfo().
    static const char *attributes();
    // None when nothing exists at the path.
    static std::optional<FileIdentity> of(const QString &path);
    static std::optional<FileIdentity> fromInfo(GFileInfo *info);
};
