#include "shell/SingleInstance.h"

#include "shell/PrivateRuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kMaxRequest = 320;  // one short word and a token; anything longer is dropped
const QByteArray kTokenField = " token=";
constexpr int kBacklog = 50;      // connections the system holds until they are taken
constexpr int kMaxCallers = 16;   // connected callers held at once while their line comes
constexpr int kCallerTimeMs = 2000; // a caller's time to send its line once taken
constexpr int kAcceptPauseMs = 250; // no connection is taken for this long after running short

std::optional<sockaddr_un> addressOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// One attempt to hand `message` over: connected and written, or false at once when nobody
// takes the connection (no socket, no listener, or its queue is full).
bool sendOnce(const sockaddr_un &address, const QByteArray &message, const QDeadlineTimer &deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) {
        // A short line into an empty connection: the system takes it at once, unless it is
        // short of memory, which is worth a short wait.
        const QDeadlineTimer writeDeadline(std::max<qint64>(deadline.remainingTime(), 1000));
        qsizetype written = 0;
        while (written < message.size()) {
            const ssize_t n = ::send(fd, message.constData() + written, size_t(message.size() - written), MSG_NOSIGNAL);
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            pollfd writable{fd, POLLOUT, 0};
            if (n < 0 && errno == EAGAIN && !writeDeadline.hasExpired()
                && ::poll(&writable, 1, int(std::min<qint64>(writeDeadline.remainingTime(), 100))) >= 0)
                continue;
            break;
        }
        sent = written == message.size();
    }
    ::close(fd);
    return sent;
}

enum class Heard { more, line, nothing };

// Reads what a caller has sent so far, without waiting: its line once complete (the text before
// the line end, in `line`), `more` while it may still come, `nothing` when it never will (the
// caller went, or sent more than a request can be).
Heard readLine(int fd, QByteArray &received, QByteArray &line)
{
    char buffer[kMaxRequest + 1];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Heard::more;
        if (n <= 0)
            return Heard::nothing;
        received.append(buffer, n);
        const qsizetype end = received.indexOf('\n');
        if (end > kMaxRequest || (end < 0 && received.size() > kMaxRequest))
            return Heard::nothing;
        if (end >= 0) {
            line = received.left(end);
            return Heard::line;
        }
    }
}
} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
{
    if (folder.isEmpty()) {
        const PrivateRuntimeFolder runtime = PrivateRuntimeFolder::locate();
        m_folder = runtime.path;
        m_problem = runtime.problem;
    } else if (const QString problem = PrivateRuntimeFolder::makePrivate(folder); !problem.isEmpty()) {
        m_problem = QStringLiteral("No private folder for the lock: %1.").arg(problem);
    } else {
        m_folder = folder;
    }
}

SingleInstance::~SingleInstance()
{
    for (auto caller = m_callers.cbegin(); caller != m_callers.cend(); ++caller) {
        delete caller->notifier;
        ::close(caller.key());
    }
    delete m_listener;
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
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QStringLiteral("wrenhollow.lock"));
}

QString SingleInstance::socketPath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(QStringLiteral("wrenhollow.socket"));
}

bool SingleInstance::becomePrimary()
{
    if (m_lockFd >= 0)
        return true;
    if (m_folder.isEmpty())
        return false;
    // A lock on an open file, held for the life of the process: the system lets go of it
    // however the process ends, so no lock is ever left behind by a crash or a kill, and
    // taking it costs no write to disk. Not inherited by the programs the launcher starts.
    // Never through a link, and never anything but a plain file of ours: the process id is
    // written into it.
    const int fd = ::open(QFile::encodeName(lockPath()).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_problem = errno == ELOOP
            ? QStringLiteral("The lock %1 is a link; it is never taken through one.").arg(lockPath())
            : QStringLiteral("The lock %1 cannot be opened (%2).")
                  .arg(lockPath(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        m_problem = QStringLiteral("The lock %1 is not a plain file of this user's.").arg(lockPath());
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The holder's process id, for anyone looking at the folder; only informative, the lock is
    // what counts, so a failed write changes nothing.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Written over the last holder's, then cut to length: emptying the file first would have
    // the file system give up its block only to take one again.
    [[maybe_unused]] const bool noted = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size()
        && ::ftruncate(fd, pid.size()) == 0;
    m_lockFd = fd;
    return true;
}

bool SingleInstance::sendToPrimary(StartRequest request, int timeoutMs, const QByteArray &activationToken)
{
    if (m_folder.isEmpty())
        return false;
    const std::optional<sockaddr_un> address = addressOf(socketPath());
    if (!address)
        return false;
    QByteArray message = startRequestWord(request);
    if (isPlausibleActivationToken(activationToken))
        message += kTokenField + activationToken;
    message += '\n';
    const QDeadlineTimer deadline(timeoutMs);
    while (!sendOnce(*address, message, deadline)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool SingleInstance::bindSocket()
{
    if (m_lockFd < 0)
        return false;
    if (m_bound)
        return true;
    const std::optional<sockaddr_un> address = addressOf(socketPath());
    if (!address)
        return false;
    // Non-blocking, so that taking connections never waits for one.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // We hold the lock, so a socket file left here belongs to a program that has ended.
    ::unlink(address->sun_path);
    // Only this user may connect. The mode is set before the name exists, so the socket is
    // never open to anyone else, not even for a moment.
    const bool bound = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0
        && ::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) == 0;
    if (!bound || ::listen(fd, kBacklog) != 0) {
        if (bound)
            ::unlink(address->sun_path);
        ::close(fd);
        return false;
    }
    m_socketFd = fd;
    m_bound = true;
    return true;
}

bool SingleInstance::callerWaiting() const
{
    if (m_socketFd < 0)
        return false;
    // A listening socket reads as ready while a connection waits to be accepted.
    pollfd waiting{m_socketFd, POLLIN, 0};
    return ::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN);
}

bool SingleInstance::listen()
{
    if (m_listener)
        return true;
    if (!bindSocket())
        return false;
    m_listener = new QSocketNotifier(m_socketFd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

QList<StartRequest> SingleInstance::takeWaitingRequests()
{
    QList<StartRequest> waiting;
    if (!m_listener)
        return waiting;
    m_taking = &waiting;
    acceptConnections();
    m_taking = nullptr;
    return waiting;
}

void SingleInstance::acceptConnections()
{
    // Never more than the system could have held when this began; any others are taken on the
    // next turn of the event loop.
    for (int taken = 0; taken < kBacklog; ++taken) {
        const int fd = ::accept4(m_socketFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED))
            continue;
        if (fd < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // none waiting
        if (fd < 0) {
            // Out of descriptors or memory: the connection stays queued and the socket keeps
            // reading as ready, so trying again at once would only spin. Let the oldest caller
            // go to make room, and pause.
            dropOldestCaller();
            if (m_listener && m_listener->isEnabled()) {
                m_listener->setEnabled(false);
                QTimer::singleShot(kAcceptPauseMs, m_listener, [listener = m_listener] { listener->setEnabled(true); });
            }
            return;
        }
        // Most callers have sent their whole line before they are taken.
        QByteArray received;
        QByteArray line;
        const Heard heard = readLine(fd, received, line);
        if (heard != Heard::more) {
            ::close(fd);
            if (heard == Heard::line)
                hear(line);
            continue;
        }
        if (m_callers.size() >= kMaxCallers)
            dropOldestCaller();
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { callerReadable(fd); });
        m_callers.insert(fd, Caller{received, notifier, QDeadlineTimer(kCallerTimeMs)});
        if (!m_lateCallers) {
            m_lateCallers = new QTimer(this);
            m_lateCallers->setInterval(kCallerTimeMs / 4);
            connect(m_lateCallers, &QTimer::timeout, this, &SingleInstance::dropLateCallers);
        }
        if (!m_lateCallers->isActive())
            m_lateCallers->start();
    }
}

void SingleInstance::dropCaller(int fd)
{
    const auto caller = m_callers.find(fd);
    if (caller == m_callers.end())
        return;
    caller->notifier->setEnabled(false);
    caller->notifier->deleteLater();
    m_callers.erase(caller);
    ::close(fd);
}

void SingleInstance::dropOldestCaller()
{
    auto oldest = m_callers.cend();
    for (auto caller = m_callers.cbegin(); caller != m_callers.cend(); ++caller)
        if (oldest == m_callers.cend() || caller->deadline < oldest->deadline)
            oldest = caller;
    if (oldest != m_callers.cend())
        dropCaller(oldest.key());
}

void SingleInstance::dropLateCallers()
{
    QList<int> late;
    for (auto caller = m_callers.cbegin(); caller != m_callers.cend(); ++caller)
        if (caller->deadline.hasExpired())
            late.append(caller.key());
    for (const int fd : std::as_const(late))
        dropCaller(fd);
    if (m_callers.isEmpty())
        m_lateCallers->stop();
}

void SingleInstance::callerReadable(int fd)
{
    const auto caller = m_callers.find(fd);
    if (caller == m_callers.end())
        return;
    QByteArray line;
    const Heard heard = readLine(fd, caller->received, line);
    if (heard == Heard::more)
        return;
    // Done with this caller before its request runs.
    dropCaller(fd);
    if (heard == Heard::line)
        hear(line);
}

void SingleInstance::hear(const QByteArray &line)
{
    QByteArray word = line.trimmed();
    QByteArray token;
    if (const qsizetype field = word.indexOf(kTokenField); field > 0) {
        token = word.mid(field + kTokenField.size());
        word.truncate(field);
        if (!isPlausibleActivationToken(token))
            return;
    }
    const std::optional<StartRequest> request = startRequestFromWord(word);
    if (!request)
        return;
    if (!token.isEmpty())
        Q_EMIT activationTokenHeard(token);
    if (m_taking)
        m_taking->append(*request);
    else
        Q_EMIT requested(*request);
}
