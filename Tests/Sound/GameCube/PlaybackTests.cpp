/*
 * Plays two generated sine tones through the audio device and judges them by the mixed samples:
 * their span, their pitch and the energy on each side. The fixture loads the tones as a bank
 * before each test and deletes it afterwards. A test sets up a voice, runs frames so that its
 * settings reach the mixer, and often calls TakeSound twice: once to discard what came before,
 * once for the stretch it measures. Samples alternate left and right, so a count of pairs is half
 * the size.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "ML_Vector3D.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_DigitalFx.h"
#include "OL_Microphone3D.h"
#include "OL_ToneLibrary.h"
#include "OL_Voice3D.h"
#include "OSTime.h"
#include "PlatformControl.h"
#include "SceneTestSupport.h"
#include "SoundTestSupport.h"

// From a bank on the disc to the samples the mixer makes.

namespace
{

constexpr uint32_t c_rate = 32'000;
constexpr float c_frequency = 400.0f;
constexpr uint32_t c_halfSecond = c_rate / 2;
constexpr float c_amplitude = 12'000.0f;

auSoundBank ToneBank()
{
    auSoundBank bank;
    bank.Add({auSineTone(c_frequency, c_rate, c_halfSecond, c_amplitude), c_rate, false, 0});
    // The looping tone has half the rate, so its 16,000 samples last a full second. That is 400
    // whole periods of 40 samples, so the end of the loop meets its start without a jump.
    bank.Add({auSineTone(c_frequency, c_rate / 2, c_rate / 2, c_amplitude), c_rate / 2, true, 0});
    return bank;
}

/// Samples (per side) from the first to one past the last that is not silent, on either side.
std::pair<size_t, size_t> HeardSpan(const SoundSamples& samples)
{
    // These starting values stay when everything is silent: the result is then {size, 0}, so a
    // second value of 0 means nothing was heard, and last - first has no meaning. For the samples
    // 0, 0, 0, 5, 0, 0 the result is {1, 2}.
    size_t first = samples.size();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        if (samples[i] != 0)
        {
            first = std::min(first, i / 2);
            last = i / 2 + 1;
        }
    }
    return {first, last};
}

class PlaybackTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // The names go to the bank's tones in order: "Beep" is the one that ends, "Hum" the one
        // that loops.
        m_bank = LoadBank(ToneBank(), {"Beep", "Hum"});
        // Whatever was mixed during the setup is dropped, so that each test measures only its own
        // sound.
        TakeSound();
    }

    void TearDown() override
    {
        // The bank must go first, while the device that made it is still there.
        m_device->DeleteToneLibrary(m_bank);
        SoundTest::TearDown();
    }

    /// A listener at the origin facing +X with +Z up, so that -Y is its right.
    olMicrophone3D* Listener()
    {
        olMicrophone3D* listener = m_device->CreateMicrophone3D(0);
        listener->SetOrientation({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        return listener;
    }

    olToneLibrary* m_bank = nullptr;
};

TEST_F(PlaybackTest, AToneIsHeardAtItsPitchForItsLengthAndAPitchBendScalesBoth)
{
    struct Case
    {
        const char* tone;
        float bend;
        double frequency;
        size_t length;
    };
    // The second case bends by 2: 800 Hz for 8,000 pairs instead of 400 Hz for 16,000. The two
    // spellings also show that tone names are found whatever their case.
    for (const Case& c :
         {Case{"beep", 1.0f, c_frequency, c_halfSecond}, Case{"BEEP", 2.0f, 2 * c_frequency, c_halfSecond / 2}})
    {
        SCOPED_TRACE(c.bend);
        olVoice3D* voice = m_device->CreateVoice(0);
        voice->SetTone(c.tone);
        voice->SetPitchBend(c.bend);
        voice->Play();
        EXPECT_TRUE(voice->IsDevicePlaying());
        // 45 frames are about three quarters of a second, longer than the half-second tone, so the
        // voice has ended by itself.
        RunFrames(45);
        EXPECT_FALSE(voice->IsDevicePlaying());
        const SoundSamples sound = TakeSound();
        const auto [first, last] = HeardSpan(sound);
        // The tolerance is 64 pairs, or 2 ms, since the start and end of a tone need not fall on
        // exact samples.
        EXPECT_NEAR(static_cast<double>(last - first), static_cast<double>(c.length), 2.0 * c_rate / 1000.0);
        EXPECT_NEAR(SideFrequency(sound, 0, first, last - first), c.frequency, c.frequency * 0.01);
        m_device->DeleteVoice(voice);
    }
}

TEST_F(PlaybackTest, ASourceIsQuieterFurtherAwayAndHeardOnItsSide)
{
    Listener();
    olVoice3D* voice = m_device->CreateVoice3D(0);
    voice->SetTone("hum");
    double energies[2][2] = {};
    const float distances[2] = {8.0f, 16.0f};
    for (int i = 0; i < 2; ++i)
    {
        voice->SetPosition({0.0f, -distances[i], 0.0f});
        voice->Play();
        // The first six frames let the new distance take effect; their sound is thrown away so
        // that the old level does not count in the energies.
        RunFrames(6);
        TakeSound();
        RunFrames(6);
        const SoundSamples sound = TakeSound();
        energies[i][0] = SideEnergy(sound, 0, 0, sound.size() / 2);
        energies[i][1] = SideEnergy(sound, 1, 0, sound.size() / 2);
    }
    // Fully to the right, at half and a quarter of full volume: the power falls by four, within a level step.
    EXPECT_LT(energies[0][0], energies[0][1] * 0.001);
    EXPECT_NEAR(energies[0][1] / energies[1][1], 4.0, 0.5);
    m_device->DeleteVoice3D(voice);
}

TEST_F(PlaybackTest, AListenerClosingInHearsAHigherPitch)
{
    olMicrophone3D* listener = Listener();
    olVoice3D* voice = m_device->CreateVoice3D(0);
    voice->SetTone("hum");
    voice->SetMinDistance(100.0f);
    voice->SetPosition({0.0f, 0.0f, 1.0f});
    // Only the velocity is set and the listener never moves, so the change of pitch comes from the
    // velocity alone.
    listener->SetVelocity({0.0f, 0.0f, 34.3f});
    voice->Play();
    RunFrames(3);
    TakeSound();
    RunFrames(30);
    const SoundSamples sound = TakeSound();
    // Closing in at a tenth of the speed of sound gives 400 * 343 / 308.7, about 444.4 Hz. The
    // tolerance of 4 Hz clearly excludes an unshifted 400 Hz.
    EXPECT_NEAR(SideFrequency(sound, 0, 0, sound.size() / 2), c_frequency * 343.0 / 308.7, 4.0);
    m_device->DeleteVoice3D(voice);
}

TEST_F(PlaybackTest, TheUnchangedVoiceMakesNoHardwareCall)
{
    Listener();
    olVoice3D* voice = m_device->CreateVoice3D(0);
    voice->SetTone("hum");
    voice->SetPosition({3.0f, 4.0f, 0.0f});
    voice->Play();
    // The calls that start the voice are made in these frames, before the log begins.
    RunFrames(2);
    platform::StartCallLog(false);
    RunFrames(3);
    EXPECT_TRUE(platform::TakeCallLog().empty());
    voice->SetLoudness(0.5f);
    RunFrames(1);
    EXPECT_EQ(platform::TakeCallLog().size(), 4u);
    // New send levels and a fall to silence in one frame: the silence is still sent.
    voice->SetEffectsMixLevel(0.5f, 1.0f);
    voice->SetPosition({10'000.0f, 0.0f, 0.0f});
    RunFrames(1);
    const std::vector<std::string> calls = platform::TakeCallLog();
    // The call is searched for, not expected alone, because the new send levels may cause other
    // calls in the same frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MIXSetInput(0, -904)"), calls.end());
    platform::StopCallLog();
    m_device->DeleteVoice3D(voice);
}

TEST_F(PlaybackTest, EndFrameAllocatesNothingAndAPauseHoldsVoicesUntilTheNextOne)
{
    Listener();
    olVoice3D* flat = m_device->CreateVoice(0);
    olVoice3D* placed = m_device->CreateVoice3D(0);
    // Both kinds of voice play, so the count of allocations covers the frame work of flat and
    // placed voices alike.
    for (olVoice3D* voice : {flat, placed})
    {
        voice->SetTone("hum");
        voice->Play();
    }
    placed->SetPosition({2.0f, 0.0f, 0.0f});
    {
        AllocationCounter counter;
        RunFrames(10);
        EXPECT_EQ(AllocationCounter::Count(), 0);
    }
    TakeSound();
    OL3_StopAllVoices();
    // A second stop while the voices are already held must change nothing: the frames run below
    // still resume them.
    OL3_StopAllVoices();
    // Time passes without any frame being run, since a frame would release the voices. A tenth of
    // a second gives about 3,200 pairs.
    platform::AdvanceTime(OSTimerClock / 10);
    const SoundSamples held = TakeSound();
    // Held voices stay where they are: every pair after the first frame repeats.
    ASSERT_GT(held.size(), 2000u);
    for (size_t i = 1000; i < held.size(); i += 2)
    {
        ASSERT_EQ(held[i], held[1000]) << i;
    }
    RunFrames(40);
    const SoundSamples resumed = TakeSound();
    // A quarter of the sample count is half the pairs, so the pitch is taken from the second half
    // only, well after the voices resume.
    EXPECT_NEAR(SideFrequency(resumed, 0, resumed.size() / 4, resumed.size() / 4), c_frequency, 5.0);
}

}  // namespace

TEST_F(PlaybackTest, MonoMixesBothSidesAlikeUntilStereoComesBack)
{
    Listener();
    olVoice3D* voice = m_device->CreateVoice3D(0);
    voice->SetTone("hum");
    voice->SetPosition({0.0f, -8.0f, 0.0f});  // to the listener's right
    voice->Play();
    // Two frames let a change between mono and stereo settle before the six that are measured.
    const auto heard = [this] {
        RunFrames(2);
        TakeSound();
        RunFrames(6);
        return TakeSound();
    };
    // The last round returns to stereo, to show that mono leaves nothing behind.
    for (const bool mono : {false, true, false})
    {
        SCOPED_TRACE(mono);
        m_device->SetMono(mono);
        const SoundSamples sound = heard();
        const double left = SideEnergy(sound, 0, 0, sound.size() / 2);
        const double right = SideEnergy(sound, 1, 0, sound.size() / 2);
        // Without this check, silence on both sides would pass as equal energies in mono.
        ASSERT_GT(right, 0.0);
        if (mono)
        {
            EXPECT_EQ(left, right);
        }
        else
        {
            EXPECT_LT(left, right * 0.001);
        }
    }
    m_device->DeleteVoice3D(voice);
}

TEST_F(PlaybackTest, AStoppedVoiceFallsSilentAndCanPlayAgain)
{
    olVoice3D* voice = m_device->CreateVoice(0);
    voice->SetTone("hum");  // a looping tone, heard until stopped
    voice->Play();
    RunFrames(6);
    voice->Stop();
    EXPECT_TRUE(voice->IsDevicePlaying()) << "its hardware voice is held until the next update";
    RunFrames(1);
    EXPECT_FALSE(voice->IsDevicePlaying());
    // One more frame lets the rest of the sound run out before the samples are cleared.
    RunFrames(1);
    TakeSound();
    RunFrames(10);
    const SoundSamples after = TakeSound();
    EXPECT_EQ(HeardSpan(after).second, 0u) << "nothing heard after the stop";

    voice->Play();
    RunFrames(40);
    const SoundSamples again = TakeSound();
    EXPECT_NEAR(SideFrequency(again, 0, again.size() / 4, again.size() / 4), c_frequency, 5.0);
    m_device->DeleteVoice(voice);
}
