#pragma once

#include "platform/network/WebClient.h"
#include "platform/network/downloads/LimitedGet.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <memory>

class CurlMulti;

// One GET of a candidate icon address with the cache's limits: http or https only, at most
// five redirects and never from https down to http, a final status of exactly 200, a body
// of at most maxBytes (checked against the announced length before reading and against the
// bytes received while reading), and time limits without data and in total. The headers of
// each answer are capped in size and have a shorter time limit of their own,
// `headersTimeoutMs`. Reports once; deleting it aborts the transfer.
class FaviconDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = WebClient::maxIconBytes;
    static constexpr int maxRedirects = 5;
    static constexpr int headersTimeoutMs = 5000;

    FaviconDownload(std::shared_ptr<CurlMulti> network, const QUrl &url, int idleTimeoutMs, int totalTimeoutMs,
                    QObject *parent = nullptr);

    // http or https, and never from https down to http.
    static bool isAllowedRedirect(const QUrl &from, const QUrl &to);

Q_SIGNALS:
    // The complete body; empty when the download failed or was refused.
    void finished(const QByteArray &body);
};
