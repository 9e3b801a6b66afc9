#pragma once

#include "common/StopProcess.h"

#include <QProcess>
#include <QString>

// A session bus of the test's own, so that the program, tray hosts and portals started by a test
// talk to each other and never to the session of whoever runs the tests.
class PrivateSessionBus
{
public:
    PrivateSessionBus() = default;
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;
    ~PrivateSessionBus() { stop(); }

    // Starts the daemon and waits for the address it prints; false if it never came.
    bool start()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000))
            return false;
        while (!m_daemon.canReadLine()) {
            if (!m_daemon.waitForReadyRead(30000))
                return false;
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }

    void stop() { stopProcess(m_daemon); }

    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
