#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <unordered_map>

class QSocketNotifier;

// libcurl's multi interface driven by the Qt event loop of the thread that made it: a socket
// notifier per socket curl watches and one timer for curl's own time-outs. No thread of its
// own, so stopping a transfer or quitting never waits on the network. Transfers hold it
// shared, so it lives as long as the last of them.
class CurlMulti : public QObject
{
public:
    // What a transfer hears when curl is done with it: the handle is already out of the multi
    // when this is called, from inside the multi's own work, so the transfer must not delete
    // the multi or add to it here.
    class Transfer
    {
    public:
        virtual void transferDone(CURLcode result) = 0;

    protected:
        ~Transfer() = default;
    };

    // `proxy` ("http://host:port") carries every request when given; otherwise curl follows
    // the desktop's proxy variables (http_proxy, https_proxy, no_proxy).
    explicit CurlMulti(const QUrl &proxy = {});
    ~CurlMulti() override;

    // A new easy handle with the settings every download shares.
    CURL *newHandle() const;

    // Whether requests go to a proxy (given, or named by the desktop's variables), which then
    // connects to the hosts itself.
    bool connectsThroughProxy() const;

    // Host names answered as given ("host:port:address"), in place of asking DNS (tests).
    void setResolve(const QList<QByteArray> &entries);

    void add(CURL *easy, Transfer *transfer);
    // Takes a handle out before curl is done with it (a no-op once transferDone came).
    void remove(CURL *easy);

private:
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int socketCallback(CURL *easy, curl_socket_t socket, int what, void *self, void *);
    static int timerCallback(CURLM *, long timeoutMs, void *self);
    void watch(curl_socket_t socket, int what);
    QSocketNotifier *notifier(curl_socket_t socket, bool wanted, QSocketNotifier *current, bool forWriting);
    void act(curl_socket_t socket, int events);
    void collectDone();

    CURLM *m_multi = nullptr;
    QByteArray m_proxy;
    curl_slist *m_resolve = nullptr;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, Watch> m_watches;
    std::unordered_map<CURL *, Transfer *> m_transfers;
};
