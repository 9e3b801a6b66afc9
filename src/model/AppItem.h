#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One launcher entry: an application, a file, a folder, a web link or a group.
// A plain value; two items are equal when every field is equal (members in order).
struct AppItem
{
    QUuid id = QUuid::createUuid();
    QString name;
    // The desktop file ID of an application ("org.gnome.Nautilus.desktop"); empty otherwise.
    QString bundleIdentifier;
    // Path of the application's desktop file, the file or the folder; a link's address;
    // empty for a group.
    QString appPath;
    bool isFolder = false;
    bool isURL = false;
    // The hex text of one of folderTintPresets() ("#3B82F6").
    std::optional<QString> folderTint;
    std::optional<QByteArray> bookmarkData;
    bool isSubList = false;
    // A group's members in ring order; absent on every other kind.
    std::optional<QList<AppItem>> subItems;

    // The kind as every view tells it: a group, else a link, else a folder, else an
    // application when appPath names one (isApplicationPath), else a file.
    bool isApplication() const;
    bool isFile() const;

    // Groups are one level deep: a group's member holds no members of its own (an empty
    // member list is harmless). The lists file refuses any other member, so every path that
    // puts an item into a group, and every save, keeps to this.
    bool mayBeGroupMember() const { return !subItems || subItems->isEmpty(); }

    bool operator==(const AppItem &other) const;
    bool operator!=(const AppItem &other) const { return !(*this == other); }
};
