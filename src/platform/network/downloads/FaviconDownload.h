#pragma once

#include "platform/network/WebClient.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One GET of a candidate icon address with the cache's limits: http or https only, at most
// five redirects and never from https down to http, a final status of exactly 200, a body
// of at most maxBytes (checked against the announced length before reading and against the
// bytes received while reading), and time limits without data and in total. The headers of
// each answer have a shorter limit of their own, `headersTimeoutMs`: Qt keeps header lines
// without any limit and counts them as no progress. Reports once; deleting it aborts the
// transfer.
class FaviconDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = WebClient::maxIconBytes;
    static constexpr int maxRedirects = 5;
    static constexpr int headersTimeoutMs = 5000;

    FaviconDownload(QNetworkAccessManager *network, const QUrl &url, int idleTimeoutMs, int totalTimeoutMs,
                    QObject *parent = nullptr);
    ~FaviconDownload() override;

Q_SIGNALS:
    // The complete body; empty when the download failed or was refused.
    void finished(const QByteArray &body);

private:
    void headersArrived();
    void readBody();
    void completed();
    void fail();
    void report(const QByteArray &body);

    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    QTimer m_headersDeadline;
    bool m_done = false;
};
