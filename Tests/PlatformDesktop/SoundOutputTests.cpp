#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "AU_SoundBank.h"
#include "AU_Track.h"
#include "AX.h"
#include "DTK.h"
#include "DesktopSound.h"
#include "OSTime.h"
#include "PlatformControl.h"
#include "TestDisc.h"

namespace
{

/// The samples of a raw 16-bit stereo file, silence left out: the host device pads what it is not given with it.
std::vector<int16_t> SoundOfFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

std::vector<int16_t> WithoutSilentPairs(const std::vector<int16_t>& samples)
{
    std::vector<int16_t> sounding;
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
    {
        if (samples[i] != 0 || samples[i + 1] != 0)
        {
            sounding.insert(sounding.end(), {samples[i], samples[i + 1]});
        }
    }
    return sounding;
}

class DesktopSoundTest : public DiscTest
{
};

}  // namespace

TEST_F(DesktopSoundTest, TheHostSoundDeviceReceivesTheMixedFrames)
{
    // SDL's "disk" driver is a sound device that writes what it plays to a file, at the pace of real time.
    const std::string played = testing::TempDir() + "nux-sound-" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);

    // A tenth of a second of a streamed track, different on each side, through the mixer.
    auTrack track;
    track.left = auSineTone(997.0f, auTrack::c_sampleRate, auTrack::c_sampleRate / 10, 6000.0f);
    track.right = auSineTone(1499.0f, auTrack::c_sampleRate, auTrack::c_sampleRate / 10, 3000.0f);
    m_disc.Write("tone.adp", track.Write());
    DTKInit();
    AXInit();
    platform::KeepSound(true);
    platform::DesktopSound sound;
    sound.Open();
    DTKTrack queued;
    ASSERT_EQ(DTKQueueTrack("tone.adp", &queued, 0, nullptr), 0u);
    DTKSetState(DTKState_Playing);
    platform::AdvanceTime(OSTimerClock / 5);
    const std::vector<int16_t> mixed = WithoutSilentPairs(platform::TakeSound());
    ASSERT_GT(mixed.size(), 2u * AXSampleRate / 20);

    std::vector<int16_t> heard;
    for (int wait = 0; wait < 150 && heard.size() < mixed.size(); ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        heard = WithoutSilentPairs(SoundOfFile(played));
    }
    sound.Close();
    platform::KeepSound(false);
    AXQuit();
    DTKInit();
    std::remove(played.c_str());
    EXPECT_EQ(heard, mixed);
}
