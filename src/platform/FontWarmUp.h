#pragma once

#include <future>
#include <thread>

// Gets the fonts ready on a second thread: first fontconfig's configuration (dozens of files
// and the font caches), while the program connects to the display; then, when told, Qt's list
// of every installed font and the fallback fonts of the desktop's font. The first text the
// launcher lays out would otherwise wait for all of them. A start asked for the launcher has
// its panel to build meanwhile and tells it at once; any other start tells it once start-up is
// done, so that the two do not compete. Fontconfig and Qt's font database each set themselves
// up once, whichever thread asks first; the other waits.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Goes on to Qt's fonts; call once the application object exists. The thread is done
    // before the event loop ends.
    void readFontList();

private:
    void finish();

    std::promise<bool> m_applicationReady;
    bool m_told = false;
    std::thread m_thread;
};
