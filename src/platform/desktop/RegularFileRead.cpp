#include "platform/desktop/RegularFileRead.h"

#include "model/listsfile/BoundedRead.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool fits(const struct stat &info, qint64 maxBytes)
{
    return S_ISREG(info.st_mode) && info.st_size <= maxBytes;
}
} // namespace

std::optional<QByteArray> RegularFileRead::bytes(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    // Checked before the open too: opening a device can have effects of its own.
    if (native.isEmpty() || ::stat(native.constData(), &info) != 0 || !fits(info, maxBytes))
        return std::nullopt;
    // Never waits for a writer, should a pipe have taken the file's place since.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    if (::fstat(fd, &info) == 0 && fits(info, maxBytes)) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            QByteArray read = BoundedRead::upTo(file, maxBytes);
            if (read.size() <= maxBytes && file.error() == QFileDevice::NoError)
                result = std::move(read);
        }
    }
    ::close(fd);
    return result;
}
