/*
 * Finds the icon for an address's host in three steps: memory, then the disk file, then the web
 * candidates one after another. Requests for the same host share one job, and each job carries a
 * serial so that results arriving after it was given up are ignored. Reading, decoding and writing
 * run on worker threads, which post their results back; the job and memory tables are not touched
 * by the workers. A job ends when an icon is found, the candidates run out or its last waiter is
 * destroyed.
 */
#include "launcher/FaviconCache.h"

#include "launcher/FaviconDownload.h"
#include "launcher/FaviconLookup.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Enough for a 1024 × 1024 icon in any format a reader decodes to, and no more.
constexpr int decodeAllocationLimitMB = 32;

// The guarded pointer empties itself when the cache is destroyed, so shared() then makes a new one
// instead of returning a dangling reference.
QPointer<FaviconCache> &sharedSlot()
{
    static QPointer<FaviconCache> slot;
    return slot;
}

// An invalid size (-1 × -1) passes this test, so callers check for validity or a null image
// separately.
bool withinLimits(QSize size)
{
    return size.width() <= FaviconCache::maxPixels && size.height() <= FaviconCache::maxPixels;
}

QString defaultDiskDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + QLatin1String("/Wrenhollow/favicons");
}
} // namespace

FaviconCache &FaviconCache::shared()
{
    QPointer<FaviconCache> &slot = sharedSlot();
    if (!slot)
        slot = new FaviconCache(Options(), QCoreApplication::instance());
    return *slot;
}

// The previous cache is handed back undeleted. After passing null, the next shared() call creates
// a default cache.
FaviconCache *FaviconCache::replaceShared(FaviconCache *cache)
{
    FaviconCache *previous = sharedSlot();
    sharedSlot() = cache;
    return previous;
}

FaviconCache::FaviconCache(QObject *parent) : FaviconCache(Options(), parent)
{
}

FaviconCache::FaviconCache(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_diskDir(m_options.diskDir.isEmpty() ? defaultDiskDir() : m_options.diskDir)
    , m_network(new QNetworkAccessManager(this))
{
    if (!m_diskDir.isEmpty()) {
        // The folder tells which sites the user links to: only its owner may read it.
        QDir().mkpath(QFileInfo(m_diskDir).absolutePath());
        QDir().mkdir(m_diskDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_options.proxy)
        m_network->setProxy(*m_options.proxy);
    m_workers.setMaxThreadCount(2);
}

FaviconCache::~FaviconCache()
{
    // Worker tasks post their results to this object: none may still be running once it goes.
    m_workers.clear();
    // Clearing drops the tasks still queued; waiting then lets the running ones finish while the
    // object they post to still exists.
    m_workers.waitForDone();
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs))
        delete job->download;
    m_jobs.clear();
}

QString FaviconCache::filePathFor(const QString &host) const
{
    if (m_diskDir.isEmpty() || host.isEmpty())
        return {};
    return m_diskDir + QLatin1Char('/') + FaviconSources::fileNameFor(host);
}

QImage FaviconCache::memoryImage(const QString &address) const
{
    const QString host = FaviconSources::hostOf(address);
    return host.isEmpty() ? QImage() : m_memory.value(host);
}

// The answer never arrives before this returns, even on a memory hit, so the caller has time to
// connect to the lookup. Queued answers are bound to the lookup and vanish with it.
FaviconLookup *FaviconCache::image(const QString &address, QObject *parent)
{
    const QString host = FaviconSources::hostOf(address);
    auto *lookup = new FaviconLookup(host, parent);
    const auto answerLater = [lookup](const QImage &image) {
        QMetaObject::invokeMethod(lookup, [lookup, image] { lookup->deliver(image); }, Qt::QueuedConnection);
    };
    if (host.isEmpty()) {
        answerLater(QImage());
        return lookup;
    }
    if (const auto hit = m_memory.constFind(host); hit != m_memory.constEnd()) {
        answerLater(*hit);
        return lookup;
    }

    // The subscript inserts an empty pointer for an unknown host, which is how a new job is told
    // from one already running.
    std::shared_ptr<Job> &job = m_jobs[host];
    const bool fresh = !job;
    if (fresh) {
        job = std::make_shared<Job>();
        // If job 4 for a host is given up and job 5 starts for the same host, a late result
        // carrying serial 4 gets null from jobFor() and cannot finish job 5.
        job->serial = m_nextSerial++;
        job->host = host;
        job->candidates = FaviconSources::candidates(host, m_options.endpoints);
    }
    job->waiters.append(lookup);
    connect(lookup, &QObject::destroyed, this, [this, host] { waiterGone(host); });
    if (fresh)
        readDisk(*job);
    return lookup;
}

FaviconCache::Job *FaviconCache::jobFor(const QString &host, quint64 serial)
{
    const auto it = m_jobs.constFind(host);
    return it != m_jobs.constEnd() && (*it)->serial == serial ? it->get() : nullptr;
}

void FaviconCache::waiterGone(const QString &host)
{
    const auto it = m_jobs.find(host);
    if (it == m_jobs.end())
        return;
    Job &job = **it;
    // Guarded pointers are already null when destroyed() is emitted, so removing the null entries
    // removes the lookup that just went.
    job.waiters.removeAll(QPointer<FaviconLookup>());
    if (!job.waiters.isEmpty())
        return;
    // Nobody waits any more: stop the download; late worker results find no job and are dropped.
    delete job.download;
    m_jobs.erase(it);
}

// Host, serial and path are copied for the worker because the job may be erased while the file is
// being read.
void FaviconCache::readDisk(Job &job)
{
    const QString host = job.host;
    const quint64 serial = job.serial;
    const QString path = filePathFor(host);
    if (path.isEmpty()) {
        // Queued even without a disk folder, so that downloadStarted is not emitted from inside
        // image().
        QMetaObject::invokeMethod(this, [this, host, serial] { tryNextCandidate(host, serial); }, Qt::QueuedConnection);
        return;
    }
    m_workers.start([this, host, serial, path] {
        QImage image;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // Reading one byte past the limit reveals an oversized file without loading the whole
            // of it.
            const QByteArray bytes = file.read(FaviconDownload::maxBytes + 1);
            if (bytes.size() <= FaviconDownload::maxBytes)
                image = keptCopy(decode(bytes));
        }
        QMetaObject::invokeMethod(this, [this, host, serial, image] {
            if (!jobFor(host, serial))
                return;
            if (!image.isNull())
                finishJob(host, serial, image);
            else
                tryNextCandidate(host, serial); // missing, unreadable or not an icon: ask the web
        }, Qt::QueuedConnection);
    });
}

void FaviconCache::tryNextCandidate(const QString &host, quint64 serial)
{
    Job *job = jobFor(host, serial);
    if (!job)
        return;
    // The index moves on before a candidate is tried, so each is used at most once per job.
    // Invalid addresses are skipped; a started download leaves the loop, and its empty or
    // undecodable body calls this method again.
    while (job->next < job->candidates.size()) {
        const QUrl url = job->candidates.at(job->next++);
        if (!url.isValid())
            continue;
        Q_EMIT downloadStarted(url);
        job = jobFor(host, serial); // a listener may have given the lookup up
        if (!job)
            return;
        job->download = new FaviconDownload(m_network, url, m_options.idleTimeoutMs, m_options.totalTimeoutMs, this);
        connect(job->download, &FaviconDownload::finished, this, [this, host, serial](const QByteArray &body) {
            Job *job = jobFor(host, serial);
            if (!job)
                return;
            // The download is still emitting its signal here, so deletion is deferred. Clearing
            // the pointer keeps waiterGone() from deleting it a second time.
            job->download->deleteLater();
            job->download = nullptr;
            if (body.isEmpty())
                tryNextCandidate(host, serial);
            else
                decodeDownload(host, serial, body);
        });
        return;
    }
    // No candidate gave an icon. The waiters get a null image, which is not remembered, so a later
    // request starts the search again.
    finishJob(host, serial, QImage());
}

void FaviconCache::decodeDownload(const QString &host, quint64 serial, const QByteArray &body)
{
    const QString path = filePathFor(host);
    m_workers.start([this, host, serial, path, body] {
        const QImage decoded = decode(body);
        // Only bytes that decode as an icon within the limits are kept on disk, exactly as
        // they came; a failed write still leaves the icon in memory for this run.
        if (!decoded.isNull() && !path.isEmpty()) {
            // QSaveFile replaces the target only on commit, so an incomplete write leaves an
            // earlier file as it was.
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size())
                file.commit();
        }
        const QImage image = keptCopy(decoded);
        QMetaObject::invokeMethod(this, [this, host, serial, image] {
            if (!jobFor(host, serial))
                return;
            if (image.isNull())
                tryNextCandidate(host, serial);
            else
                finishJob(host, serial, image);
        }, Qt::QueuedConnection);
    });
}

void FaviconCache::finishJob(const QString &host, quint64 serial, const QImage &image)
{
    if (!jobFor(host, serial))
        return;
    // The job leaves the table before anyone is told: a waiter's handler may destroy lookups or
    // ask for the same host again without disturbing this loop. The shared pointer keeps the
    // waiter list alive meanwhile, and lookups destroyed on the way are skipped as null.
    const std::shared_ptr<Job> job = m_jobs.take(host);
    if (!image.isNull())
        m_memory.insert(host, image);
    for (const QPointer<FaviconLookup> &waiter : std::as_const(job->waiters))
        if (waiter)
            waiter->deliver(image);
}

// Shrinks the longer side to keptPixels and keeps the proportions; smaller pictures are not
// enlarged. A null image stays null, which callers read as a failure.
QImage FaviconCache::keptCopy(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage kept = std::max(image.width(), image.height()) > keptPixels
        ? image.scaled(keptPixels, keptPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
    return kept.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage FaviconCache::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > FaviconDownload::maxBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(decodeAllocationLimitMB);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {};
    const bool iconFile = reader.format() == "ico";
    // The first picture is measured before anything is decoded.
    const QSize first = reader.size();
    if (first.isValid() && !withinLimits(first))
        return {};

    QImage best = reader.read();
    // Measured again because some formats cannot report a size before decoding, and the check
    // above lets an unknown size through.
    if (best.isNull() || !withinLimits(best.size()))
        return {};
    // An icon file holds several sizes: keep the largest one within the limits.
    const int count = iconFile ? std::min(reader.imageCount(), 32) : 1;
    // Frames of 16, 48 and 32 pixels square end with the 48 one: 2304 beats 256, then 1024 is
    // skipped undecoded. Equal areas keep the earlier frame, and at most 32 frames are looked at.
    for (int i = 1; i < count; ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        if (size.isValid() && (!withinLimits(size) || size.width() * size.height() <= best.width() * best.height()))
            continue;
        const QImage frame = reader.read();
        if (!frame.isNull() && withinLimits(frame.size())
            && frame.width() * frame.height() > best.width() * best.height())
            best = frame;
    }
    // A picture one pixel wide counts as no icon, so a 1 × 1 placeholder sends the search on to
    // the next candidate.
    if (best.width() <= 1)
        return {};
    return best;
}
