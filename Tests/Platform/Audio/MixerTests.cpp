/*
 * Checks voice allocation by priority and the playback of one voice, from audio memory to the
 * mixed output. The fixture starts the voice layer before the mixer and stops them in reverse,
 * with the mixer's update registered as the frame callback in between. Time moves only when a test
 * advances it, so transfers and frames complete at known points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AR.h"
#include "ARQ.h"
#include "AX.h"
#include "MIX.h"
#include "OSTime.h"
#include "PlatformControl.h"

namespace
{

class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AXInit();
        MIXInit();
        AXRegisterCallback(MIXUpdateSettings);
        platform::KeepSound(true);
    }
    void TearDown() override
    {
        platform::KeepSound(false);
        AXRegisterCallback(nullptr);
        MIXQuit();
        AXQuit();
    }
};

// Outlives a single test, so the test that uses it clears it first.
std::vector<AXVPB*> g_dropped;

void Dropped(void* voice)
{
    g_dropped.push_back(static_cast<AXVPB*>(voice));
}

TEST_F(MixerTest, AHigherPriorityTakesTheLowestVoiceAndAnEqualOneGetsNone)
{
    g_dropped.clear();
    std::vector<AXVPB*> voices;
    for (uint32_t i = 0; i < AXVoiceCount; ++i)
    {
        voices.push_back(AXAcquireVoice(i == 10 ? 3 : 5, Dropped, nullptr));
        ASSERT_NE(voices.back(), nullptr);
    }
    // Voice 10 holds the lowest priority, 3, and an equal request does not displace it; 6 does,
    // and the callback receives the voice that was taken.
    EXPECT_EQ(AXAcquireVoice(3, Dropped, nullptr), nullptr);
    EXPECT_TRUE(g_dropped.empty());
    EXPECT_EQ(AXAcquireVoice(6, Dropped, nullptr), voices[10]);
    EXPECT_EQ(g_dropped, std::vector<AXVPB*>{voices[10]});
    for (AXVPB* voice : voices)
    {
        AXFreeVoice(voice);
    }
}

TEST_F(MixerTest, AVoicePlaysAtItsRatioAndAOneShotEndsStopped)
{
    // 64 samples of a ramp in audio memory, through a transfer.
    alignas(32) static unsigned char ramp[128];
    for (int i = 0; i < 64; ++i)
    {
        // The shifts cancel, so sample i has high byte i and low byte 0: the big-endian value i *
        // 256.
        ramp[2 * i] = static_cast<unsigned char>((i * 256) >> 8);
        ramp[2 * i + 1] = 0;
    }
    // Static, because a lambda without captures has to reach it from the callback.
    static bool s_done = false;
    static ARQRequest s_request;
    s_done = false;
    constexpr uint32_t c_address = 0x100000;
    ARQPostRequest(&s_request, 0, ARQType_MainToAudio, ARQPriority_High, reinterpret_cast<uintptr_t>(ramp), c_address,
                   sizeof ramp, [](uintptr_t) { s_done = true; });
    platform::AdvanceTime(OSTimerClock / 1000);
    ASSERT_TRUE(s_done);

    AXVPB* voice = AXAcquireVoice(10, nullptr, nullptr);
    MIXInitChannel(voice, 0, MIXLevel_Full, MIXLevel_Silent, MIXLevel_Silent, MIXPan_Left, 0, 0);
    AXVoiceSource source;
    // Voice addresses count 16-bit samples, not bytes, hence the halving.
    source.start = c_address / 2;
    source.end = source.start + 64;
    AXSetVoiceSource(voice, source);
    AXSetVoiceSrcRatio(voice, 0.5f);
    AXSetVoiceState(voice, AXVoiceState_Running);
    // Discards what was kept so far, so that index 0 below is the first sample of the next frame.
    platform::TakeSound();
    platform::AdvanceTime(uint64_t{OSTimerClock} * AXFrameSamples / AXSampleRate);
    const std::vector<int16_t> sound = platform::TakeSound();
    ASSERT_EQ(sound.size(), 2u * AXFrameSamples);
    // Half speed: the ramp's 64 samples take 128, interpolated, then the voice stops.
    EXPECT_EQ(sound[2 * 2], 256);
    // Output pair 3 falls at source position 1.5, halfway between 256 and 512.
    EXPECT_EQ(sound[2 * 3], 256 + 128);
    EXPECT_EQ(sound[2 * 126], 63 * 256);
    EXPECT_EQ(sound[2 * 130], 0);
    EXPECT_EQ(voice->state, AXVoiceState_Stopped);
    AXFreeVoice(voice);
}

}  // namespace
