#include "preferences/WritableTarget.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

std::optional<QString> WritableTarget::of(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // Nothing there (or no way there): the write itself creates it or says why it cannot.
    if (::lstat(native.constData(), &st) != 0)
        return path;
    if (S_ISREG(st.st_mode))
        return path;
    if (!S_ISLNK(st.st_mode))
        return std::nullopt;
    // The whole chain at once: a dangling link or a loop gives no path at all.
    char resolved[PATH_MAX];
    if (!::realpath(native.constData(), resolved) || ::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return QFile::decodeName(resolved);
}
