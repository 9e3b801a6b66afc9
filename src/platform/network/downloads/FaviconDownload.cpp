#include "platform/network/downloads/FaviconDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

int statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
} // namespace

FaviconDownload::FaviconDownload(QNetworkAccessManager *network, const QUrl &url, int idleTimeoutMs,
                                 int totalTimeoutMs, QObject *parent)
    : QObject(parent)
{
    if (!isWebScheme(url) || !url.isValid() || url.host().isEmpty()) {
        QMetaObject::invokeMethod(this, &FaviconDownload::fail, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(idleTimeoutMs);
    // Redirects stay on http(s), never step down from https, and end after a few hops.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    // Icons are fetched anonymously: no cookies go out and none are kept.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // The body is taken as sent, so the size limits count the bytes that really arrive and a
    // small compressed answer cannot unpack into a huge one.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Wrenhollow/%1").arg(QStringLiteral(WRENHOLLOW_VERSION)));

    m_reply = network->get(request);
    // Qt's network thread reads ahead only this far for us, so a body over the cap costs no more
    // than the cap while the reply is being dropped. A smaller buffer is unsafe: once it is full
    // and the server has closed the connection, Qt 6.4 stops reading and the rest of a valid
    // answer waits there until the time limits end the download.
    m_reply->setReadBufferSize(maxBytes + 1);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FaviconDownload::headersArrived);
    connect(m_reply, &QNetworkReply::readyRead, this, &FaviconDownload::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &FaviconDownload::completed);

    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &FaviconDownload::fail);
    m_deadline.start(totalTimeoutMs);
    m_headersDeadline.setSingleShot(true);
    connect(&m_headersDeadline, &QTimer::timeout, this, &FaviconDownload::fail);
    m_headersDeadline.start(std::min(totalTimeoutMs, headersTimeoutMs));
    // Each redirect's target answers with headers of its own, in the same time.
    connect(m_reply, &QNetworkReply::redirected, this,
            [this, ms = std::min(totalTimeoutMs, headersTimeoutMs)] { m_headersDeadline.start(ms); });
}

FaviconDownload::~FaviconDownload()
{
    m_done = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void FaviconDownload::headersArrived()
{
    m_headersDeadline.stop();
    if (m_done || !m_reply || statusOf(m_reply) != 200)
        return; // redirects and errors are judged when the transfer ends
    bool known = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > maxBytes)
        fail();
}

void FaviconDownload::readBody()
{
    if (m_done || !m_reply)
        return;
    if (statusOf(m_reply) != 200) {
        m_reply->readAll(); // the body of a redirect or an error page is not the icon
        return;
    }
    m_body += m_reply->read(maxBytes + 1 - m_body.size());
    if (m_body.size() > maxBytes)
        fail();
}

void FaviconDownload::completed()
{
    if (m_done || !m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError || statusOf(m_reply) != 200) {
        fail();
        return;
    }
    readBody();
    if (!m_done)
        report(m_body);
}

void FaviconDownload::fail()
{
    report(QByteArray());
}

void FaviconDownload::report(const QByteArray &body)
{
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    m_headersDeadline.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    Q_EMIT finished(body);
}
