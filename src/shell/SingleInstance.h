#pragma once

#include "shell/StartRequest.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

// One running program per user. The first start takes a lock in the user's private runtime
// folder (see PrivateRuntimeFolder) and listens on a local socket beside it; a later
// start finds the lock taken and hands its request (one line of one word: "toggle",
// "toggle-tray", "settings" or "quit", then " token=" and its activation token where it has
// one) to the running program over that socket instead of
// starting a second one. The socket is bound as soon as the lock is taken, long before the
// program can serve it: the system holds what later starts send meanwhile, so none of them is
// refused while the first one is still starting. Plain sockets watched by the event loop: a
// caller that is slow, silent or sends half a line is read only when it has sent something,
// and never holds anything up. A flood of callers cannot shut later starts out: only a few are
// held at once (a new one lets the oldest go), each has a short time to send its line, and
// when the process runs out of descriptors it stops taking connections for a moment instead
// of trying again at once.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `folder` defaults to the user's private runtime folder; a folder given is made private
    // like it, or refused.
    explicit SingleInstance(const QString &folder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process now owns the lock. Needs no application object.
    bool becomePrimary();
    // Why the lock could not even be tried (no private folder, a link in the lock's place), one
    // sentence; empty when it could, whoever holds it.
    QString problem() const { return m_problem; }
    // Sends one request to the running program, with the start's activation token if it has
    // one; true when it was delivered. Retries for a short while in case the running program
    // is still starting. Needs no application object.
    bool sendToPrimary(StartRequest request, int timeoutMs = 3000, const QByteArray &activationToken = {});
    // Binds the socket and has the system queue connections from now on (after becomePrimary()).
    // Needs no application object.
    bool bindSocket();
    // True when a later start has already connected to the bound socket; takes nothing. Needs
    // no application object.
    bool callerWaiting() const;
    // Starts accepting requests on the bound socket, binding it first if need be (after
    // becomePrimary(), with an application object).
    bool listen();
    // The requests that are already waiting, in the order they came, taken without waiting
    // (after listen()). A later start that has connected but not yet sent its whole line is
    // served by the event loop as usual, through requested().
    QList<StartRequest> takeWaitingRequests();

    QString lockPath() const;
    QString socketPath() const;

Q_SIGNALS:
    // A later start's request; anything else that arrives is dropped.
    void requested(StartRequest request);
    // The activation token a later start handed on; comes just before its request (also for
    // the requests takeWaitingRequests() returns).
    void activationTokenHeard(const QByteArray &token);

private:
    // A later start that has connected and not yet sent its whole line.
    struct Caller
    {
        QByteArray received;
        QSocketNotifier *notifier = nullptr;
        QDeadlineTimer deadline;
    };

    void acceptConnections();
    void callerReadable(int fd);
    void hear(const QByteArray &line);
    void dropCaller(int fd);
    void dropOldestCaller();
    void dropLateCallers();

    QString m_folder;  // empty when there is no private one
    QString m_problem;
    int m_lockFd = -1;   // the open lock file while this process holds it
    int m_socketFd = -1; // the bound, listening socket
    bool m_bound = false;
    QSocketNotifier *m_listener = nullptr;
    QHash<int, Caller> m_callers; // by their connection's descriptor
    QTimer *m_lateCallers = nullptr; // lets callers go that did not send their line in time
    // While takeWaitingRequests() runs: where complete requests go instead of requested().
    QList<StartRequest> *m_taking = nullptr;
};
