#pragma once

#include "common/StopProcess.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own, so that the program, tray hosts and portals started by a test
// talk to each other and never to the session of whoever runs the tests. The bus starts no
// service on demand: a portal or tray host installed on the machine would otherwise take a name
// that the test means to own itself.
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
        if (!m_dir.isValid() || !writeConfig())
            return false;
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + m_dir.filePath(QStringLiteral("session.conf")),
                        QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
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
    // A session bus as Debian's, less its service folders.
    bool writeConfig() const
    {
        QFile config(m_dir.filePath(QStringLiteral("session.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        const QByteArray text = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:dir=" + QFile::encodeName(m_dir.path()) + "</listen>\n"
                                "  <auth>EXTERNAL</auth>\n"
                                "  <policy context=\"default\">\n"
                                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                "    <allow eavesdrop=\"true\"/>\n"
                                "    <allow own=\"*\"/>\n"
                                "  </policy>\n"
                                "</busconfig>\n";
        return config.write(text) == text.size();
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
