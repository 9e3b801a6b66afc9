#include "shell/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kMaxRequest = 64;   // a request is one short word; anything longer is dropped
constexpr int kBacklog = 50;      // connections the system holds until they are taken
}

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_socketFd >= 0)
        ::close(m_socketFd);
    // Removed while the lock is still ours, so it can only be our own socket.
    if (m_bound)
        ::unlink(QFile::encodeName(socketPath()).constData());
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::lockPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("wrenhollow.lock"));
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("wrenhollow.socket"));
}

bool SingleInstance::becomePrimary()
{
    if (m_lockFd >= 0)
        return true;
    QDir().mkpath(m_folder);
    // A lock on an open file, held for the life of the process: the system lets go of it
    // however the process ends, so no lock is ever left behind by a crash or a kill, and
    // taking it costs no write to disk. Not inherited by the programs the launcher starts.
    const int fd = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The holder's process id, for anyone looking at the folder; only informative, the lock is
    // what counts, so a failed write changes nothing.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    [[maybe_unused]] const bool noted =
        ::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) == pid.size();
    m_lockFd = fd;
    return true;
}

bool SingleInstance::sendToPrimary(StartRequest request, int timeoutMs)
{
    const QByteArray message = startRequestWord(request) + '\n';
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            socket.write(message);
            if (socket.waitForBytesWritten(1000)) {
                socket.disconnectFromServer();
                if (socket.state() != QLocalSocket::UnconnectedState)
                    socket.waitForDisconnected(500);
                return true;
            }
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool SingleInstance::bindSocket()
{
    if (m_lockFd < 0)
        return false;
    if (m_bound)
        return true;
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // We hold the lock, so a socket file left here belongs to a program that has ended.
    ::unlink(address.sun_path);
    // Only this user may connect. The mode is set before the name exists, so the socket is
    // never open to anyone else, not even for a moment.
    const bool bound = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0
        && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    if (!bound || ::listen(fd, kBacklog) != 0) {
        if (bound)
            ::unlink(address.sun_path);
        ::close(fd);
        return false;
    }
    m_socketFd = fd;
    m_bound = true;
    return true;
}

bool SingleInstance::listen()
{
    if (m_server)
        return m_server->isListening();
    if (!bindSocket())
        return false;
    auto *server = new QLocalServer(this);
    if (!server->listen(qintptr(m_socketFd))) {
        delete server;
        return false;
    }
    m_server = server;
    m_socketFd = -1; // the server's now
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

QList<StartRequest> SingleInstance::takeWaitingRequests()
{
    QList<StartRequest> waiting;
    if (!m_server)
        return waiting;
    m_taking = &waiting;
    // One connection a turn, read at once (acceptConnections), until none is waiting; never
    // more than the system could have held when this began.
    bool noneWaiting = false;
    for (int taken = 0; taken < kBacklog && !noneWaiting && m_server->isListening(); ++taken)
        m_server->waitForNewConnection(0, &noneWaiting);
    m_taking = nullptr;
    return waiting;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        if (socket->bytesAvailable())
            readRequest(socket);
        else if (m_taking)
            socket->waitForReadyRead(0); // what has come so far, without waiting for more
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kMaxRequest).trimmed();
    socket->disconnectFromServer();
    const std::optional<StartRequest> request = startRequestFromWord(line);
    if (!request)
        return;
    if (m_taking)
        m_taking->append(*request);
    else
        Q_EMIT requested(*request);
}
