#pragma once

#include "platform/network/WebClient.h"

#include <QNetworkAccessManager>

// The downloads over one QNetworkAccessManager of their own, as the program's side knows them.
class NetworkClient : public WebClient
{
public:
    explicit NetworkClient(const QUrl &proxy = {});

    QObject *getFeed(const QUrl &url, const FeedLimits &limits, QObject *parent,
                     std::function<void(const FeedResult &)> done) override;
    QObject *getIcon(const QUrl &url, int idleTimeoutMs, int totalTimeoutMs, QObject *parent,
                     std::function<void(const QByteArray &)> done) override;

private:
    QNetworkAccessManager m_network;
};

// Makes network clients. The first one has Qt's network code follow the desktop's proxy
// settings, as other programs do.
class NetworkClientFactory : public WebClientFactory
{
public:
    std::unique_ptr<WebClient> createClient(const QUrl &proxy = {}) override;
};
