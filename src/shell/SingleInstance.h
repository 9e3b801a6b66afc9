#pragma once

#include "shell/StartRequest.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One running program per user. The first start takes a lock in the user's runtime folder
// ($XDG_RUNTIME_DIR, private to the user) and listens on a local socket beside it; a later
// start finds the lock taken and hands its request (one line of one word: "toggle",
// "toggle-tray", "settings" or "quit", then " token=" and its activation token where it has
// one) to the running program over that socket instead of
// starting a second one. The socket is bound as soon as the lock is taken, long before the
// program can serve it: the system holds what later starts send meanwhile, so none of them is
// refused while the first one is still starting. Plain sockets watched by the event loop: a
// caller that is slow, silent or sends half a line is read only when it has sent something,
// and never holds anything up.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `folder` defaults to the user's runtime folder.
    explicit SingleInstance(const QString &folder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process now owns the lock. Needs no application object.
    bool becomePrimary();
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
    };

    void acceptConnections();
    void callerReadable(int fd);
    void hear(const QByteArray &line);

    QString m_folder;
    int m_lockFd = -1;   // the open lock file while this process holds it
    int m_socketFd = -1; // the bound, listening socket
    bool m_bound = false;
    QSocketNotifier *m_listener = nullptr;
    QHash<int, Caller> m_callers; // by their connection's descriptor
    // While takeWaitingRequests() runs: where complete requests go instead of requested().
    QList<StartRequest> *m_taking = nullptr;
};
