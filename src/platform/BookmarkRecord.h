#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A file's bookmark, as kept in an item's bookmarkData: the versioned record "WHBM1\n"
// followed by the file's URI. It resolves while something exists at that path and never
// goes stale. Bytes that are not such a record (bookmarks made on macOS) are kept by the
// lists as they are but never resolve.
class BookmarkRecord
{
public:
    // None when nothing exists at the path (a bookmark names an existing file or folder).
    static std::optional<QByteArray> make(const QString &path);
    // The path the record names, when it is one of ours and something exists there.
    static std::optional<QString> resolve(const QByteArray &record);
};
