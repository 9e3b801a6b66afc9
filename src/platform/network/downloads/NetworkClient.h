#pragma once

#include "platform/network/WebClient.h"

#include <memory>

class CurlMulti;

// The downloads over one curl multi handle of their own, as the program's side knows them.
class NetworkClient : public WebClient
{
public:
    explicit NetworkClient(const QUrl &proxy = {});

    QObject *getFeed(const QUrl &url, const FeedLimits &limits, QObject *parent,
                     std::function<void(const FeedResult &)> done) override;
    QObject *getIcon(const QUrl &url, int idleTimeoutMs, int totalTimeoutMs, QObject *parent,
                     std::function<void(const QByteArray &)> done) override;

private:
    // Shared with the downloads under way, which may outlive the client.
    std::shared_ptr<CurlMulti> m_network;
};

// Makes network clients, which follow the desktop's proxy settings unless given a proxy.
class NetworkClientFactory : public WebClientFactory
{
public:
    std::unique_ptr<WebClient> createClient(const QUrl &proxy = {}) override;
};
