#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "OL_AudioDeviceBase.h"

class mlVector3D;
class olMicrophone3D_GameCube;
class olVoice3D_GameCube;
class olMusicStream_GameCube;
class olToneLibrary_GameCube;
class olTone_GameCube;

/// The console's audio device: the audio libraries, audio memory for the sound banks, and every voice and listener,
/// brought up to date once a frame.
class olAudioDevice_GameCube : public olAudioDeviceBase
{
public:
    static constexpr uint32_t c_audioMemorySize = 0x800000;
    static constexpr uint32_t c_noAddress = 0xFFFFFFFF;

    olAudioDevice_GameCube();
    ~olAudioDevice_GameCube() override;

    void DoStartup() override;
    void DoShutdown() override;
    void DoBeginFrame() override {}
    void DoEndFrame() override;
    void DoSetMono(bool mono) override;
    olMicrophone3D* DoCreateMicrophone3D(unsigned int attributes) override;
    void DoDeleteMicrophone3D(olMicrophone3D* microphone) override;
    olVoice3D* DoCreateVoice(unsigned int attributes) override;
    void DoDeleteVoice(olVoice3D* voice) override;
    olVoice3D* DoCreateVoice3D(unsigned int attributes) override;
    void DoDeleteVoice3D(olVoice3D* voice) override;
    olToneLibrary* DoCreateToneLibrary(unsigned int attributes) override;
    void DoDeleteToneLibrary(olToneLibrary* library) override;
    olDigitalFx* DoCreateDigitalFx(unsigned int attributes) override;
    void DoDeleteDigitalFx(olDigitalFx* unit) override;
    olMusicStream* DoCreateMusicStream(unsigned int attributes) override;
    void DoDeleteMusicStream(olMusicStream* stream) override;

    /// The tone of the current bank under the name, in any case; null without a bank or such a tone.
    olTone_GameCube* LookupTone(const nuxString& name) const;

    /// The listener the voice is heard by (the nearest; of two as near, the earlier) with its outputs for it; null,
    /// outputs untouched, without listeners.
    olMicrophone3D_GameCube* FindLoudestMicrophone(const olVoice3D_GameCube& voice, mlVector3D& perceivedPosition,
                                                   float& inverseDistance, float& volume, float& pan) const;

    /// Every voice forgets the tones of the bank (before it unloads them).
    void ForgetTones(const olToneLibrary_GameCube& library);

    uint32_t GetZeroBuffer() const { return m_zeroBuffer; }
    uint32_t GetAudioMemoryBase() const { return m_audioMemoryBase; }
    olToneLibrary_GameCube* GetToneLibrary() const { return m_toneLibrary; }
    olMusicStream_GameCube* GetMusicStream() const { return m_musicStream; }
    const std::vector<olMicrophone3D_GameCube*>& GetMicrophones() const { return m_microphones; }
    const std::vector<olVoice3D_GameCube*>& GetVoices2D() const { return m_voices2D; }
    const std::vector<olVoice3D_GameCube*>& GetVoices3D() const { return m_voices3D; }

    /// The mixer's frame callback.
    static void callbackAudioFrame();

private:
    friend void OL3_StopAllVoices();

    std::vector<olMicrophone3D_GameCube*> m_microphones;
    std::vector<olVoice3D_GameCube*> m_voices3D;
    std::vector<olVoice3D_GameCube*> m_voices2D;
    olMusicStream_GameCube* m_musicStream = nullptr;
    olToneLibrary_GameCube* m_toneLibrary = nullptr;
    uint32_t m_zeroBuffer = c_noAddress;
    uint32_t m_audioMemoryBase = c_noAddress;
};

/// Freezes every voice while the disc-error screen is up; the next end of frame lets them go on.
void OL3_StopAllVoices();

/// MIX level, in tenths of a decibel, of a linear level 0 .. 1.
int32_t GetMIXVolume(float level);

extern constinit bool g_olEnableDoppler;
extern constinit float g_olPanningAttenuationCoefficient;
extern const std::array<int16_t, 251> VolTab;
