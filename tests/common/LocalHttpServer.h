#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <atomic>


class QThread;

// A small HTTP/1.1 server on 127.0.0.1 for network tests. Clients may use it directly or as
// their HTTP proxy, which lets one server stand for many hosts: a request is matched by its
// full address ("http://example.com/favicon.ico"). Unknown addresses get the fallback answer,
// a 404 unless set; a proxy that refuses everything shows which requests a program makes
// without anything leaving the machine.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        QList<QPair<QByteArray, QByteArray>> headers;
        bool announceLength = true;   // false: the body ends when the connection closes
        qint64 announcedLength = -1;  // >= 0: announce this length instead of the body's
        int chunkDelayMs = 0;         // > 0: the body is sent in small pieces this far apart
        int chunkSize = 1024;
        bool stall = false;           // headers and body are never sent
        qint64 headerFlood = 0;       // > 0: the status line, then this many bytes of header
                                      // lines as fast as they are taken, and never their end
        int headerDripEveryMs = 0;    // > 0: the status line, then a short header line this
                                      // often, for ever
        QByteArray stream;            // non-empty: after the body, this piece again and again,
                                      // as fast as it is taken, until the client goes (which
                                      // counts as aborted: the answer has no end)
        int streamEveryMs = 0;        // > 0: one piece of the stream this often instead
        qint64 streamLimit = -1;      // >= 0: the stream stops after this many bytes
        bool held = false;            // the answer waits for release()
    };

    struct Request
    {
        QUrl url;
        QByteArray line;                      // as sent: "CONNECT example.org:443 HTTP/1.1"
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // http://127.0.0.1:<port>
    QUrl baseUrl() const;

    void serve(const QString &url, const Response &response);
    static Response file(const QString &path, const QByteArray &type = "image/x-icon");
    static Response redirect(const QString &to, int status = 302);
    static Response notFound();
    // What a proxy answers to a request it will not pass on.
    static Response refusal();
    // The answer for addresses without a route of their own.
    void setFallback(const Response &response) { m_fallback = response; }

    // Runs the server on a thread of its own from now on, so that it answers while the test's
    // thread is busy. Set the routes first: after this, only release(), requestCount() and
    // bytesTaken() may be called.
    void runOnOwnThread();
    // Sends the answers held back, and answers later requests at once.
    void release();

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

    const QList<Request> &requests() const { return m_requests; }
    int requestCount() const { return m_requestCount; }
    // Bytes of all answers that the clients have taken.
    qint64 bytesTaken() const { return m_bytesTaken; }
    QStringList requestedUrls() const;
    QStringList requestLines() const;
    // Connections closed by the client before their answer was complete.
    int abortedByClient() const { return m_abortedByClient; }
    // Bytes of header lines sent by every `headerFlood` and `headerDripEveryMs` answer so far.
    qint64 headerFloodSent() const { return m_headerFloodSent; }

Q_SIGNALS:
    void requested(const QUrl &url);

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Response &response);
    // Sends `piece` again and again, up to `limit` bytes (none: -1), each time the client has
    // taken the last or every `everyMs`; adds what it sent to `counter` when one is given.
    void keepSending(QTcpSocket *socket, const QByteArray &piece, qint64 limit, int everyMs,
                     std::atomic<qint64> *counter = nullptr);

    QTcpServer m_server{this};
    QHash<QString, Response> m_routes;
    Response m_fallback = notFound();
    QList<Request> m_requests;
    std::atomic<int> m_abortedByClient{0};
    std::atomic<qint64> m_headerFloodSent{0};
    std::atomic<int> m_requestCount{0};
    std::atomic<qint64> m_bytesTaken{0};
    bool m_released = false;
    QList<QPair<QPointer<QTcpSocket>, Response>> m_held;
    QThread *m_thread = nullptr;
};
