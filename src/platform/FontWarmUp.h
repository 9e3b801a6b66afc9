#pragma once

#include <future>
#include <thread>

// Gets the fonts ready on a second thread while start-up goes on: first fontconfig's
// configuration (dozens of files and the font caches), while the program connects to the
// display; then, once the application object exists, Qt's list of every installed font and
// the fallback fonts of the desktop's font. The first text the launcher lays out would
// otherwise wait for all of them, and a start that is asked for the launcher at once has its
// panel to build meanwhile. Fontconfig and Qt's font database each set themselves up once,
// whichever thread asks first; the other waits.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Call once the application object exists; the thread is done before the event loop ends.
    void applicationReady();

private:
    void finish();

    std::promise<bool> m_applicationReady;
    bool m_told = false;
    std::thread m_thread;
};
