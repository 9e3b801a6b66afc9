#include "model/AtomicFileWrite.h"

#include <QSaveFile>

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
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
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
