#include "platform/session/FontWarmUp.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <fontconfig/fontconfig.h>

void FontWarmUp::readConfiguration()
{
    if (m_thread.joinable() || m_told)
        return;
    m_thread = std::thread([ready = m_applicationReady.get_future()]() mutable {
        FcInit();
        if (ready.get()) {
            QFontDatabase::families();
            // The first text measured in the desktop's font has its fallback fonts sorted
            // (fontconfig goes over every installed font) and kept for all threads; each
            // thread loads its own font files.
            QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("Apps"));
        }
    });
}

FontWarmUp::~FontWarmUp()
{
    finish();
}

void FontWarmUp::readFontList()
{
    readConfiguration();
    if (std::exchange(m_told, true))
        return;
    m_applicationReady.set_value(true);
    // Qt's font database goes with the application object: the thread is done before it.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [this] { finish(); });
}

void FontWarmUp::finish()
{
    if (!std::exchange(m_told, true))
        m_applicationReady.set_value(false);
    if (m_thread.joinable())
        m_thread.join();
}
