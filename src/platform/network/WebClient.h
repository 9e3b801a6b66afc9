#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

// What the program asks of the network. Everything that talks HTTP lives in the network module,
// which the program opens on first use (see NetworkModule); only this header is shared, so its
// types are plain values, callbacks and QObject.

// How one download of the releases feed ended.
struct FeedResult
{
    enum class Outcome {
        received,      // status 200 with a body within the cap (possibly empty)
        notAllowed,    // an address (or redirect) the feed may not come from
        unreachable,   // no answer: network error, time-out, refused connection, no network module
        httpError,     // an answer other than 200
        tooLarge,      // more than the cap
    };

    Outcome outcome = Outcome::unreachable;
    int httpStatus = 0;
    QByteArray body;
};

// The limits of one download of the releases feed.
struct FeedLimits
{
    qint64 maxBytes = 1024 * 1024;
    int idleTimeoutMs = 30000;   // the longest wait without data
    int deadlineMs = 60000;      // the longest download, however steadily the data comes
};

// Downloads with connections of their own. Each one starts at once and is a child of `parent`;
// `done` comes exactly once, later, on the calling thread, and the download deletes itself
// after it. Deleting it before stops it, and `done` never comes.
class WebClient
{
public:
    virtual ~WebClient() = default;

    // The releases feed: https only (plain http from a loopback host), redirects under the same
    // rule, the body within the limits.
    virtual QObject *getFeed(const QUrl &url, const FeedLimits &limits, QObject *parent,
                             std::function<void(const FeedResult &)> done) = 0;

    // A site icon: http or https, a few redirects never down to http, status 200 only, no
    // cookies, at most `maxIconBytes` of body. `done` gets the body, empty when the download
    // failed or was refused.
    static constexpr qint64 maxIconBytes = 524288;
    virtual QObject *getIcon(const QUrl &url, int idleTimeoutMs, int totalTimeoutMs, QObject *parent,
                             std::function<void(const QByteArray &)> done) = 0;
};

// The network module's entry: makes clients.
class WebClientFactory
{
public:
    virtual ~WebClientFactory() = default;

    // A client whose requests go through the HTTP proxy at `proxy` ("http://host:port") when
    // one is given, else through the desktop's proxy settings.
    virtual std::unique_ptr<WebClient> createClient(const QUrl &proxy = {}) = 0;
};

#define WebClientFactory_iid "org.wrenhollow.WebClientFactory/1"
Q_DECLARE_INTERFACE(WebClientFactory, WebClientFactory_iid)
