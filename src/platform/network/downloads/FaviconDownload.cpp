/*
 * Fetches one http or https body through a LimitedGet child and reduces every ending to a single
 * signal: the body after a complete 200, an empty array for anything else. The constructor screens
 * the address and starts the GET, which then asks isAllowedRedirect before each further hop.
 */
#include "platform/network/downloads/FaviconDownload.h"

#include <QTimer>

namespace {
bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}
} // namespace

FaviconDownload::FaviconDownload(std::shared_ptr<CurlMulti> network, const QUrl &url, int idleTimeoutMs,
                                 int totalTimeoutMs, QObject *parent)
    : QObject(parent)
{
    if (!isWebScheme(url) || !url.isValid() || url.host().isEmpty()) {
        // Queued, because the caller can connect to finished only after the constructor has
        // returned.
        QTimer::singleShot(0, this, [this] { Q_EMIT finished(QByteArray()); });
        return;
    }
    LimitedGet::Limits limits;
    limits.maxBytes = maxBytes;
    limits.idleTimeoutMs = idleTimeoutMs;
    limits.deadlineMs = totalTimeoutMs;
    limits.headersTimeoutMs = headersTimeoutMs;
    limits.maxRedirects = maxRedirects;
    auto *get = new LimitedGet(std::move(network), url, limits, &FaviconDownload::isAllowedRedirect, this);
    connect(get, &LimitedGet::finished, this, [this](LimitedGet::Ending ending, int, const QByteArray &body) {
        Q_EMIT finished(ending == LimitedGet::Ending::received ? body : QByteArray());
    });
}

bool FaviconDownload::isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    if (!isWebScheme(to) || !to.isValid() || to.host().isEmpty())
        return false;
    // Only the step from https to http is turned down; http to https passes.
    return !(from.scheme().toLower() == QLatin1String("https") && to.scheme().toLower() == QLatin1String("http"));
}
