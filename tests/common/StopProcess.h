#pragma once

#include <QProcess>

// Asks a process to end and waits for it; one that has not ended within `graceMs` is killed.
inline void stopProcess(QProcess &process, int graceMs = 3000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished();
    }
}
