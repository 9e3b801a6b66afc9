#include "platform/network/downloads/LimitedGet.h"

#include <sys/socket.h>

namespace {
bool startsWithNoCase(const QByteArray &line, const char *prefix)
{
    return line.left(qsizetype(qstrlen(prefix))).compare(prefix, Qt::CaseInsensitive) == 0;
}

QByteArray valueOf(const QByteArray &line)
{
    return line.mid(line.indexOf(':') + 1).trimmed();
}
} // namespace

LimitedGet::LimitedGet(std::shared_ptr<CurlMulti> multi, const QUrl &url, const Limits &limits, RedirectRule mayRedirect,
                       QObject *parent)
    : QObject(parent)
    , m_multi(std::move(multi))
    , m_limits(limits)
    , m_mayRedirect(std::move(mayRedirect))
{
    for (QTimer *timer : {&m_deadline, &m_headersDeadline, &m_idle}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this] { end(Ending::failed); });
    }
    m_limits.headersTimeoutMs = std::min(m_limits.headersTimeoutMs, m_limits.deadlineMs);
    m_requestHeaders = curl_slist_append(nullptr, "Accept-Encoding: identity");
    m_deadline.start(m_limits.deadlineMs);
    // Even the first request goes out from the event loop, so nothing can end before the
    // caller has connected to `finished`.
    QMetaObject::invokeMethod(this, [this, url] { request(url); }, Qt::QueuedConnection);
}

LimitedGet::~LimitedGet()
{
    release();
    curl_slist_free_all(m_requestHeaders);
}

void LimitedGet::setHeadersTimeout(int ms)
{
    m_limits.headersTimeoutMs = ms;
    if (m_headersDeadline.isActive())
        m_headersDeadline.start(ms);
}

void LimitedGet::setAddressRule(AddressRule mayConnect)
{
    m_mayConnect = std::move(mayConnect);
}

void LimitedGet::request(const QUrl &url)
{
    if (m_done)
        return;
    release();
    m_url = url;
    m_status = 0;
    m_headerBytes = 0;
    m_headersComplete = false;
    m_location.clear();
    m_next.clear();
    m_verdictGiven = false;
    m_body.clear();

    m_easy = m_multi->newHandle();
    if (!m_easy) {
        end(Ending::failed);
        return;
    }
    curl_easy_setopt(m_easy, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_requestHeaders);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &LimitedGet::headerCallback);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &LimitedGet::writeCallback);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETFUNCTION, &LimitedGet::openSocket);
    curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETDATA, this);
    // A connection kept from an earlier request was never judged for this hop.
    if (m_mayConnect && !m_from.isEmpty())
        curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
    m_headersDeadline.start(m_limits.headersTimeoutMs);
    m_idle.start(m_limits.idleTimeoutMs);
    m_multi->add(m_easy, this);
}

void LimitedGet::release()
{
    if (!m_easy)
        return;
    m_multi->remove(m_easy);
    curl_easy_cleanup(m_easy);
    m_easy = nullptr;
}

void LimitedGet::transferDone(CURLcode result)
{
    // Called from inside the multi's work: the hop is judged from the event loop.
    QMetaObject::invokeMethod(this, [this, result] { hopEnded(result); }, Qt::QueuedConnection);
}

void LimitedGet::hopEnded(CURLcode result)
{
    if (m_done)
        return;
    release();
    if (m_verdictGiven) {
        end(m_verdict);
        return;
    }
    if (m_next.isValid()) {
        if (m_redirects >= m_limits.maxRedirects || !m_mayRedirect(m_url, m_next)) {
            end(Ending::refused);
            return;
        }
        ++m_redirects;
        m_from = m_url;
        const QUrl next = m_next; // the hop's state is reset before it is asked for
        request(next);
        return;
    }
    if (result != CURLE_OK || m_status != 200)
        end(Ending::failed); // an answer broken off, or none
    else
        end(Ending::received);
}

void LimitedGet::end(Ending ending)
{
    if (m_done)
        return;
    m_done = true;
    release();
    m_deadline.stop();
    m_headersDeadline.stop();
    m_idle.stop();
    if (ending != Ending::received)
        m_body.clear();
    Q_EMIT finished(ending, m_status, m_body);
}

size_t LimitedGet::headerCallback(char *data, size_t, size_t size, void *self)
{
    auto *get = static_cast<LimitedGet *>(self);
    get->m_headerBytes += qint64(size);
    if (get->m_headerBytes > maxHeaderBytes)
        return 0; // ends the hop; no verdict given, so it counts as failed
    return get->takeHeaderLine(QByteArray::fromRawData(data, qsizetype(size))) ? size : 0;
}

curl_socket_t LimitedGet::openSocket(void *self, curlsocktype purpose, curl_sockaddr *address)
{
    // The address a name really leads to is judged here, so DNS cannot bring in one the
    // rule forbids.
    auto *get = static_cast<LimitedGet *>(self);
    if (purpose == CURLSOCKTYPE_IPCXN && get->m_mayConnect && !get->m_multi->connectsThroughProxy()
        && !get->m_mayConnect(get->m_from, &address->addr)) {
        get->m_verdictGiven = true;
        get->m_verdict = Ending::refused;
        return CURL_SOCKET_BAD;
    }
    // Not inherited by the programs the launcher starts.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

size_t LimitedGet::writeCallback(char *data, size_t, size_t size, void *self)
{
    return static_cast<LimitedGet *>(self)->takeBody(data, size) ? size : 0;
}

bool LimitedGet::takeHeaderLine(const QByteArray &line)
{
    m_idle.start(m_limits.idleTimeoutMs);
    if (m_headersComplete)
        return true; // trailers after a chunked body: counted, nothing else
    if (startsWithNoCase(line, "HTTP/")) {
        m_status = line.split(' ').value(1).toInt();
        return true;
    }
    if (startsWithNoCase(line, "Location:")) {
        m_location = valueOf(line);
        return true;
    }
    if (startsWithNoCase(line, "Content-Length:") && m_status == 200) {
        bool known = false;
        const qint64 announced = valueOf(line).toLongLong(&known);
        if (known && announced > m_limits.maxBytes) {
            m_verdictGiven = true;
            m_verdict = Ending::tooLarge; // refused before a byte of the body is read
            return false;
        }
        return true;
    }
    if (line.trimmed().isEmpty()) {
        if (m_status >= 100 && m_status < 200) {
            m_location.clear(); // an interim answer; the real one follows
            return true;
        }
        m_headersComplete = true;
        m_headersDeadline.stop();
        if (m_status == 200)
            return true;
        // Nothing of another answer's body is needed: a redirect's target, or its status.
        if (m_status >= 300 && m_status < 400 && !m_location.isEmpty()) {
            m_next = m_url.resolved(QUrl::fromEncoded(m_location));
            if (!m_next.isValid())
                m_next = QUrl(QStringLiteral("invalid:")); // refused by any rule
            return false;
        }
        m_verdictGiven = true;
        m_verdict = m_status > 0 ? Ending::httpError : Ending::failed;
        return false;
    }
    return true;
}

bool LimitedGet::takeBody(const char *data, size_t size)
{
    m_idle.start(m_limits.idleTimeoutMs);
    if (m_status != 200)
        return false;
    if (m_body.size() + qint64(size) > m_limits.maxBytes) {
        m_verdictGiven = true;
        m_verdict = Ending::tooLarge;
        return false;
    }
    m_body.append(data, qsizetype(size));
    return true;
}
