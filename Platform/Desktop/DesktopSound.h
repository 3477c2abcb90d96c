#pragma once

// The console's sound on the desktop: the mixer's frames queued to the host's sound device as they are made.
// The queue is held short, so that a run slower than real time drops sound rather than lagging behind it.

#include <SDL2/SDL.h>

namespace platform
{

class DesktopSound
{
public:
    DesktopSound() = default;
    ~DesktopSound();
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    /// Starts SDL's audio; without a sound device the run is silent.
    void Open();
    /// Lets go of the device, before SDL goes.
    void Close();

private:
    static void Queue(const int16_t* samples, uint32_t pairs);

    static SDL_AudioDeviceID s_device;
};

}  // namespace platform
