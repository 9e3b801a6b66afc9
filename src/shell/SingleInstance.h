#pragma once

#include "shell/StartRequest.h"

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user. The first start takes a lock in the user's runtime folder
// ($XDG_RUNTIME_DIR, private to the user) and listens on a local socket beside it; a later
// start finds the lock taken and hands its request (one word: "toggle", "toggle-tray",
// "settings" or "quit") to the running program over that socket instead of starting a
// second one.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `folder` defaults to the user's runtime folder.
    explicit SingleInstance(const QString &folder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process now owns the lock. Needs no application object.
    bool becomePrimary();
    // Sends one request to the running program; true when it was delivered. Retries for a
    // short while in case the running program is still starting. Needs no application object.
    bool sendToPrimary(StartRequest request, int timeoutMs = 3000);
    // Starts accepting requests (after becomePrimary(), with an event loop).
    bool listen();

    QString lockPath() const;
    QString socketPath() const;

Q_SIGNALS:
    // A later start's request; anything else that arrives is dropped.
    void requested(StartRequest request);

private:
    void readRequest(class QLocalSocket *socket);

    QString m_folder;
    int m_lockFd = -1; // the open lock file while this process holds it
    QLocalServer *m_server = nullptr;
};
