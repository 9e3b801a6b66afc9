#pragma once

#include <QByteArray>

class QIODevice;

// Reading a file whose size has a limit. The buffer grows with what arrives, so a small file
// costs a small buffer, not one the size of the limit.
namespace BoundedRead {

// Everything up to the end, but never more than one byte past `limit`: a result longer than
// `limit` means the device holds too much. Errors are left on the device.
QByteArray upTo(QIODevice &device, qint64 limit);

} // namespace BoundedRead
