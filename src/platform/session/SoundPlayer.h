#pragma once

// Plays the launcher's short feedback sound (the "Tink"). Views call SoundPlayer::shared();
// tests put a recording player in its place with setShared().
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void playTink() = 0;

    // The player in use: the desktop's event sound player unless one was set.
    static SoundPlayer *shared();
    // Replaces the shared player (not owned); nullptr restores the desktop's player.
    static void setShared(SoundPlayer *player);
};
