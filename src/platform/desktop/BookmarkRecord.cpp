/*
 * Writes and reads bookmark records that hold a file's path together with its identity, so that a
 * file can be found again after it moved. make writes the header, the URI and then one key=value
 * line per known fact; read reverses this and also accepts the older form with a path alone.
 * resolve tries the recorded path first and turns to a search by identity only when that gives
 * nothing. In a result, true beside the path says that a new record is due.
 */
#include "platform/desktop/BookmarkRecord.h"

#include "platform/desktop/MovedFileSearch.h"

#include <QFileInfo>
#include <QUrl>

static const QByteArray firstHeader = QByteArrayLiteral("WHBM1\n");
static const QByteArray header = QByteArrayLiteral("WHBM2\n");

static QByteArray field(const char *key, const QByteArray &value) { return '\n' + QByteArray(key) + '=' + value; }

std::optional<QByteArray> BookmarkRecord::make(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<FileIdentity> identity = FileIdentity::of(absolute);
    if (!identity)
        return std::nullopt;
    QByteArray record = header + QUrl::fromLocalFile(absolute).toEncoded() + field("id", identity->file)
        + field("fs", identity->filesystem) + field("type", QByteArray::number(identity->type));
    // Size and modification time are written for regular files only, and readIdentity insists on
    // the same pairing.
    if (identity->isRegularFile())
        record += field("size", QByteArray::number(identity->size))
            + field("mtime", QByteArray::number(identity->modifiedUsec));
    // A negative birth time means it is unknown, so the line is left out.
    if (identity->createdUsec >= 0)
        record += field("btime", QByteArray::number(identity->createdUsec));
    return record;
}

static std::optional<QString> localPath(const QByteArray &uri)
{
    const QUrl url = QUrl::fromEncoded(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return path;
}

static std::optional<qint64> number(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Converting back and comparing admits one spelling per number: "7" passes, while "07", "+7"
    // and "-7" do not.
    if (!ok || value < 0 || QByteArray::number(value) != text)
        return std::nullopt;
    return value;
}

// The identity lines of a second-version record: each key once, in any order.
static std::optional<FileIdentity> readIdentity(const QList<QByteArray> &lines)
{
    FileIdentity identity;
    QSet<QByteArray> seen;
    for (const QByteArray &line : lines) {
        const qsizetype equals = line.indexOf('=');
        // Refuses a line without "=" and one with an empty key. Only the first "=" splits, so a
        // value may contain more.
        if (equals <= 0)
            return std::nullopt;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (value.isEmpty() || seen.contains(key))
            return std::nullopt;
        seen.insert(key);
        // The two text keys come first, because the branch after them demands a number for
        // whatever key is left.
        if (key == "id") {
            identity.file = value;
        } else if (key == "fs") {
            identity.filesystem = value;
        } else if (const std::optional<qint64> n = number(value); !n) {
            return std::nullopt;
        } else if (key == "type") {
            identity.type = int(*n);
        } else if (key == "size") {
            identity.size = *n;
        } else if (key == "mtime") {
            identity.modifiedUsec = *n;
        } else if (key == "btime") {
            identity.createdUsec = *n;
        } else {
            return std::nullopt;
        }
    }
    // A regular file needs both size and mtime, anything else neither; one of the two alone is
    // refused for either kind.
    const bool timed = seen.contains("size") && seen.contains("mtime");
    if (identity.file.isEmpty() || identity.filesystem.isEmpty() || !seen.contains("type")
        || timed != identity.isRegularFile() || (!timed && (seen.contains("size") || seen.contains("mtime"))))
        return std::nullopt;
    return identity;
}

std::optional<BookmarkRecord::Contents> BookmarkRecord::read(const QByteArray &record)
{
    if (record.startsWith(firstHeader)) {
        const std::optional<QString> path = localPath(record.mid(firstHeader.size()));
        if (!path)
            return std::nullopt;
        return Contents{*path, std::nullopt};
    }
    if (!record.startsWith(header))
        return std::nullopt;
    // URI encoding turns a line break in a file name into %0A, so the first break ends the URI.
    const QList<QByteArray> lines = record.mid(header.size()).split('\n');
    const std::optional<QString> path = localPath(lines.first());
    if (!path)
        return std::nullopt;
    const std::optional<FileIdentity> identity = readIdentity(lines.mid(1));
    if (!identity)
        return std::nullopt;
    return Contents{*path, identity};
}

std::optional<BookmarkRecord::Resolved> BookmarkRecord::resolveAtPath(const QByteArray &record)
{
    const std::optional<Contents> contents = read(record);
    if (!contents)
        return std::nullopt;
    if (!contents->identity) {
        // A first-version record knows no identity: it names its path while something is there.
        if (!QFileInfo::exists(contents->path))
            return std::nullopt;
        return Resolved{contents->path, true};
    }
    const std::optional<FileIdentity> here = FileIdentity::of(contents->path);
    if (!here)
        return std::nullopt;
    // A record from before birth times were kept is made anew with one.
    const bool older = contents->identity->createdUsec < 0 && here->createdUsec >= 0;
    // Whatever now stands at the recorded path wins, even a different file; it is returned with
    // true, and no search is made.
    return Resolved{contents->path, older || !here->isSameFile(*contents->identity)};
}

std::optional<BookmarkRecord::Resolved> BookmarkRecord::findMoved(const QByteArray &record)
{
    const std::optional<Contents> contents = read(record);
    // A search needs an identity to look for, and starts only when none can be read at the
    // recorded path any more, so a file still in place is not passed over.
    if (!contents || !contents->identity || FileIdentity::of(contents->path))
        return std::nullopt;
    const std::optional<QString> found = MovedFileSearch(*contents->identity).find(contents->path);
    if (!found)
        return std::nullopt;
    return Resolved{*found, true};
}

std::optional<BookmarkRecord::Resolved> BookmarkRecord::resolve(const QByteArray &record)
{
    if (std::optional<Resolved> here = resolveAtPath(record))
        return here;
    return findMoved(record);
}
