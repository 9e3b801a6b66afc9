#pragma once

#include "platform/network/WebClient.h"
#include "platform/network/downloads/LimitedGet.h"

#include <QObject>
#include <QUrl>

#include <memory>

class CurlMulti;
struct sockaddr;

// One GET of the releases feed. Only https addresses are fetched (plain http only from a
// loopback host), redirects must keep to the same rule, and the body is capped: a server that
// sends more than `maxBytes` is cut off and the download counts as failed. The body is taken as
// sent, so the cap holds for what it unpacks to as well. The answer's headers are capped in size
// (LimitedGet::maxHeaderBytes) and must be complete within `defaultHeadersDeadlineMs`. Time is
// capped twice: a wait without data ends after `idleTimeoutMs`, and the whole download after
// `deadlineMs` however steadily the data trickles in.
class FeedDownload : public QObject
{
    Q_OBJECT
public:
    using Outcome = FeedResult::Outcome;
    using Result = FeedResult;

    static constexpr qint64 defaultMaxBytes = FeedLimits().maxBytes;
    static constexpr int defaultTimeoutMs = FeedLimits().idleTimeoutMs;
    static constexpr int defaultDeadlineMs = FeedLimits().deadlineMs;
    static constexpr int defaultHeadersDeadlineMs = 10000;

    // Starts at once; `finished` comes exactly once, always after this returns.
    FeedDownload(std::shared_ptr<CurlMulti> network, const QUrl &url, qint64 maxBytes = defaultMaxBytes,
                 int idleTimeoutMs = defaultTimeoutMs, int deadlineMs = defaultDeadlineMs,
                 QObject *parent = nullptr);

    // Replaces the headers' deadline (tests), counted from now.
    void setHeadersDeadline(int ms);

    // https anywhere; http only for a loopback host (127.0.0.0/8, ::1, localhost).
    static bool isAllowedAddress(const QUrl &url);
    // A redirect from `from` to `to`: `to` must be an allowed address, and a public host may
    // not send the download to this machine or the local network (see InternalHost).
    static bool isAllowedRedirect(const QUrl &from, const QUrl &to);
    // The same rule for the address connected to: a download that a public host redirected
    // may not reach this machine or the local network, whatever the name said. `from` is
    // empty for the first request, which may go anywhere its address is allowed.
    static bool mayConnect(const QUrl &from, const sockaddr *address);

Q_SIGNALS:
    void finished(const FeedResult &result);

private:
    void finish(Outcome outcome, int httpStatus = 0, const QByteArray &body = {});

    LimitedGet *m_get = nullptr;
    bool m_done = false;
};

Q_DECLARE_METATYPE(FeedResult)
