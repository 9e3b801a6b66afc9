#pragma once

#include "platform/network/downloads/CurlMulti.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

// One GET over curl with every limit a download from an untrusted server needs: the headers of
// each answer within `maxHeaderBytes` and their own time, the body within `maxBytes` (a
// declared length over it is refused before the body is read), no wait without data longer
// than the idle time, and the whole download, redirects included, within its deadline. Only a
// 200 is read; an answer's redirect is followed here, hop by hop, if the rule allows it. The
// body is asked for and taken as sent ("Accept-Encoding: identity"), so a small compressed
// answer cannot unpack into a huge one. `finished` comes once, always after the constructor has
// returned, and never after the object is deleted; deleting it stops the transfer at once.
class LimitedGet : public QObject, private CurlMulti::Transfer
{
    Q_OBJECT
public:
    enum class Ending {
        received,   // status 200 and the whole body within the cap
        httpError,  // a final answer other than 200 (its status is given)
        refused,    // a redirect the rule forbids, or one too many
        tooLarge,   // more body than the cap, declared or sent
        failed,     // no usable answer: network error, a time limit, headers over their cap
    };

    struct Limits
    {
        qint64 maxBytes = 0;
        int idleTimeoutMs = 30000;
        int deadlineMs = 60000;
        int headersTimeoutMs = 10000; // per answer, from its request
        int maxRedirects = 5;
    };

    // Header lines of one answer, status line included, beyond which it is dropped.
    static constexpr qint64 maxHeaderBytes = 64 * 1024;

    using RedirectRule = std::function<bool(const QUrl &from, const QUrl &to)>;
    // Whether a hop may connect to `address`; `from` is the address that redirected to it,
    // empty for the first. Not asked when a proxy connects in our place.
    using AddressRule = std::function<bool(const QUrl &from, const sockaddr *address)>;

    LimitedGet(std::shared_ptr<CurlMulti> multi, const QUrl &url, const Limits &limits, RedirectRule mayRedirect,
               QObject *parent = nullptr);
    ~LimitedGet() override;

    // Replaces the headers' time limit, counted from now for the answer awaited (tests).
    void setHeadersTimeout(int ms);
    // Set before the event loop runs again, it holds from the first request.
    void setAddressRule(AddressRule mayConnect);

Q_SIGNALS:
    void finished(LimitedGet::Ending ending, int httpStatus, const QByteArray &body);

private:
    void request(const QUrl &url);
    void release();
    void transferDone(CURLcode result) override;
    void hopEnded(CURLcode result);
    void end(Ending ending);
    bool takeHeaderLine(const QByteArray &line);
    bool takeBody(const char *data, size_t size);
    static size_t headerCallback(char *data, size_t, size_t size, void *self);
    static size_t writeCallback(char *data, size_t, size_t size, void *self);
    static curl_socket_t openSocket(void *self, curlsocktype purpose, curl_sockaddr *address);

    std::shared_ptr<CurlMulti> m_multi;
    Limits m_limits;
    RedirectRule m_mayRedirect;
    AddressRule m_mayConnect;
    QUrl m_from;          // the address that redirected to the hop under way
    CURL *m_easy = nullptr;
    curl_slist *m_requestHeaders = nullptr;
    QUrl m_url;           // of the hop under way
    int m_redirects = 0;
    // The answer of the hop under way.
    int m_status = 0;
    qint64 m_headerBytes = 0;
    bool m_headersComplete = false;
    QByteArray m_location;
    QUrl m_next;          // where a redirect leads, once its headers are complete
    bool m_verdictGiven = false;
    Ending m_verdict = Ending::failed; // given from inside curl, acted on when the hop ends
    QByteArray m_body;
    QTimer m_deadline;
    QTimer m_headersDeadline;
    QTimer m_idle;
    bool m_done = false;
};
