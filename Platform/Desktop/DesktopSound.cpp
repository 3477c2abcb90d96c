/*
 * Opens an SDL audio device without a callback and has the mixer's output pushed to it through
 * Queue, which is registered with SetSoundOutput while the device is open.
 */
#include "DesktopSound.h"

#include "AX.h"
#include "PlatformControl.h"

namespace platform
{

namespace
{

constexpr int c_channels = 2;
constexpr Uint16 c_bufferFrames = 1024;
// 8000 sample pairs of 4 bytes each, so 32000 bytes.
constexpr Uint32 c_longestQueueBytes = AXSampleRate / 4 * c_channels * sizeof(int16_t);  // a quarter second

}  // namespace

// Static because Queue is registered as a plain function and has no object to ask. Zero means no
// open device.
SDL_AudioDeviceID DesktopSound::s_device = 0;

DesktopSound::~DesktopSound()
{
    Close();
}

void DesktopSound::Open()
{
    HostCodeScope host;
    if (s_device != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(AXSampleRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = c_channels;
    wanted.samples = c_bufferFrames;
    s_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (s_device == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(s_device, 0);
    SetSoundOutput(Queue);
}

void DesktopSound::Close()
{
    if (s_device == 0)
    {
        return;
    }
    HostCodeScope host;
    // Unhooked first, so that no samples are sent to a closed device.
    SetSoundOutput(nullptr);
    SDL_CloseAudioDevice(s_device);
    s_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopSound::Queue(const int16_t* samples, uint32_t pairs)
{
    HostCodeScope host;
    if (s_device != 0 && SDL_GetQueuedAudioSize(s_device) < c_longestQueueBytes)
    {
        SDL_QueueAudio(s_device, samples, pairs * c_channels * static_cast<Uint32>(sizeof(int16_t)));
    }
}

}  // namespace platform
