#include "platform/session/CanberraSoundPlayer.h"

#include <QLibrary>

#include <canberra.h>

namespace {
SoundPlayer *g_override = nullptr;

void dropAlsaReport(const char *, int, const char *, int, const char *, ...) {}

// ALSA, under libcanberra, tells of a machine without a sound card in eight lines on standard
// error at every sound. The sound is silent there whatever it says: its reports are dropped.
void silenceAlsa()
{
    QLibrary alsa(QStringLiteral("asound"), 2);
    if (!alsa.load())
        return;
    using ErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    if (auto setHandler = reinterpret_cast<SetErrorHandler>(alsa.resolve("snd_lib_error_set_handler")))
        setHandler(&dropAlsaReport);
}

// libcanberra and the audio libraries under it are opened on the first sound, not at every
// start: most sessions never play one. Its sound card errors are not written out.
struct Canberra
{
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;

    static const Canberra *load()
    {
        static const Canberra loaded = [] {
            Canberra c;
            silenceAlsa();
            QLibrary library(QStringLiteral("canberra"), 0);
            if (!library.load())
                return c;
            c.create = reinterpret_cast<decltype(create)>(library.resolve("ca_context_create"));
            c.destroy = reinterpret_cast<decltype(destroy)>(library.resolve("ca_context_destroy"));
            c.changeProps = reinterpret_cast<decltype(changeProps)>(library.resolve("ca_context_change_props"));
            c.play = reinterpret_cast<decltype(play)>(library.resolve("ca_context_play"));
            return c;
        }();
        const bool complete = loaded.create && loaded.destroy && loaded.changeProps && loaded.play;
        return complete ? &loaded : nullptr;
    }
};
} // namespace

SoundPlayer *SoundPlayer::shared()
{
    if (g_override)
        return g_override;
    static CanberraSoundPlayer player;
    return &player;
}

void SoundPlayer::setShared(SoundPlayer *player)
{
    g_override = player;
}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        Canberra::load()->destroy(m_context);
}

// The library and its context are made on first use, so starting the program never waits for
// the sound server; a context that cannot be made is not tried again.
bool CanberraSoundPlayer::ensureContext()
{
    if (m_context)
        return true;
    if (m_failed)
        return false;
    const Canberra *canberra = Canberra::load();
    if (!canberra || canberra->create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        m_failed = true;
        return false;
    }
    canberra->changeProps(m_context, CA_PROP_APPLICATION_NAME, "Wrenhollow",
                          CA_PROP_APPLICATION_ID, "org.wrenhollow.Wrenhollow", nullptr);
    return true;
}

void CanberraSoundPlayer::playTink()
{
    if (!ensureContext())
        return;
    Canberra::load()->play(m_context, 0, CA_PROP_EVENT_ID, "audio-volume-change",
                      CA_PROP_EVENT_DESCRIPTION, "Launcher feedback", nullptr);
}
