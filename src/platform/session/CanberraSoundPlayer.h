#pragma once

#include "platform/session/SoundPlayer.h"

struct ca_context;

// Plays freedesktop theme event sounds through libcanberra. Silent when no sound server or
// device is there: a failure is never reported to the user.
class CanberraSoundPlayer : public SoundPlayer
{
public:
    CanberraSoundPlayer() = default;
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer &) = delete;
    CanberraSoundPlayer &operator=(const CanberraSoundPlayer &) = delete;

    // The short tick of the sound theme's "audio-volume-change" event.
    void playTink() override;

private:
    bool ensureContext();

    ca_context *m_context = nullptr;
    bool m_failed = false;
};
