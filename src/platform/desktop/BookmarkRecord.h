#pragma once

#include "platform/desktop/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A file's bookmark, as kept in an item's bookmarkData: a versioned record of the file's URI
// and of which file it was, so that the file is found again after a rename or a move.
//
//   WHBM2\n<file URI>\nid=<id::file>\nfs=<id::filesystem>\ntype=<GFileType>[\nsize=<bytes>\nmtime=<microseconds>][\nbtime=<microseconds>]
//
// Size and time are there for regular files only; the birth time where the file system keeps
// one (records made before it was kept have none, and match on the rest). Records of the first version ("WHBM1\n"
// and the URI) still resolve while something exists at their path, as stale so that they
// are written anew. Bytes that are not such a record (bookmarks made on macOS) are kept by
// the lists as they are but never resolve.
class BookmarkRecord
{
public:
    // None when nothing exists at the path (a bookmark names an existing file or folder).
    static std::optional<QByteArray> make(const QString &path);

    struct Resolved
    {
        QString path;
        bool isStale = false; // the record should be made anew of this path
    };
    // Where the recorded file is now: at its path, stale when something else lies there now
    // (a file saved by replacing it, or edited); when the path is gone, wherever the search
    // finds the same file, always stale. None when it is not found, or the bytes are not ours.
    static std::optional<Resolved> resolve(const QByteArray &record);
    // The two halves of resolve(): the recorded path alone (quick), and the search for a
    // file whose path is gone (up to MovedFileSearch's budget; safe on any thread).
    static std::optional<Resolved> resolveAtPath(const QByteArray &record);
    static std::optional<Resolved> findMoved(const QByteArray &record);

    struct Contents
    {
        QString path;
        std::optional<FileIdentity> identity; // none in a first-version record
    };
    static std::optional<Contents> read(const QByteArray &record);
};
