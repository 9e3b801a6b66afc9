#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
inline Made make(Leads leads, const QString &link, const QString &scratch, const QByteArray &contents = {})
{
    QDir().mkpath(scratch);
    Made made;
    switch (leads) {
    case Leads::toRegularFile: {
        made.target = scratch + QStringLiteral("/regular-file");
        QFile file(made.target);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            made.skipReason = QStringLiteral("could not write %1").arg(made.target);
        break;
    }
    case Leads::toDevice:
        made.target = scratch + QStringLiteral("/fakenull");
        if (::mknod(QFile::encodeName(made.target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            made.skipReason = ::geteuid() != 0 ? QStringLiteral("making a device node needs root")
                                               : QStringLiteral("mknod failed in %1").arg(scratch);
        break;
    case Leads::toPipe:
        made.target = scratch + QStringLiteral("/pipe");
        if (::mkfifo(QFile::encodeName(made.target).constData(), 0600) != 0)
            made.skipReason = QStringLiteral("mkfifo failed in %1").arg(scratch);
        break;
    case Leads::nowhere:
        made.target = scratch + QStringLiteral("/not-there-yet");
        break;
    case Leads::roundInALoop:
        // link -> other -> link
        made.target = scratch + QStringLiteral("/other-link");
        if (::symlink(QFile::encodeName(link).constData(), QFile::encodeName(made.target).constData()) != 0)
            made.skipReason = QStringLiteral("symlink failed in %1").arg(scratch);
        break;
    }
    if (made.skipReason.isEmpty()) {
        QDir().mkpath(QFileInfo(link).absolutePath());
        if (::symlink(QFile::encodeName(made.target).constData(), QFile::encodeName(link).constData()) != 0)
            made.skipReason = QStringLiteral("symlink failed for %1").arg(link);
    }
    return made;
}

// What is at `path` without following a link there: its type, and for a link where it leads,
// for a device its numbers, for a regular file its bytes. Two equal descriptions mean
// nothing was changed.
inline QString describe(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(native.constData(), target, sizeof target);
        return QStringLiteral("link to ") + QFile::decodeName(QByteArray(target, n < 0 ? 0 : int(n)));
    }
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("character device %1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISREG(st.st_mode)) {
        QFile file(path);
        if (st.st_size > 1024 * 1024 || !file.open(QIODevice::ReadOnly))
            return QStringLiteral("file of %1 bytes").arg(st.st_size);
        return QStringLiteral("file holding ") + QString::fromUtf8(file.readAll().toPercentEncoding());
    }
    return QStringLiteral("something else");
}

} // namespace LinkFixtures
