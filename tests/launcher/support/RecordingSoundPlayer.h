#pragma once

#include "platform/SoundPlayer.h"

// Counts the sounds the launcher asks for and installs itself as the shared player while
// it lives.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    RecordingSoundPlayer() { SoundPlayer::setShared(this); }
    ~RecordingSoundPlayer() override { SoundPlayer::setShared(nullptr); }
    void playTink() override { ++tinks; }

    int tinks = 0;
};
