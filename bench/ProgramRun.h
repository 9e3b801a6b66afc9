#pragma once

// What the whole-program benchmarks share: the built program started against a private home
// (its own HOME, XDG folders and runtime folder, web requests kept on the machine), the
// processor time a process has used, and a bare Qt Widgets program to hold figures against.
#include "BarePanel.h"
#include "common/StopProcess.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Nanoseconds on a processor, all threads of the process together (the scheduler's own
// accounting, finer than clock ticks).
inline qint64 processCpuNs(qint64 pid)
{
    qint64 total = 0;
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile stat(tasks.next() + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// Waits until the process has stopped using the processor: no more than `quietNs` in each of
// three polls in a row, `pollMs` apart. False when it never settles within `timeoutMs`.
inline bool waitUntilIdle(qint64 pid, int pollMs = 100, qint64 quietNs = 2'000'000, int timeoutMs = 20000)
{
    qint64 last = processCpuNs(pid);
    int quiet = 0;
    for (int waited = 0; waited < timeoutMs; waited += pollMs) {
        QThread::msleep(pollMs);
        const qint64 now = processCpuNs(pid);
        quiet = now - last <= quietNs ? quiet + 1 : 0;
        last = now;
        if (quiet >= 3)
            return true;
    }
    return false;
}

// The program under a private home; `settings` lines go into its preferences file.
class ProgramHome
{
public:
    explicit ProgramHome(const QByteArray &settings = {})
    {
        const QString home = m_dir.path();
        for (const char *sub : {"config/Wrenhollow", "data", "cache", "runtime"})
            QDir(home).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile conf(home + QStringLiteral("/config/Wrenhollow/Wrenhollow.conf"));
        if (conf.open(QIODevice::WriteOnly))
            conf.write("[General]\nlanguageStepShown=true\n" + settings);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), home);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        // Update checks and site icons go to a local port where nothing listens.
        for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            m_env.insert(QString::fromLatin1(name), QStringLiteral("http://127.0.0.1:9"));
        for (const char *name : {"no_proxy", "NO_PROXY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
            m_env.remove(QString::fromLatin1(name));
    }

    // The session bus the program (and the bare one) talk to.
    void useSessionBus(const QString &address)
    {
        if (!address.isEmpty())
            m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    }

    QString path() const { return m_dir.path(); }
    QString socketPath() const { return m_dir.path() + QStringLiteral("/runtime/wrenhollow.socket"); }
    QProcessEnvironment environment() const { return m_env; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

// A session bus of the benchmark's own, as every desktop session has one. Without any, each
// program started would launch a bus of its own (dbus-launch), which no desktop start pays.
class SessionBus
{
public:
    SessionBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                        QStringLiteral("--print-address")});
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~SessionBus() { stopProcess(m_daemon); }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace bench
