#pragma once

#include <thread>

// Connects to the session bus on a second thread while start-up goes on. The first to ask
// for the bus on the main thread (Qt's accessibility bridge as the launcher first shows, the
// tray item) would otherwise wait there for Qt's bus thread to start and for the bus to greet
// us. Qt makes the one session
// bus connection of the process for whichever thread asks first; the others wait for it and
// then share it.
class SessionBusWarmUp
{
public:
    // Once the application object exists.
    SessionBusWarmUp();
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp &) = delete;
    SessionBusWarmUp &operator=(const SessionBusWarmUp &) = delete;

private:
    std::thread m_thread;
};
