#include "platform/CanberraSoundPlayer.h"

#include <canberra.h>

namespace {
SoundPlayer *g_override = nullptr;
}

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
        ca_context_destroy(m_context);
}

// The context is made on first use, so starting the program never waits for the sound
// server; a context that cannot be made is not tried again.
bool CanberraSoundPlayer::ensureContext()
{
    if (m_context)
        return true;
    if (m_failed)
        return false;
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        m_failed = true;
        return false;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Wrenhollow",
                            CA_PROP_APPLICATION_ID, "org.wrenhollow.Wrenhollow", nullptr);
    return true;
}

void CanberraSoundPlayer::playTink()
{
    if (!ensureContext())
        return;
    ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "audio-volume-change",
                    CA_PROP_EVENT_DESCRIPTION, "Launcher feedback", nullptr);
}
