#include "LocalHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    m_server.listen(QHostAddress::LocalHost);
}

QUrl LocalHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void LocalHttpServer::serve(const QString &url, const Response &response)
{
    m_routes.insert(QUrl(url).toString(QUrl::FullyEncoded), response);
}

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
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::readRequest(QTcpSocket *socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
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
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const QByteArray target = requestLine.value(1);
    request.url = target.startsWith('/')
        ? QUrl(QStringLiteral("http://") + QString::fromLatin1(request.headers.value("host")) + QString::fromLatin1(target))
        : QUrl(QString::fromLatin1(target));
    m_requests.append(request);
    Q_EMIT requested(request.url);

    const QString key = request.url.toString(QUrl::FullyEncoded);
    Response response;
    if (m_routes.contains(key)) {
        response = m_routes.value(key);
    } else {
        response.status = 404;
        response.body = "not found";
        response.contentType = "text/plain";
    }
    answer(socket, response);
}

void LocalHttpServer::answer(QTcpSocket *socket, const Response &response)
{
    if (response.stall)
        return;
    if (response.headerFlood > 0) {
        socket->write("HTTP/1.1 200 Answer\r\n");
        const QByteArray lines = QByteArray("X-Padding: " + QByteArray(1000, 'h') + "\r\n").repeated(64);
        auto sent = std::make_shared<qint64>(0);
        const auto pump = [socket, sent, lines, total = response.headerFlood] {
            if (*sent < total && socket->bytesToWrite() < (256 << 10)) {
                socket->write(lines);
                *sent += lines.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    if (response.announceLength)
        head += "Content-Length: "
            + QByteArray::number(response.announcedLength >= 0 ? response.announcedLength : response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const qint64 complete = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
    const auto closeWhenWritten = [this, socket, complete, body = response.body] {
        if (body.size() < complete) {
            // The promised body never comes in full: wait for the client to give up.
            connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_abortedByClient; });
            return;
        }
        socket->disconnectFromHost();
    };
    if (response.chunkDelayMs <= 0) {
        socket->write(response.body);
        closeWhenWritten();
        return;
    }
    auto *timer = new QTimer(socket);
    timer->setInterval(response.chunkDelayMs);
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(socket, &QTcpSocket::disconnected, this, [this, sent, body = response.body] {
        if (*sent < body.size())
            ++m_abortedByClient;
    });
    connect(timer, &QTimer::timeout, socket, [=] {
        if (!guard)
            return;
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
