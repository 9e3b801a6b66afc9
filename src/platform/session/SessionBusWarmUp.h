#pragma once

#include <thread>

// Connects to the session bus on a second thread while start-up goes on. The first to ask
// for the bus on the main thread (Qt's accessibility bridge as the launcher first shows, the
// tray item) would otherwise wait there for Qt's bus thread to start and for the bus to greet
// us. Qt makes the one session bus connection of the process for whichever thread asks first;
// the others wait for it and then share it.
namespace SessionBusWarmUp {
// Once the application object exists. The thread is joined when the returned object goes.
[[nodiscard]] std::jthread start();
}
