/*
 * Gives store tests a desktop, a set of user prompts and a home folder that they control. The two
 * recording classes answer from public tables and queues that a test fills beforehand, and append
 * what they were asked to public lists that it reads afterwards. Bookmarks carry their path as
 * plain bytes, so resolving one depends on its prefix and on whether that path exists on the real
 * disk. StoreTestHome sets process-wide environment variables and leaves them set, so construct it
 * before the code that looks up those folders.
 */
#include "StoreTestKit.h"

#include "ListFixtures.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> RecordingStoreServices::applicationPath(const QString &desktopId)
{
    const auto it = installed.constFind(desktopId);
    return it == installed.cend() ? std::nullopt : std::optional<QString>(*it);
}

// The reverse of applicationPath(): a scan of the table by value. The file must exist as well, so
// deleting a desktop file makes its application unknown while its entry stays in `installed`.
QString RecordingStoreServices::applicationId(const QString &path)
{
    for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
        if (it.value() == path && QFileInfo::exists(path))
            return it.key();
    }
    return {};
}

QString RecordingStoreServices::applicationName(const QString &path)
{
    return entryNames.value(path);
}

QString RecordingStoreServices::displayName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Nothing is launched. The three open methods share one list, told apart by prefix, so a test can
// check the order of openings across kinds.
bool RecordingStoreServices::openUrl(const QUrl &url)
{
    opened.append(QStringLiteral("url:") + url.toString());
    return true;
}

bool RecordingStoreServices::openFile(const QString &path)
{
    opened.append(QStringLiteral("file:") + path);
    return true;
}

bool RecordingStoreServices::openApplication(const QString &desktopFilePath)
{
    opened.append(QStringLiteral("app:") + desktopFilePath);
    return true;
}

QByteArray RecordingStoreServices::bookmarkFor(const QString &path)
{
    return QByteArrayLiteral("TESTBM:") + path.toUtf8();
}

std::optional<QByteArray> RecordingStoreServices::makeBookmark(const QString &path, bool)
{
    return bookmarkFor(path);
}

std::optional<StoreServices::ResolvedBookmark>
RecordingStoreServices::resolveBookmark(const QByteArray &bookmark, bool)
{
    const bool stale = bookmark.startsWith("STALE:");
    if (!stale && !bookmark.startsWith("TESTBM:"))
        return std::nullopt;
    // Cuts at the first colon only, so a path with colons of its own survives: "STALE:/tmp/a:b"
    // has its colon at 5 and gives "/tmp/a:b".
    const QString path = QString::fromUtf8(bookmark.mid(bookmark.indexOf(':') + 1));
    // Recorded before the existence check, so attempts that fail because the path is gone are
    // listed too.
    resolvedBookmarks.append(path);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return ResolvedBookmark{path, stale};
}

// Uses no member, so it needs no lock. A "TESTBM:" bookmark gives nothing here, even when its path
// exists.
std::optional<StoreServices::ResolvedBookmark> RecordingStoreServices::findMovedBookmark(const QByteArray &bookmark)
{
    if (!bookmark.startsWith("STALE:"))
        return std::nullopt;
    const QString path = QString::fromUtf8(bookmark.mid(bookmark.indexOf(':') + 1));
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return ResolvedBookmark{path, true};
}

bool RecordingStoreServices::startAccess(const QString &path)
{
    // Only granted access is recorded, whereas stopAccess() records each call.
    if (grantAccess)
        accessStarted.append(path);
    return grantAccess;
}

void RecordingStoreServices::stopAccess(const QString &path)
{
    accessStopped.append(path);
}

StorePrompts::MissingItemAnswer RecordingStorePrompts::askAboutMissingItem(const QString &itemName)
{
    missingAsked.append(itemName);
    // Answers are used up from the front; once the script runs out, the answer is cancel.
    return missingAnswers.isEmpty() ? MissingItemAnswer::cancel : missingAnswers.takeFirst();
}

std::optional<QString> RecordingStorePrompts::chooseNewLocation(const LocateRequest &request)
{
    locateRequests.append(request);
    return locations.isEmpty() ? std::nullopt : locations.takeFirst();
}

void RecordingStorePrompts::showSaveFailure(const QString &detail, bool diskFull)
{
    // Both lists grow together, so the same index in each describes one failure.
    saveFailures.append(detail);
    saveFailuresDiskFull.append(diskFull);
}

void RecordingStorePrompts::showListsSetAside(const QString &backupPath, ListsInstead shown)
{
    setAside.append(backupPath);
    setAsideShown.append(shown);
}

StoreTestHome::StoreTestHome()
{
    QDir().mkpath(home());
    qputenv("HOME", home().toUtf8());
    // Qt fixes the settings folder at its first use, so one config folder serves the whole
    // program; each test starts from no stored store keys.
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Runs after XDG_CONFIG_HOME is set, so that the removal reaches the private folder and not
    // the user's settings.
    for (const char *key : {PreferenceKeys::activeListIndex.name, PreferenceKeys::legacyLauncherApps.name,
                             PreferenceKeys::launcherAppearance.name})
        Preferences::remove(QLatin1String(key));
    qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/data")).toUtf8());
    QDir().mkpath(supportDir());
}

QString StoreTestHome::writeFile(const QString &path, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

QStringList StoreTestHome::backups() const
{
    // The wide filters also let in folders, hidden entries and broken links, so a backup is
    // counted whatever kind of entry was moved aside.
    return QDir(supportDir()).entryList({QStringLiteral("lists-corrupt-*.json")},
                                        QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

AppList makeList(const QString &name, const QList<AppItem> &items)
{
    AppList list;
    list.name = name;
    list.items = items;
    list.snapshot = items;
    return list;
}

AppItem makeItem(const QString &name, const QString &path, bool isFolder)
{
    AppItem item;
    item.name = name;
    item.appPath = path;
    item.isFolder = isFolder;
    return item;
}

AppItem makeGroup(const QString &name, const QList<AppItem> &members)
{
    return fixtureGroup(name, members);
}

AppItem makeLink(const QString &name, const QString &address)
{
    return fixtureLink(name, address);
}

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Changing this attribute takes a privilege that ordinary users lack. Clear it again before the
// temporary folder goes, since an immutable file cannot be deleted.
bool setImmutable(const QString &path, bool immutable)
{
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes one bit of the flags just read, so the file's other attributes are kept.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
