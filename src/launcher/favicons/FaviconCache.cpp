#include "launcher/favicons/FaviconCache.h"

#include "launcher/favicons/FaviconDecoder.h"
#include "launcher/favicons/FaviconLookup.h"
#include "model/listsfile/AtomicFileWrite.h"
#include "model/listsfile/BoundedRead.h"
#include "platform/network/NetworkModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How long the cache's end waits for workers that are about to finish anyway.
constexpr int workersGraceMs = 200;

QPointer<FaviconCache> &sharedSlot()
{
    static QPointer<FaviconCache> slot;
    return slot;
}

// The bytes of a disk cache file, read only when it is a plain file of at most `maxBytes`: a
// pipe or device put in its place must not block the worker, a link must not lead elsewhere.
QByteArray readCacheFile(const QString &path, qint64 maxBytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            bytes = BoundedRead::upTo(file, maxBytes);
    }
    ::close(fd);
    return bytes.size() <= maxBytes ? bytes : QByteArray();
}

QString defaultDiskDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + QLatin1String("/Wrenhollow/favicons");
}
} // namespace

// Where worker tasks leave their results. The cache closes it as it goes, so a task that ends
// later drops its result instead of reaching a cache that is no more.
struct FaviconCache::Mailbox
{
    QMutex mutex;
    FaviconCache *cache = nullptr;
};

FaviconCache &FaviconCache::shared()
{
    QPointer<FaviconCache> &slot = sharedSlot();
    if (!slot) {
        Options options;
        options.endpoints = FaviconSources::configuredEndpoints();
        slot = new FaviconCache(options, QCoreApplication::instance());
    }
    return *slot;
}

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
    , m_workers(new QThreadPool)
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->cache = this;
    if (!m_diskDir.isEmpty()) {
        // The folder tells which sites the user links to: only its owner may read it.
        QDir().mkpath(QFileInfo(m_diskDir).absolutePath());
        QDir().mkdir(m_diskDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_workers->setMaxThreadCount(2);
}

void FaviconCache::post(const std::shared_ptr<Mailbox> &mailbox, std::function<void(FaviconCache *)> deliver)
{
    QMutexLocker lock(&mailbox->mutex);
    if (FaviconCache *cache = mailbox->cache)
        QMetaObject::invokeMethod(cache, [cache, deliver = std::move(deliver)] { deliver(cache); }, Qt::QueuedConnection);
}

FaviconCache::~FaviconCache()
{
    {
        QMutexLocker lock(&m_mailbox->mutex);
        m_mailbox->cache = nullptr; // results posted before this are dropped with the object
    }
    // Decoding is bounded and reads only memory, but a disk read may hang on a stuck file
    // system: a worker that is still busy after a moment is left to the end of the process.
    m_workers->clear();
    if (m_workers->waitForDone(workersGraceMs))
        delete m_workers;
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

    std::shared_ptr<Job> &job = m_jobs[host];
    const bool fresh = !job;
    if (fresh) {
        job = std::make_shared<Job>();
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
    job.waiters.removeAll(QPointer<FaviconLookup>());
    if (!job.waiters.isEmpty())
        return;
    // Nobody waits any more: stop the download; late worker results find no job and are dropped.
    delete job.download;
    m_jobs.erase(it);
}

void FaviconCache::readDisk(Job &job)
{
    const QString host = job.host;
    const quint64 serial = job.serial;
    const QString path = filePathFor(host);
    if (path.isEmpty()) {
        QMetaObject::invokeMethod(this, [this, host, serial] { tryNextCandidate(host, serial); }, Qt::QueuedConnection);
        return;
    }
    m_workers->start([mailbox = m_mailbox, host, serial, path] {
        const QImage image = keptCopy(decode(readCacheFile(path, WebClient::maxIconBytes)));
        post(mailbox, [host, serial, image](FaviconCache *cache) {
            if (!cache->jobFor(host, serial))
                return;
            if (!image.isNull())
                cache->finishJob(host, serial, image);
            else
                cache->tryNextCandidate(host, serial); // missing, unreadable or not an icon: ask the web
        });
    });
}

void FaviconCache::tryNextCandidate(const QString &host, quint64 serial)
{
    Job *job = jobFor(host, serial);
    if (!job)
        return;
    // Without the network module nothing can be downloaded: the lookup finds nothing.
    WebClient *client = webClient();
    while (client && job->next < job->candidates.size()) {
        const QUrl url = job->candidates.at(job->next++);
        if (!url.isValid())
            continue;
        Q_EMIT downloadStarted(url);
        job = jobFor(host, serial); // a listener may have given the lookup up
        if (!job)
            return;
        job->download = client->getIcon(url, m_options.idleTimeoutMs, m_options.totalTimeoutMs, this,
                                        [this, host, serial](const QByteArray &body) {
            Job *job = jobFor(host, serial);
            if (!job)
                return;
            job->download = nullptr;
            if (body.isEmpty())
                tryNextCandidate(host, serial);
            else
                decodeDownload(host, serial, body);
        });
        return;
    }
    finishJob(host, serial, QImage());
}

WebClient *FaviconCache::webClient()
{
    // The module is looked for once a run, so asking again while it is missing costs nothing.
    if (!m_client)
        m_client = NetworkModule::createClient(m_options.proxy);
    return m_client.get();
}

void FaviconCache::decodeDownload(const QString &host, quint64 serial, const QByteArray &body)
{
    const QString path = filePathFor(host);
    m_workers->start([mailbox = m_mailbox, host, serial, path, body] {
        const QImage decoded = decode(body);
        // Only bytes that decode as an icon within the limits are kept on disk, exactly as
        // they came; a failed write still leaves the icon in memory for this run.
        if (!decoded.isNull() && !path.isEmpty())
            writeFileAtomically(path, body);
        const QImage image = keptCopy(decoded);
        post(mailbox, [host, serial, image](FaviconCache *cache) {
            if (!cache->jobFor(host, serial))
                return;
            if (image.isNull())
                cache->tryNextCandidate(host, serial);
            else
                cache->finishJob(host, serial, image);
        });
    });
}

void FaviconCache::finishJob(const QString &host, quint64 serial, const QImage &image)
{
    if (!jobFor(host, serial))
        return;
    const std::shared_ptr<Job> job = m_jobs.take(host);
    if (!image.isNull())
        m_memory.insert(host, image);
    for (const QPointer<FaviconLookup> &waiter : std::as_const(job->waiters))
        if (waiter)
            waiter->deliver(image);
}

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
    if (bytes.isEmpty() || bytes.size() > WebClient::maxIconBytes)
        return {};
    return FaviconDecoder::decode(bytes, maxPixels);
}
