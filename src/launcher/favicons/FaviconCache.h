#pragma once

#include "launcher/favicons/FaviconSources.h"
#include "platform/network/WebClient.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

class FaviconLookup;

// The site icons of web links: from memory, else from a disk cache of one file per host, else
// from the web (the site's "/favicon.ico", then, for public hosts only, a favicon service).
// The network module is opened for the first download, never for icons already cached.
// Lives on the main thread; disk reads and decoding run on its own worker threads and
// downloads are asynchronous, so the caller never waits. Lookups of a host that is already
// being looked up join that lookup. Failures are silent: the caller gets a null image, and
// nothing is remembered about them, so the next lookup tries again. The cache never waits
// for its workers when it goes: a worker that ends later finds it gone and drops its result.
class FaviconCache : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString diskDir;                         // empty: $XDG_CACHE_HOME/Wrenhollow/favicons
        FaviconSources::Endpoints endpoints;
        int idleTimeoutMs = 6000;                // longest wait without data
        int totalTimeoutMs = 10000;              // longest download
        QUrl proxy;                              // an HTTP proxy for every download (tests)
    };

    // Largest side of an icon that is accepted, and of the copy kept in memory.
    static constexpr int maxPixels = 1024;
    static constexpr int keptPixels = 256;

    // The program's cache, created on first use and kept until the application object goes.
    static FaviconCache &shared();
    // Puts another cache in the shared place (tests point the ring at a local server); the
    // caller keeps ownership and restores the previous one, which this returns.
    static FaviconCache *replaceShared(FaviconCache *cache);

    explicit FaviconCache(QObject *parent = nullptr);
    explicit FaviconCache(Options options, QObject *parent = nullptr);
    ~FaviconCache() override;

    QString diskDir() const { return m_diskDir; }
    QString filePathFor(const QString &host) const;

    // The icon already in memory for a link address; null when there is none yet.
    QImage memoryImage(const QString &address) const;
    // Looks a link address up. The answer always comes later, through the lookup's
    // finished(); the caller owns the lookup (give `parent` or delete it).
    FaviconLookup *image(const QString &address, QObject *parent = nullptr);

    // Decodes icon bytes within the limits (see FaviconDecoder): an image at most maxPixels
    // wide and high and more than one pixel wide (for an icon file, its largest picture within
    // that size); null otherwise. Safe on any thread.
    static QImage decode(const QByteArray &bytes);

Q_SIGNALS:
    // A candidate address is about to be downloaded (tests follow the order of requests).
    void downloadStarted(const QUrl &url);

private:
    struct Mailbox;
    struct Job
    {
        quint64 serial = 0;
        QString host;
        QList<QPointer<FaviconLookup>> waiters;
        QList<QUrl> candidates;
        int next = 0;
        QObject *download = nullptr; // deletes itself once it has answered
    };

    void readDisk(Job &job);
    static void post(const std::shared_ptr<Mailbox> &mailbox, std::function<void(FaviconCache *)> deliver);
    void tryNextCandidate(const QString &host, quint64 serial);
    WebClient *webClient();
    void decodeDownload(const QString &host, quint64 serial, const QByteArray &body);
    void finishJob(const QString &host, quint64 serial, const QImage &image);
    void waiterGone(const QString &host);
    Job *jobFor(const QString &host, quint64 serial);
    static QImage keptCopy(const QImage &image);

    Options m_options;
    QString m_diskDir;
    QHash<QString, QImage> m_memory;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
    quint64 m_nextSerial = 1;
    std::unique_ptr<WebClient> m_client; // made for the first download
    QThreadPool *m_workers;
    std::shared_ptr<Mailbox> m_mailbox;
};
