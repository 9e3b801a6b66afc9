/*
 * Starts feed and icon downloads over one shared CurlMulti and passes each result to the caller's
 * callback. The download itself is returned as a QObject: deleting it early, directly or through
 * its parent, aborts the transfer and done is not called. Otherwise it schedules its own deletion
 * when the result arrives, so the caller must not keep the pointer past done.
 */
#include "platform/network/downloads/NetworkClient.h"

#include "platform/network/downloads/CurlMulti.h"
#include "platform/network/downloads/FaviconDownload.h"
#include "platform/network/downloads/FeedDownload.h"

NetworkClient::NetworkClient(const QUrl &proxy) : m_network(std::make_shared<CurlMulti>(proxy)) {}

QObject *NetworkClient::getFeed(const QUrl &url, const FeedLimits &limits, QObject *parent,
                                std::function<void(const FeedResult &)> done)
{
    auto *download = new FeedDownload(m_network, url, limits.maxBytes, limits.idleTimeoutMs, limits.deadlineMs, parent);
    QObject::connect(download, &FeedDownload::finished, download, [download, done = std::move(done)](const FeedResult &result) {
        // Scheduled before done runs, so the download is not touched after a callback that may
        // have deleted it, and deferred because its signal is still being emitted.
        download->deleteLater();
        done(result);
    });
    return download;
}

QObject *NetworkClient::getIcon(const QUrl &url, int idleTimeoutMs, int totalTimeoutMs, QObject *parent,
                                std::function<void(const QByteArray &)> done)
{
    auto *download = new FaviconDownload(m_network, url, idleTimeoutMs, totalTimeoutMs, parent);
    QObject::connect(download, &FaviconDownload::finished, download, [download, done = std::move(done)](const QByteArray &body) {
        download->deleteLater();
        done(body);
    });
    return download;
}

std::unique_ptr<WebClient> NetworkClientFactory::createClient(const QUrl &proxy)
{
    return std::make_unique<NetworkClient>(proxy);
}
