#pragma once

#include <QString>

// The folder where the single-instance lock and request socket live: one that only this user
// can reach, so nobody else can take the lock first or listen in their place. That is
// $XDG_RUNTIME_DIR when it is ours and private (mode 0700), else <temp>/runtime-<user>, made
// here when missing. Never a shared folder in their place: a start that finds neither usable
// refuses, saying why.
struct PrivateRuntimeFolder
{
    QString path;    // empty when there is none
    QString problem; // why there is none, one sentence

    static PrivateRuntimeFolder locate();
    // Makes `path` (mode 0700) unless it exists, then checks it as it is now: a real folder,
    // not a link, owned by this user and closed to everyone else. Empty when it is, else why not.
    static QString makePrivate(const QString &path);
    // The same check, without making anything.
    static QString checkPrivate(const QString &path);
};
