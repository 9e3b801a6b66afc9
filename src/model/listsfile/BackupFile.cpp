#include "model/listsfile/BackupFile.h"

#include "model/listsfile/BoundedRead.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> BackupFile::read(const QString &path)
{
    // Non-blocking, so that opening a pipe cannot hang; the type and size are checked on
    // the descriptor that is then read, not on the name.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
        ::close(fd);
        return std::nullopt;
    }
    // Never more than one byte past the limit, so a file that grows meanwhile is caught too.
    QFile file;
    QByteArray data;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        data = BoundedRead::upTo(file, maxSize);
    const bool complete = file.isOpen() && file.error() == QFileDevice::NoError && data.size() <= maxSize;
    file.close();
    ::close(fd);
    if (!complete)
        return std::nullopt;
    return data;
}
