/*
 * Runs curl's multi interface on Qt's event loop. Through two callbacks curl says which sockets to
 * watch and when to wake it; socket notifiers and a single-shot timer do so and lead into act(),
 * which lets curl work and then collects finished transfers. A handle from newHandle() goes to
 * add() with its Transfer and leaves through remove() or when collectDone() reports its result.
 */
#include "platform/network/downloads/CurlMulti.h"

#include <QSocketNotifier>

#include <cstdlib>

namespace {
void initialiseCurlOnce()
{
    // The static runs curl's global set-up once, however many objects are constructed.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

// A notifier curl no longer needs may be the one whose signal is being handled: it is silenced
// now and deleted once that is over.
void retire(QSocketNotifier *notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
}
} // namespace

CurlMulti::CurlMulti(const QUrl &proxy)
{
    initialiseCurlOnce();
    // Only the host and port are taken over: the scheme becomes http, any user name or path is
    // dropped, and a missing port becomes 8080.
    if (proxy.isValid() && !proxy.host().isEmpty()) {
        QUrl address;
        address.setScheme(QStringLiteral("http"));
        address.setHost(proxy.host());
        address.setPort(proxy.port(8080));
        m_proxy = address.toEncoded();
    }
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::socketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::timerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti()
{
    // Handles are detached before the multi handle is cleaned up, but not freed here. curl may
    // still call socketCallback() during both steps, so the remaining watches are deleted last.
    for (const auto &[easy, transfer] : m_transfers)
        curl_multi_remove_handle(m_multi, easy);
    curl_multi_cleanup(m_multi);
    curl_slist_free_all(m_resolve);
    for (const auto &[socket, watch] : m_watches) {
        delete watch.read;
        delete watch.write;
    }
}

CURL *CurlMulti::newHandle() const
{
    CURL *easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are judged and followed by the download itself, hop by hop.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Wrenhollow/" WRENHOLLOW_VERSION);
    // The headers of a CONNECT through a proxy are the proxy's, not the answer's.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!m_proxy.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_PROXY, m_proxy.constData());
        curl_easy_setopt(easy, CURLOPT_NOPROXY, ""); // a proxy given is used for every host
    }
    if (m_resolve)
        curl_easy_setopt(easy, CURLOPT_RESOLVE, m_resolve);
    return easy;
}

bool CurlMulti::connectsThroughProxy() const
{
    if (!m_proxy.isEmpty())
        return true;
    // Whatever curl makes of them, with any of these set the address connected to may be a
    // proxy's.
    for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        // A variable that is set but empty counts as unset.
        const char *value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

void CurlMulti::setResolve(const QList<QByteArray> &entries)
{
    // Handles receive the list's pointer, not a copy, so no handle that was given the old list may
    // still be in use here.
    curl_slist_free_all(m_resolve);
    m_resolve = nullptr;
    for (const QByteArray &entry : entries)
        m_resolve = curl_slist_append(m_resolve, entry.constData());
}

void CurlMulti::add(CURL *easy, Transfer *transfer)
{
    m_transfers[easy] = transfer;
    curl_multi_add_handle(m_multi, easy);
}

void CurlMulti::remove(CURL *easy)
{
    // erase() gives 0 for a handle that has already finished or was never added, so calling this
    // after completion does nothing.
    if (m_transfers.erase(easy))
        curl_multi_remove_handle(m_multi, easy);
}

int CurlMulti::socketCallback(CURL *, curl_socket_t socket, int what, void *self, void *)
{
    static_cast<CurlMulti *>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::timerCallback(CURLM *, long timeoutMs, void *self)
{
    // curl may not be called back into from here: a zero time-out runs from the event loop.
    QTimer &timer = static_cast<CurlMulti *>(self)->m_timer;
    // A negative time-out is curl's request for no timer. Longer waits are cut to one day,
    // 86,400,000 ms, which keeps the cast to int in range.
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(int(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        const auto found = m_watches.find(socket);
        // The entry has to go, because the system may give the same number to a later socket,
        // which needs notifiers of its own.
        if (found != m_watches.end()) {
            retire(found->second.read);
            retire(found->second.write);
            m_watches.erase(found);
        }
        return;
    }
    Watch &watch = m_watches[socket];
    watch.read = notifier(socket, what == CURL_POLL_IN || what == CURL_POLL_INOUT, watch.read, false);
    watch.write = notifier(socket, what == CURL_POLL_OUT || what == CURL_POLL_INOUT, watch.write, true);
}

QSocketNotifier *CurlMulti::notifier(curl_socket_t socket, bool wanted, QSocketNotifier *current, bool forWriting)
{
    // Created when first wanted, then only switched: CURL_POLL_IN followed by CURL_POLL_OUT leaves
    // the read notifier in place but disabled.
    if (!current && wanted) {
        current = new QSocketNotifier(socket, forWriting ? QSocketNotifier::Write : QSocketNotifier::Read, this);
        connect(current, &QSocketNotifier::activated, this,
                [this, socket, events = forWriting ? CURL_CSELECT_OUT : CURL_CSELECT_IN] { act(socket, events); });
    }
    if (current)
        current->setEnabled(wanted);
    return current;
}

void CurlMulti::act(curl_socket_t socket, int events)
{
    int running = 0;
    // curl may call socketCallback() and timerCallback() from inside this call, so m_watches and
    // m_timer can change during it.
    curl_multi_socket_action(m_multi, socket, events, &running);
    collectDone();
}

void CurlMulti::collectDone()
{
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *easy = message->easy_handle;
        // Copied now, because the message does not survive removing the handle below.
        const CURLcode result = message->data.result;
        const auto found = m_transfers.find(easy);
        if (found == m_transfers.end())
            continue;
        Transfer *transfer = found->second;
        // Forgotten and detached before the report, so a remove() from within transferDone() finds
        // nothing to do and the handle is free to be added again.
        m_transfers.erase(found);
        curl_multi_remove_handle(m_multi, easy);
        transfer->transferDone(result);
    }
}
