#pragma once

#include <QByteArray>
#include <QString>

// Links in the user's folders and what they lead to, made for real in a test's own folder.
namespace LinkFixtures {

enum class Leads { toRegularFile, toDevice, toPipe, nowhere, roundInALoop };

struct Made
{
    QString target;     // what the link leads to (for a loop, the other link)
    QString skipReason; // set when this kind cannot be made here
};

// Makes `link` a link of that kind, its target inside `scratch`; a regular target holds
// `contents`. A device is a character device node like /dev/null, made with mknod in
// `scratch`, which needs root.
Made make(Leads leads, const QString &link, const QString &scratch, const QByteArray &contents = {});

// What is at `path` without following a link there: its type, and for a link where it leads,
// for a device its numbers, for a regular file its bytes. Two equal descriptions mean
// nothing was changed.
QString describe(const QString &path);

} // namespace LinkFixtures
