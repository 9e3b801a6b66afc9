/*
 * Answers HTTP requests on a loopback port with prepared responses and records what was asked. A
 * new connection goes through accept to readRequest, which waits for the full request header,
 * notes the request, looks up its URL among the routes and hands the match, or the fallback, to
 * answer. That function sends the response plainly, in delayed pieces, as an endless stream, or
 * withholds it, and counters track bytes taken and clients that gave up. Handlers run on the
 * thread that owns the server, which runOnOwnThread can change.
 */
#include "LocalHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // No port is given, so the system picks a free one; baseUrl reports it.
    m_server.listen(QHostAddress::LocalHost);
}

// Must run on a thread other than the server's own when there is one, since the blocking call
// below waits for that thread.
LocalHttpServer::~LocalHttpServer()
{
    if (!m_thread)
        return;
    // Back to the owner's thread, so that the sockets are deleted where they are owned.
    QThread *home = QThread::currentThread();
    // An object can be moved away just from the thread it lives on, so the move is made there, and
    // it must be done before that thread's event loop quits.
    QMetaObject::invokeMethod(this, [this, home] { moveToThread(home); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

// Qt does not move an object that has a parent, so the server must have been built without one.
void LocalHttpServer::runOnOwnThread()
{
    m_thread = new QThread;
    moveToThread(m_thread);
    m_thread->start();
}

// Runs directly on the server's thread and is queued from another, so the held list is touched on
// one thread.
void LocalHttpServer::release()
{
    QMetaObject::invokeMethod(this, [this] {
        // Set before the loop, or answer would put each response back into the list being walked.
        m_released = true;
        for (const auto &[socket, response] : std::as_const(m_held))
            if (socket)
                answer(socket, response);
        m_held.clear();
    });
}

// The system picks a free port, which is then given up, so connecting there is refused as long as
// nothing else takes it.
quint16 LocalHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QUrl LocalHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void LocalHttpServer::serve(const QString &url, const Response &response)
{
    // The key is written the same way as in readRequest, so the two spellings match at lookup.
    m_routes.insert(QUrl(url).toString(QUrl::FullyEncoded), response);
}

// A file that cannot be opened gives an empty body with the default status, not a 404.
LocalHttpServer::Response LocalHttpServer::file(const QString &path, const QByteArray &type)
{
    QFile f(path);
    Response r;
    if (f.open(QIODevice::ReadOnly))
        r.body = f.readAll();
    r.contentType = type;
    return r;
}

LocalHttpServer::Response LocalHttpServer::redirect(const QString &to, int status)
{
    Response r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Location"), to.toUtf8()));
    return r;
}

LocalHttpServer::Response LocalHttpServer::notFound()
{
    Response r;
    r.status = 404;
    r.body = "not found";
    r.contentType = "text/plain";
    return r;
}

LocalHttpServer::Response LocalHttpServer::refusal()
{
    Response r;
    r.status = 502;
    r.contentType = "text/plain";
    return r;
}

QStringList LocalHttpServer::requestLines() const
{
    QStringList lines;
    for (const Request &r : m_requests)
        lines.append(QString::fromLatin1(r.line));
    return lines;
}

QStringList LocalHttpServer::requestedUrls() const
{
    QStringList urls;
    for (const Request &r : m_requests)
        urls.append(r.url.toString(QUrl::FullyEncoded));
    return urls;
}

void LocalHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // As children, the sockets follow the server when it changes threads.
        socket->setParent(this);
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) { m_bytesTaken += bytes; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::readRequest(QTcpSocket *socket)
{
    // One request is answered per connection; whatever comes later is read and dropped.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // A request header may arrive in several pieces, so the part read so far is kept on the socket
    // until the blank line shows up.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("answered", true);
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.line = lines.value(0).trimmed();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Names are stored in lower case, so "Host" and "host" are found alike; a line without a
        // name before the colon is skipped.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const QByteArray target = requestLine.value(1);
    request.url = target.startsWith('/')
        ? QUrl(QStringLiteral("http://") + QString::fromLatin1(request.headers.value("host")) + QString::fromLatin1(target))
        : QUrl(QString::fromLatin1(target));
    m_requests.append(request);
    ++m_requestCount;
    Q_EMIT requested(request.url);

    const QString key = request.url.toString(QUrl::FullyEncoded);
    answer(socket, m_routes.value(key, m_fallback));
}

void LocalHttpServer::answer(QTcpSocket *socket, const Response &response)
{
    // Nothing is written and the connection stays open, so the client waits.
    if (response.stall)
        return;
    if (response.held && !m_released) {
        m_held.append({QPointer<QTcpSocket>(socket), response});
        return;
    }
    // The blank line that ends a header is never sent here, so the client keeps reading header
    // lines. A drip has no limit (-1); a flood stops once its limit is reached, with the
    // connection left open.
    if (response.headerFlood > 0 || response.headerDripEveryMs > 0) {
        socket->write("HTTP/1.1 200 Answer\r\n");
        if (response.headerDripEveryMs > 0)
            keepSending(socket, "X-Drip: 1\r\n", -1, response.headerDripEveryMs, &m_headerFloodSent);
        else
            keepSending(socket, QByteArray("X-Padding: " + QByteArray(1000, 'h') + "\r\n").repeated(64),
                        response.headerFlood, 0, &m_headerFloodSent);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // An announced length of 1000 with a 10-byte body leaves the client waiting for 990 bytes.
    // Without any length, the close of the connection marks the end of the body.
    if (response.announceLength)
        head += "Content-Length: "
            + QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const qint64 complete = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
    const auto closeWhenWritten = [this, socket, complete, response] {
        if (!response.stream.isEmpty()) {
            connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_abortedByClient; });
            keepSending(socket, response.stream, response.streamLimit, response.streamEveryMs);
            return;
        }
        if (response.body.size() < complete) {
            // The promised body never comes in full: wait for the client to give up.
            connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_abortedByClient; });
            return;
        }
        // Closes after the bytes still waiting have been written.
        socket->disconnectFromHost();
    };
    if (response.chunkDelayMs <= 0) {
        socket->write(response.body);
        closeWhenWritten();
        return;
    }
    auto *timer = new QTimer(socket);
    timer->setInterval(response.chunkDelayMs);
    // Shared by the two handlers below: the timer moves it on, and the disconnect handler compares
    // it with the body size to tell whether the client left early.
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(socket, &QTcpSocket::disconnected, this, [this, sent, body = response.body] {
        if (*sent < body.size())
            ++m_abortedByClient;
    });
    connect(timer, &QTimer::timeout, socket, [=] {
        if (!guard)
            return;
        // The last piece may be shorter: 10 bytes with a chunk size of 4 go out as 4, 4 and 2.
        const QByteArray piece = response.body.mid(*sent, response.chunkSize);
        *sent += piece.size();
        guard->write(piece);
        if (*sent >= response.body.size()) {
            timer->stop();
            closeWhenWritten();
        }
    });
    timer->start();
}

// Sends `piece` over and over until `limit` bytes are reached, or without end when it is negative.
// The limit is checked before each write, so the total can pass it by less than one piece. It
// never closes the connection itself.
void LocalHttpServer::keepSending(QTcpSocket *socket, const QByteArray &piece, qint64 limit, int everyMs,
                                  std::atomic<qint64> *counter)
{
    auto sent = std::make_shared<qint64>(0);
    const auto more = [socket, sent, piece, limit, counter] {
        if (socket->state() != QAbstractSocket::ConnectedState || (limit >= 0 && *sent >= limit))
            return;
        // Only a little ahead of the client, so that what it has taken is what it read.
        if (socket->bytesToWrite() < (256 << 10)) {
            socket->write(piece);
            *sent += piece.size();
            if (counter)
                *counter += piece.size();
        }
    };
    if (everyMs > 0) {
        // Owned by the socket, so the sending stops when the socket is deleted.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, more);
        timer->start(everyMs);
        return;
    }
    // Each time the socket passes bytes on, the next piece is queued, so the client's reading sets
    // the pace; the direct call starts the cycle.
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}
