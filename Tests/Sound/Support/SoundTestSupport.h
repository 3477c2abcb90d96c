#pragma once

// A started audio device over a test disc, the frames that drive it and the sound it makes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "AU_SoundBank.h"
#include "OL_EnvelopeADSR.h"
#include "TestDisc.h"

class olAudioDevice_GameCube;
class olToneLibrary;

/// Stereo samples, left first, as the mixer makes them.
using SoundSamples = std::vector<int16_t>;

/// "ids.bxt" naming `names` in order, as the sound tools write it.
std::vector<uint8_t> SoundNamesFile(const std::vector<std::string>& names);
/// "env.bxt" with the envelopes by name.
std::vector<uint8_t> EnvelopesFile(const std::vector<std::pair<std::string, olEnvelope_ADSR>>& envelopes);

/// The mean square of one side (0 left, 1 right) over samples [first, first + count) of its side.
double SideEnergy(const SoundSamples& samples, int side, size_t first, size_t count);
/// Rising zero crossings of one side per second, over the side's samples [first, first + count).
double SideFrequency(const SoundSamples& samples, int side, size_t first, size_t count);

class SoundTest : public DiscTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the bank as "sound/<name>.spt", ".spd", "ids.bxt" and "env.bxt" and loads it.
    olToneLibrary* LoadBank(const auSoundBank& bank, const std::vector<std::string>& names,
                            const std::vector<std::pair<std::string, olEnvelope_ADSR>>& envelopes = {});

    /// Game frames at 60 Hz: BeginFrame, EndFrame, then a frame's time.
    void RunFrames(int count);
    /// What the mixer made since the device started or the last take.
    SoundSamples TakeSound();

    olAudioDevice_GameCube* m_device = nullptr;
};
