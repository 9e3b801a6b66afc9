#pragma once

#include "ProcessStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace bench {

// For a start-up child: notes when the event loop first turns after what start-up queued,
// idles a while, then prints "<ms from main to the loop> <resident KiB>" and ends the loop.
inline void reportOnceIdle(const QElapsedTimer &sinceMain)
{
    auto *app = QCoreApplication::instance();
    auto toLoop = std::make_shared<double>(0);
    QTimer::singleShot(0, app, [=] {
        // Queued after start-up, so this runs once the event loop has taken over.
        QTimer::singleShot(0, app, [=] { *toLoop = sinceMain.nsecsElapsed() / 1e6; });
    });
    QTimer::singleShot(700, app, [=] {
        std::printf("%.3f %ld\n", *toLoop, ProcessStatus::kibibytes("VmRSS"));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace bench
