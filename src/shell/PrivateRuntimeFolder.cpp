#include "shell/PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString userName()
{
    // The same name Qt gives its own fallback runtime folder, so both agree where they meet.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? int(size) : 16384, '\0');
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found
        && found->pw_name && *found->pw_name)
        return QFile::decodeName(found->pw_name);
    return QString::number(::geteuid());
}
} // namespace

namespace {
// What keeps this folder from being a private one of ours; empty when nothing does.
QString whyNotPrivate(const QString &path, const struct stat &st)
{
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder (a link or a file is in its place)").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    if ((st.st_mode & 07777) != S_IRWXU)
        return QStringLiteral("%1 is not private (its mode is %2, not 0700)")
            .arg(path, QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return {};
}
} // namespace

QString PrivateRuntimeFolder::checkPrivate(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QStringLiteral("\"%1\" is not an absolute path").arg(path);
    const QByteArray native = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(native.constData(), &seen) != 0)
        return QStringLiteral("%1 cannot be read (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (QString problem = whyNotPrivate(path, seen); !problem.isEmpty())
        return problem;
    // Checked again as opened, without following a link: what is used is what was checked,
    // even if the name was swapped meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("%1 cannot be opened (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat opened {};
    const bool statted = ::fstat(fd, &opened) == 0;
    ::close(fd);
    if (!statted || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
        return QStringLiteral("%1 changed while it was checked").arg(path);
    return whyNotPrivate(path, opened);
}

QString PrivateRuntimeFolder::makePrivate(const QString &path)
{
    if (!path.isEmpty() && QDir::isAbsolutePath(path)
        && ::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QStringLiteral("%1 cannot be made (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Made now or there before (perhaps by someone else, in advance): checked either way.
    return checkPrivate(path);
}

PrivateRuntimeFolder PrivateRuntimeFolder::locate()
{
    QString whyNotSession;
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty()) {
        whyNotSession = checkPrivate(session);
        if (whyNotSession.isEmpty())
            return {session, {}};
    }
    const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QString whyNotFallback = makePrivate(fallback);
    if (whyNotFallback.isEmpty())
        return {fallback, {}};
    const QString sessionReason = session.isEmpty() ? QStringLiteral("XDG_RUNTIME_DIR is not set")
                                               : QStringLiteral("XDG_RUNTIME_DIR: ") + whyNotSession;
    return {{}, QStringLiteral("No private runtime folder for the lock: %1, and %2.").arg(sessionReason, whyNotFallback)};
}
