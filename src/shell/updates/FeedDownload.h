#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One GET of the releases feed. Only https addresses are fetched (plain http only from a
// loopback host), redirects must keep to the same rule, and the body is capped: a server that
// sends more than `maxBytes` is cut off and the download counts as failed. Time is capped
// twice: a wait without data ends after `idleTimeoutMs`, and the whole download after
// `deadlineMs` however steadily the data trickles in.
class FeedDownload : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        received,      // status 200 with a body within the cap (possibly empty)
        notAllowed,    // an address (or redirect) outside the rule above
        unreachable,   // no answer: network error, time-out, refused connection
        httpError,     // an answer other than 200
        tooLarge,      // more than the cap
    };

    struct Result
    {
        Outcome outcome = Outcome::unreachable;
        int httpStatus = 0;
        QByteArray body;
    };

    static constexpr qint64 defaultMaxBytes = 1024 * 1024;
    static constexpr int defaultTimeoutMs = 30000;
    static constexpr int defaultDeadlineMs = 60000;

    // Starts at once; `finished` comes exactly once, always after this returns.
    FeedDownload(QNetworkAccessManager *network, const QUrl &url, qint64 maxBytes = defaultMaxBytes,
                 int idleTimeoutMs = defaultTimeoutMs, int deadlineMs = defaultDeadlineMs,
                 QObject *parent = nullptr);
    ~FeedDownload() override;

    // https anywhere; http only for a loopback host (127.0.0.0/8, ::1, localhost).
    static bool isAllowedAddress(const QUrl &url);

Q_SIGNALS:
    void finished(const FeedDownload::Result &result);

private:
    void finish(Outcome outcome);
    void readAvailable();
    void replyFinished();

    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    qint64 m_maxBytes;
    Result m_result;
    bool m_done = false;
};

Q_DECLARE_METATYPE(FeedDownload::Result)
