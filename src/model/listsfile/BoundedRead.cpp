/*
 * Reads a device in chunks until it ends, fails or has given one byte beyond the limit.
 */
#include "model/listsfile/BoundedRead.h"

#include <QIODevice>
#include <algorithm>

QByteArray BoundedRead::upTo(QIODevice &device, qint64 limit)
{
    QByteArray bytes;
    if (!device.isSequential())
        bytes.reserve(qsizetype(std::clamp<qint64>(device.size() - device.pos(), 0, limit + 1)));
    char chunk[64 * 1024];
    while (bytes.size() <= limit) {
        // With limit 10 and 8 bytes held, at most 3 more are asked for.
        const qint64 wanted = std::min<qint64>(sizeof chunk, limit + 1 - bytes.size());
        const qint64 n = device.read(chunk, wanted);
        if (n <= 0)
            break;
        bytes.append(chunk, qsizetype(n));
    }
    return bytes;
}
