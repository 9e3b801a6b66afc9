#pragma once

#include "model/AppItem.h"
#include "model/AppList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The JSON form of lists and items: the lists file, the legacy item arrays and the export
// and import data.
//
// Reading is strict: a missing or null required key, a value of the wrong JSON type (a
// number for a Boolean included), an id that is not a 36-character UUID, Base64 that does
// not decode or a theme that names no theme, anywhere in the document, makes the whole
// document unreadable and nothing of it is returned. Keys it does not know are ignored.
// Malformed or hostile input (invalid UTF-8, absurd nesting, junk) is unreadable as well,
// and so is a group member that has members of its own: groups are one level deep.
//
// Writing gives pretty-printed UTF-8 with every object's keys in ascending order, ids as
// upper-case UUIDs, bytes as padded Base64, and the forward slash escaped ("\/"), as lists
// files made by the macOS program are written. Optional members are written only when
// present: "bookmarkData", "folderTint" and "subItems" (an empty member list as []).
class ListsCodec
{
public:
    // A JSON array of list objects. On failure, *error (when given) says what was wrong.
    static std::optional<QList<AppList>> decodeLists(const QByteArray &json, QString *error = nullptr);
    static QByteArray encodeLists(const QList<AppList> &lists);

    // A bare JSON array of item objects (the legacy "apps.json" and "launcherApps").
    static std::optional<QList<AppItem>> decodeItems(const QByteArray &json, QString *error = nullptr);
    static QByteArray encodeItems(const QList<AppItem> &items);

    // Why decodeLists() would refuse these lists once written (a member that holds members,
    // see AppItem::mayBeGroupMember), or nothing. Every save checks it first.
    static std::optional<QString> nestingProblem(const QList<AppList> &lists);
};
