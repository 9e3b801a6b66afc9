#pragma once

#include <future>
#include <thread>

// Gets the fonts ready on a second thread: fontconfig's configuration (dozens of files and the
// font caches), then Qt's list of every installed font and the fallback fonts of the desktop's
// font. The first text the launcher lays out would otherwise wait for all of them. Fontconfig
// and Qt's font database each set themselves up once, whichever thread asks first; the other
// waits.
class FontWarmUp
{
public:
    FontWarmUp() = default;
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Starts on fontconfig's configuration; needs no application object. The thread then
    // waits for readFontList().
    void readConfiguration();
    // Goes on to Qt's fonts, starting with fontconfig's configuration if that was not asked
    // for; call once the application object exists. The thread is done before the event loop
    // ends.
    void readFontList();

private:
    void finish();

    std::promise<bool> m_applicationReady;
    bool m_told = false;
    std::thread m_thread;
};
