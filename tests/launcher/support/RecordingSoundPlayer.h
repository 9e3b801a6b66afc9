#pragma once

#include "platform/session/SoundPlayer.h"

// Counts the sounds the launcher asks for. Installs itself as the shared player while it
// lives and gives the place back to the one before it.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    RecordingSoundPlayer() : m_previous(SoundPlayer::shared()) { SoundPlayer::setShared(this); }
    ~RecordingSoundPlayer() override { SoundPlayer::setShared(m_previous); }
    void playTink() override { ++tinks; }

    int tinks = 0;

private:
    SoundPlayer *m_previous;
};
