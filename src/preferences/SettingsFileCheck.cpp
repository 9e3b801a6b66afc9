#include "preferences/SettingsFileCheck.h"

#include "preferences/WritableTarget.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Moves what is at `path` to Wrenhollow-corrupt-<stamp>.conf beside it; the new path, or
// nothing when it could not be moved.
std::optional<QString> moveAside(const QString &path)
{
    const QFileInfo info(path);
    const QString stamp = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString name = QStringLiteral("%1-corrupt-%2%3.%4")
                                 .arg(info.completeBaseName(), stamp,
                                      n == 1 ? QString() : QStringLiteral("-%1").arg(n), info.suffix());
        const QString backup = info.path() + QLatin1Char('/') + name;
        // Never over an earlier backup, nor through a link someone put under its name.
        const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(backup);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return backup;
        if (errno == EEXIST)
            continue;
        // A file system without that flag: the name is looked at first instead.
        if (errno != EINVAL || QFileInfo::exists(backup) || QFileInfo(backup).isSymLink())
            return std::nullopt;
        return ::rename(from.constData(), to.constData()) == 0 ? std::optional<QString>(backup) : std::nullopt;
    }
    return std::nullopt;
}
} // namespace

SettingsFileCheck SettingsFileCheck::of(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // Nothing there: the first write makes it.
    if (::lstat(native.constData(), &st) != 0)
        return {};
    const bool link = S_ISLNK(st.st_mode);
    if (link) {
        if (!WritableTarget::of(path)) {
            qWarning().noquote() << QStringLiteral("[Wrenhollow] %1 does not lead to a regular file: the settings are "
                                                   "not written there")
                                        .arg(QDir::toNativeSeparators(path));
            return {false, SettingsNotice{SettingsNotice::Kind::notARegularFile, path}};
        }
        ::stat(native.constData(), &st);
    }
    if (S_ISREG(st.st_mode) && st.st_size <= maxBytes)
        return {};

    // Its bytes stay whole under the new name, and the settings start afresh.
    const QString why = S_ISREG(st.st_mode) ? QStringLiteral("too large") : QStringLiteral("not a regular file");
    if (const std::optional<QString> backup = moveAside(path)) {
        qWarning().noquote() << QStringLiteral("[Wrenhollow] %1 unreadable (%2) — moved aside to %3")
                                    .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(*backup));
        return {true, SettingsNotice{SettingsNotice::Kind::setAside, *backup}};
    }
    qWarning().noquote() << QStringLiteral("[Wrenhollow] %1 unreadable (%2) and could not be moved aside: the "
                                           "settings are not written there")
                                .arg(QDir::toNativeSeparators(path), why);
    return {false, SettingsNotice{SettingsNotice::Kind::leftAsItIs, path}};
}
