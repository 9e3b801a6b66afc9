/*
 * Listens on a free loopback port, reads one request line from a connection, records it, answers
 * 502 and closes.
 */
#include "support/RefusingProxy.h"

#include <QTcpSocket>

RefusingProxy::RefusingProxy()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                m_requests << QString::fromLatin1(socket->readLine().trimmed());
                // Drops only the readyRead handler, so header lines that arrive later are not
                // recorded as requests; deleteLater, connected to the socket itself, still runs.
                socket->disconnect(this);
                socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        }
    });
}

QString RefusingProxy::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}
