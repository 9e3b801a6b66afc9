/*
 * Runs one GET under two sets of address rules and turns its ending into a FeedResult. The URL
 * rules judge the first address and each redirect by scheme and host name, while mayConnect judges
 * the socket address that a name resolved to, so a public name pointing at a private address is
 * caught after a redirect. The constructor refuses a bad address without creating a LimitedGet;
 * both that path and the GET's endings go through finish, which lets one result out.
 */
#include "platform/network/downloads/FeedDownload.h"

#include "platform/network/InternalHost.h"

#include <QTimer>

#include <arpa/inet.h>

namespace {
bool isLoopbackLiteral(const QString &host)
{
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

// Loopback, private, carrier-grade NAT, link-local and unspecified addresses, in both families.
bool isInternalAddress(const sockaddr *address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(address)->sin_addr, text, sizeof text);
        return InternalHost::matches(QString::fromLatin1(text));
    }
    // A family that cannot be judged counts as internal, which keeps a redirect from a public host
    // away from it.
    if (address->sa_family != AF_INET6)
        return true;
    const in6_addr &v6 = reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text);
        return InternalHost::matches(QString::fromLatin1(text));
    }
    // The mask drops the lowest bit of the first byte, so 0xfc and 0xfd both match, which is
    // fc00::/7.
    return IN6_IS_ADDR_LOOPBACK(&v6) || IN6_IS_ADDR_UNSPECIFIED(&v6) || IN6_IS_ADDR_LINKLOCAL(&v6)
        || (v6.s6_addr[0] & 0xfe) == 0xfc; // unique local
}
} // namespace

FeedDownload::FeedDownload(std::shared_ptr<CurlMulti> network, const QUrl &url, qint64 maxBytes, int idleTimeoutMs,
                           int deadlineMs, QObject *parent)
    : QObject(parent)
{
    if (!isAllowedAddress(url)) {
        QTimer::singleShot(0, this, [this] { finish(Outcome::notAllowed); });
        return;
    }
    LimitedGet::Limits limits;
    limits.maxBytes = maxBytes;
    limits.idleTimeoutMs = idleTimeoutMs;
    limits.deadlineMs = deadlineMs;
    limits.headersTimeoutMs = defaultHeadersDeadlineMs;
    m_get = new LimitedGet(std::move(network), url, limits, &FeedDownload::isAllowedRedirect, this);
    m_get->setAddressRule(&FeedDownload::mayConnect);
    connect(m_get, &LimitedGet::finished, this, [this](LimitedGet::Ending ending, int status, const QByteArray &body) {
        switch (ending) {
        case LimitedGet::Ending::received:
            finish(Outcome::received, status, body);
            break;
        case LimitedGet::Ending::httpError:
            finish(Outcome::httpError, status);
            break;
        case LimitedGet::Ending::refused:
            finish(Outcome::notAllowed, status);
            break;
        case LimitedGet::Ending::tooLarge:
            finish(Outcome::tooLarge, status);
            break;
        case LimitedGet::Ending::failed:
            finish(Outcome::unreachable, status);
            break;
        }
    });
}

void FeedDownload::setHeadersDeadline(int ms)
{
    // Null when the constructor refused the address, as no GET was started then.
    if (m_get)
        m_get->setHeadersTimeout(ms);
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
    return host == QLatin1String("localhost") || isLoopbackLiteral(host);
}

bool FeedDownload::isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    if (!isAllowedAddress(to))
        return false;
    // Read as "from is internal, or to is not": a local server may redirect to any allowed
    // address, a public one only to hosts that are not internal.
    return InternalHost::matches(from.host()) || !InternalHost::matches(to.host());
}

bool FeedDownload::mayConnect(const QUrl &from, const sockaddr *address)
{
    // Judges the resolved address only for a hop that a public host redirected to; the first
    // request passes at once.
    return from.isEmpty() || InternalHost::matches(from.host()) || !isInternalAddress(address);
}

void FeedDownload::finish(Outcome outcome, int httpStatus, const QByteArray &body)
{
    if (m_done)
        return;
    m_done = true;
    FeedResult result;
    result.outcome = outcome;
    result.httpStatus = httpStatus;
    if (outcome == Outcome::received)
        result.body = body;
    Q_EMIT finished(result);
}
