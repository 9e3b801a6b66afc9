#pragma once

#include <QByteArray>
#include <QFile>

// Figures the kernel keeps about this process (/proc/self/status).
namespace ProcessStatus {

// A field given in KiB ("VmRSS" now resident, "VmHWM" the peak); -1 when it cannot be read.
inline long kibibytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace ProcessStatus
