#pragma once

#include <QObject>
#include <QStringList>
#include <QTcpServer>

// An HTTP proxy on 127.0.0.1 that notes the first line of every request ("CONNECT host:443
// HTTP/1.1") and refuses it. Given to the program as the desktop's proxy, it shows which
// downloads the program starts, without anything leaving the machine.
class RefusingProxy : public QObject
{
    Q_OBJECT
public:
    RefusingProxy();

    // http://127.0.0.1:<port>
    QString address() const;
    QStringList requests() const { return m_requests; }

private:
    QTcpServer m_server;
    QStringList m_requests;
};
