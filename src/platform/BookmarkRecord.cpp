/*
 * Turns an existing path into a header plus an encoded file URI and back. Reading rejects a record
 * at the first check it fails, and last of all asks whether the path still exists.
 */
#include "platform/BookmarkRecord.h"

#include <QFileInfo>
#include <QUrl>

static const QByteArray header = QByteArrayLiteral("WHBM1\n");

std::optional<QByteArray> BookmarkRecord::make(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    return header + QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded();
}

std::optional<QString> BookmarkRecord::resolve(const QByteArray &record)
{
    if (!record.startsWith(header))
        return std::nullopt;
    const QByteArray uri = record.mid(header.size());
    const QUrl url = QUrl::fromEncoded(uri, QUrl::StrictMode);
    // make encodes "?" and "#" within a name, so a query or fragment cannot come from it.
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (!path.startsWith(QLatin1Char('/')) || !QFileInfo::exists(path))
        return std::nullopt;
    return path;
}
