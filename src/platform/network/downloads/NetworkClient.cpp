#include "platform/network/downloads/NetworkClient.h"

#include "platform/network/downloads/FaviconDownload.h"
#include "platform/network/downloads/FeedDownload.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

NetworkClient::NetworkClient(const QUrl &proxy)
{
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    if (proxy.isValid() && !proxy.host().isEmpty())
        m_network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host(), quint16(proxy.port(8080))));
}

QObject *NetworkClient::getFeed(const QUrl &url, const FeedLimits &limits, QObject *parent,
                                std::function<void(const FeedResult &)> done)
{
    auto *download = new FeedDownload(&m_network, url, limits.maxBytes, limits.idleTimeoutMs, limits.deadlineMs, parent);
    QObject::connect(download, &FeedDownload::finished, download, [download, done = std::move(done)](const FeedResult &result) {
        download->deleteLater();
        done(result);
    });
    return download;
}

QObject *NetworkClient::getIcon(const QUrl &url, int idleTimeoutMs, int totalTimeoutMs, QObject *parent,
                                std::function<void(const QByteArray &)> done)
{
    auto *download = new FaviconDownload(&m_network, url, idleTimeoutMs, totalTimeoutMs, parent);
    QObject::connect(download, &FaviconDownload::finished, download, [download, done = std::move(done)](const QByteArray &body) {
        download->deleteLater();
        done(body);
    });
    return download;
}

std::unique_ptr<WebClient> NetworkClientFactory::createClient(const QUrl &proxy)
{
    // Set once for the process, before its first request.
    static const bool followsDesktop = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return true;
    }();
    Q_UNUSED(followsDesktop);
    return std::make_unique<NetworkClient>(proxy);
}
