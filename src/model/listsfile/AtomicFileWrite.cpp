#include "model/listsfile/AtomicFileWrite.h"

#include "l10n/L10n.h"
#include "preferences/WritableTarget.h"

#include <QDir>
#include <QSaveFile>

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &data)
{
    // QSaveFile would follow a link to whatever it names and rename its file over that.
    const std::optional<QString> target = WritableTarget::of(path);
    if (!target)
        return L::notARegularFile(QDir::toNativeSeparators(path));
    QSaveFile file(*target);
    // Unbuffered, and written until all is taken: a disk that fills up takes part of the
    // data without a word, and only the next write says why. (Buffered, the reason of a
    // failed write would be lost in commit().)
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qint64 written = 0; written < data.size();) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        written += n;
    }
    // Looked at again just before the rename: what was put there meanwhile is kept too.
    if (WritableTarget::of(*target) != target) {
        file.cancelWriting();
        return L::notARegularFile(QDir::toNativeSeparators(path));
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
