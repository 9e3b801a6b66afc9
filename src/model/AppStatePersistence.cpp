// Loading and saving lists.json, moving unusable files aside, migrating legacy inputs.
#include "model/AppState.h"

#include "l10n/L10n.h"
#include "model/listsfile/AtomicFileWrite.h"
#include "model/listsfile/BoundedRead.h"
#include "model/listsfile/ListsCodec.h"
#include "model/listsfile/ListsLimits.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "preferences/WritableTarget.h"
#include "model/SavedOrder.h"
#include "model/StorePrompts.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

static const QString listsFileName = QStringLiteral("lists.json");
static const QString legacyFileName = QStringLiteral("apps.json");
static const QString migratedListName = QStringLiteral("Apps");

// A lists file larger than this is not read into memory: it is treated as unusable and
// moved aside whole.
static constexpr qint64 maxListsFileSize = ListsLimits::maxFileBytes;

static void consoleLine(const QString &text)
{
    qWarning().noquote() << QStringLiteral("[Wrenhollow] ") + text;
}

// A folder of our own: created with mode 0700 when missing, and accepted only when it is a
// real directory (not a symlink) owned by us that nobody else can enter.
static bool ensurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
}

QString AppState::defaultSupportDir()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty()) {
        const QString dir = dataHome + QStringLiteral("/Wrenhollow");
        if (!QFileInfo::exists(dir) && QDir().mkpath(dir))
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
        return dir;
    }
    // No data folder (no usable home): the session's private runtime folder, never a shared
    // temporary folder where another user could plant a lists file.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return {};
    struct stat st {};
    if (::lstat(QFile::encodeName(runtime).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
        || st.st_uid != ::getuid())
        return {};
    const QString dir = runtime + QStringLiteral("/Wrenhollow");
    return ensurePrivateFolder(dir) ? dir : QString();
}

QString AppState::listsFilePath() const
{
    return m_supportDir.isEmpty() ? QString() : m_supportDir + QLatin1Char('/') + listsFileName;
}

void AppState::loadLists()
{
    if (!loadStoredLists()) {
        m_listsFromEarlierFormat = migrateLegacyInputs();
        if (!m_listsFromEarlierFormat) {
            m_lists = defaultLists();
            m_builtInNames = builtInNames();
        }
    }
    Q_EMIT listsChanged();
}

// Reads lists.json. True when it gave the lists; false when the start must go on with the
// legacy inputs or the built-in lists (no file, or a file that was moved aside).
bool AppState::loadStoredLists()
{
    const QString path = listsFilePath();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;

    // A link that leads anywhere but to a regular file is the user's own arrangement: it is
    // neither read, nor written through, nor moved. The lists live in memory for this run.
    if (info.isSymLink() && !WritableTarget::of(path)) {
        m_saveBlockedReason = L::notARegularFile(QDir::toNativeSeparators(path));
        reportSaveFailure(*m_saveBlockedReason);
        return false;
    }

    QFile file(path);
    if (info.isDir()) {
        moveAsideUnusable(nullptr, QStringLiteral("unreadable (a folder is in its place)"));
        return false;
    }
    // A pipe or device in its place would block or never end; it is no lists file.
    if (info.exists() && !info.isFile()) {
        moveAsideUnusable(nullptr, QStringLiteral("unreadable (not a regular file)"));
        return false;
    }
    if (info.isFile() && info.size() > maxListsFileSize) {
        moveAsideUnusable(nullptr, QStringLiteral("unreadable (too large)"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // A dangling link reads as no file; anything else present is kept aside.
        if (!info.exists())
            return false;
        moveAsideUnusable(nullptr, QStringLiteral("unreadable (%1)").arg(file.errorString()));
        return false;
    }
    const QByteArray bytes = BoundedRead::upTo(file, maxListsFileSize);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxListsFileSize) {
        const QString why = bytes.size() > maxListsFileSize
                                ? QStringLiteral("unreadable (too large)")
                                : QStringLiteral("unreadable (%1)").arg(file.errorString());
        file.close();
        moveAsideUnusable(nullptr, why);
        return false;
    }
    file.close();

    std::optional<QList<AppList>> decoded = ListsCodec::decodeLists(bytes);
    if (!decoded || decoded->isEmpty()) {
        moveAsideUnusable(&bytes, QStringLiteral("corrupt"));
        return false;
    }
    if (ListsLimits::itemExcess(*decoded)) {
        moveAsideUnusable(&bytes, QStringLiteral("unreadable (too many items)"));
        return false;
    }
    m_lists = std::move(*decoded);
    if (SavedOrder::repairStale(m_lists))
        save();
    return true;
}

// Moves an unusable lists.json aside as lists-corrupt-<stamp>.json so its bytes are never
// lost. When it cannot be moved, the bytes already read (or a copy) go to that name; when
// no backup can be made at all, the file stays and is never overwritten in this run.
void AppState::moveAsideUnusable(const QByteArray *bytesRead, const QString &why)
{
    const QString path = listsFilePath();
    const QString stamp =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyyMMdd-HHmmss"));
    // A second backup in the same second gets its own name instead of replacing the first.
    QString name;
    for (int n = 1; n < 1000; ++n) {
        name = QStringLiteral("lists-corrupt-%1%2.json")
                   .arg(stamp, n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QFileInfo candidate(m_supportDir + QLatin1Char('/') + name);
        if (!candidate.exists() && !candidate.isSymLink())
            break;
    }
    const QString backup = m_supportDir + QLatin1Char('/') + name;

    bool kept = QFile::rename(path, backup);
    if (!kept && bytesRead) {
        QFile out(backup);
        kept = out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            && out.write(*bytesRead) == bytesRead->size() && out.flush();
        out.close();
        if (!kept)
            out.remove();
    }
    if (!kept && !bytesRead && QFileInfo(path).isFile())
        kept = QFile::copy(path, backup);

    if (kept) {
        consoleLine(QStringLiteral("lists.json %1 — backed up to %2").arg(why, name));
        // The start goes on with other lists: the user must know that theirs are kept.
        QMetaObject::invokeMethod(
            this,
            [this, backup] {
                // Queued: by now the start knows which lists it went on with.
                m_prompts->showListsSetAside(backup, m_listsFromEarlierFormat
                                                         ? StorePrompts::ListsInstead::earlierFormat
                                                         : StorePrompts::ListsInstead::builtIn);
            },
            Qt::QueuedConnection);
        return;
    }
    m_saveBlockedReason = QStringLiteral("%1 is %2 and could not be backed up, so it is left "
                                         "untouched")
                              .arg(QDir::toNativeSeparators(path), why);
    consoleLine(QStringLiteral("lists.json %1 — could not back it up; it will not be "
                               "overwritten")
                    .arg(why));
    reportSaveFailure(*m_saveBlockedReason);
}

// The lists of earlier versions: apps.json beside the lists file, then the "launcherApps"
// preference. Each becomes the single list "Apps"; the input goes once the list is saved.
bool AppState::migrateLegacyInputs()
{
    auto migratedList = [](QList<AppItem> items) {
        AppList list;
        list.name = migratedListName;
        list.items = std::move(items);
        list.theme = ListTheme::blue;
        return list;
    };

    if (!m_supportDir.isEmpty()) {
        QFile legacy(m_supportDir + QLatin1Char('/') + legacyFileName);
        if (QFileInfo(legacy).isFile() && legacy.size() <= maxListsFileSize
            && legacy.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = legacy.readAll();
            const bool readOk = legacy.error() == QFileDevice::NoError;
            legacy.close();
            if (readOk) {
                if (std::optional<QList<AppItem>> items = ListsCodec::decodeItems(bytes)) {
                    m_lists = {migratedList(std::move(*items))};
                    if (save())
                        legacy.remove();
                    return true;
                }
            }
        }
    }

    if (const std::optional<QByteArray> stored = Preferences::stored(PreferenceKeys::legacyLauncherApps)) {
        if (std::optional<QList<AppItem>> items = ListsCodec::decodeItems(*stored)) {
            m_lists = {migratedList(std::move(*items))};
            if (save())
                Preferences::remove(PreferenceKeys::legacyLauncherApps);
            return true;
        }
    }
    return false;
}

// Writes nothing that a start would refuse (ListsLimits::fitsOnDisk), so every saved file
// is read back at the next start.
bool AppState::save()
{
    std::optional<QString> failure;
    bool diskFull = false;
    if (m_supportDir.isEmpty()) {
        failure = QStringLiteral("there is no folder to keep the lists in");
    } else if (m_saveBlockedReason) {
        failure = m_saveBlockedReason;
    } else if (!(failure = ListsCodec::nestingProblem(m_lists))
               && !(failure = ListsLimits::itemExcess(m_lists))) {
        const QByteArray bytes = ListsCodec::encodeLists(m_lists);
        failure = ListsLimits::fitsOnDisk(m_lists, bytes.size());
        // Written to a temporary file beside it and renamed over it in one step, so the
        // file on disk is always either the old lists or the new ones.
        if (!failure)
            failure = writeFileAtomically(listsFilePath(), bytes);
        // Measured rather than told from the error's text, which the system words in the
        // user's language.
        if (failure)
            diskFull = QStorageInfo(m_supportDir).bytesAvailable() < bytes.size();
    }
    if (!failure)
        return true;
    reportSaveFailure(*failure, diskFull);
    return false;
}

void AppState::reportSaveFailure(const QString &detail, bool diskFull)
{
    consoleLine(QStringLiteral("save failed: ") + detail);
    if (m_saveFailureShown)
        return;
    m_saveFailureShown = true;
    // Shown after the current work, like every alert the store raises on its own.
    QMetaObject::invokeMethod(
        this, [this, detail, diskFull] { m_prompts->showSaveFailure(detail, diskFull); }, Qt::QueuedConnection);
}
