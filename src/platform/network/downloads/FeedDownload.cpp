#include "platform/network/downloads/FeedDownload.h"

#include "platform/network/InternalHost.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

FeedDownload::FeedDownload(QNetworkAccessManager *network, const QUrl &url, qint64 maxBytes, int idleTimeoutMs,
                           int deadlineMs, QObject *parent)
    : QObject(parent)
    , m_maxBytes(maxBytes)
{
    if (!isAllowedAddress(url)) {
        QTimer::singleShot(0, this, [this] { finish(Outcome::notAllowed); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(idleTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Wrenhollow/" WRENHOLLOW_VERSION));
    // The body is taken as sent, so the cap counts the bytes that really arrive and a small
    // compressed answer cannot unpack into a huge one; a server that compresses anyway sends
    // what is not a feed.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = network->get(request);
    // Qt's network thread reads ahead only this far for us, so a body over the cap costs no more
    // than the cap while the reply is being dropped. A smaller buffer is unsafe: once it is full
    // and the server has closed the connection, Qt 6.4 stops reading and the rest of a valid
    // answer waits there until the time limits end the download.
    m_reply->setReadBufferSize(m_maxBytes + 1);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        if (isAllowedRedirect(m_reply->url(), target)) {
            m_headersDeadline.start(m_headersMs); // the next answer's headers have the same time
            Q_EMIT m_reply->redirectAllowed();
        } else {
            finish(Outcome::notAllowed);
        }
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        m_headersDeadline.stop();
        // A declared length over the cap is refused before a byte of it is read.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            finish(Outcome::tooLarge);
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedDownload::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &FeedDownload::replyFinished);

    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(Outcome::unreachable); });
    m_deadline.start(deadlineMs);
    m_headersDeadline.setSingleShot(true);
    connect(&m_headersDeadline, &QTimer::timeout, this, [this] { finish(Outcome::unreachable); });
    m_headersMs = std::min(deadlineMs, defaultHeadersDeadlineMs);
    m_headersDeadline.start(m_headersMs);
}

void FeedDownload::setHeadersDeadline(int ms)
{
    m_headersMs = ms;
    if (m_headersDeadline.isActive())
        m_headersDeadline.start(ms);
}

FeedDownload::~FeedDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool FeedDownload::isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool FeedDownload::isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    if (!isAllowedAddress(to))
        return false;
    return InternalHost::matches(from.host()) || !InternalHost::matches(to.host());
}

void FeedDownload::readAvailable()
{
    // A reply Qt has aborted on its time-out is closed: nothing is left to read.
    if (m_done || !m_reply || !m_reply->isOpen())
        return;
    // Read no more than one byte past the cap: enough to know it was exceeded.
    m_result.body += m_reply->read(m_maxBytes + 1 - m_result.body.size());
    if (m_result.body.size() > m_maxBytes)
        finish(Outcome::tooLarge);
}

void FeedDownload::replyFinished()
{
    if (m_done || !m_reply)
        return;
    readAvailable();
    if (m_done)
        return;
    m_result.httpStatus = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No status, or a 200 that broke off: the feed did not really answer.
    if (m_reply->error() != QNetworkReply::NoError && (m_result.httpStatus == 0 || m_result.httpStatus == 200))
        finish(Outcome::unreachable);
    else if (m_result.httpStatus != 200)
        finish(Outcome::httpError);
    else
        finish(Outcome::received);
}

void FeedDownload::finish(Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    m_headersDeadline.stop();
    m_result.outcome = outcome;
    if (outcome != Outcome::received)
        m_result.body.clear();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    Q_EMIT finished(m_result);
}
