#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AI.h"
#include "AU_SoundBank.h"
#include "AU_Track.h"
#include "AX.h"
#include "DTK.h"
#include "OS.h"
#include "OSTime.h"
#include "PlatformControl.h"
#include "TestDisc.h"

// Tracks streamed from the disc, as the mixer's output hears them.

namespace
{

constexpr uint64_t c_ticksPerSecond = OSTimerClock;
constexpr double c_outputRate = AXSampleRate;

class TrackSoundTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DTKInit();
        AXInit();
        platform::KeepSound(true);
    }
    void TearDown() override
    {
        platform::KeepSound(false);
        AXQuit();
        DTKInit();
        DiscTest::TearDown();
    }

    /// Queues the file and plays it; the drive is busy 50 ms before it sounds.
    void Play(const char* path, DTKTrack& track)
    {
        ASSERT_EQ(DTKQueueTrack(path, &track, 0, nullptr), 0u);
        DTKSetState(DTKState_Playing);
    }

    static std::vector<int16_t> Side(const std::vector<int16_t>& sound, int side)
    {
        std::vector<int16_t> samples;
        for (size_t i = static_cast<size_t>(side); i < sound.size(); i += 2)
        {
            samples.push_back(sound[i]);
        }
        return samples;
    }
};

/// The samples of a side that are not silent, and where the first and last of them lie.
struct Heard
{
    size_t first = 0;
    size_t last = 0;
    size_t count = 0;
};

Heard Audible(const std::vector<int16_t>& side)
{
    Heard heard;
    for (size_t i = 0; i < side.size(); ++i)
    {
        if (side[i] != 0)
        {
            heard.first = heard.count == 0 ? i : heard.first;
            heard.last = i;
            ++heard.count;
        }
    }
    return heard;
}

double RootMeanSquare(const std::vector<int16_t>& side, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
    {
        sum += double(side[i]) * side[i];
    }
    return std::sqrt(sum / double(count));
}

double Frequency(const std::vector<int16_t>& side, size_t first, size_t count)
{
    int rises = 0;
    for (size_t i = first + 1; i < first + count; ++i)
    {
        rises += side[i - 1] < 0 && side[i] >= 0 ? 1 : 0;
    }
    return rises * c_outputRate / double(count);
}

TEST_F(TrackSoundTest, EachSideDecodesByItsOwnPredictorAndShiftAndPlaysAtTheDrivesRate)
{
    // Written out by hand. Frame 0: the left side repeats its last sample less 8 << 4 (a fall of 128 a pair);
    // the right side extends the line through its last two samples (predictor 2, shift 8), starting at
    // 1 << 8, so it rises by 256 a pair. Frame 1: the left side has no prediction and a shift of 15, read as
    // 12: 2 << 12 = 8192 each pair; the right side carries its line on from frame 0.
    std::vector<uint8_t> bytes(64, 0);
    bytes[0] = 0x14;
    bytes[1] = 0x28;
    bytes[4] = 0x81;
    for (size_t i = 5; i < 32; ++i)
    {
        bytes[i] = 0x80;
    }
    bytes[32] = 0x0F;
    bytes[33] = 0x28;
    for (size_t i = 36; i < 64; ++i)
    {
        bytes[i] = 0x20;
    }
    m_disc.Write("ramp.adp", bytes);
    const auto pairValue = [](int side, double pair) {
        if (side == 1)
        {
            return pair < 56.0 ? 256.0 * (pair + 1.0) : 0.0;
        }
        return pair < 28.0 ? -128.0 * (pair + 1.0) : (pair < 56.0 ? 8192.0 : 0.0);
    };
    // What the mixer should hear at a place in the track: linear between the pairs around it.
    const auto expected = [&](int side, double place) {
        const double whole = std::floor(place);
        return pairValue(side, whole) + (pairValue(side, whole + 1.0) - pairValue(side, whole)) * (place - whole);
    };

    DTKTrack track;
    Play("ramp.adp", track);
    platform::AdvanceTime(c_ticksPerSecond / 10);
    const std::vector<int16_t> sound = platform::TakeSound();
    const std::vector<int16_t> right = Side(sound, 1);
    const std::vector<int16_t> left = Side(sound, 0);
    const Heard heard = Audible(right);
    ASSERT_GT(heard.count, 30u);
    // Three pairs of the track for every two samples of the mixer: the right side's first sample gives its place.
    const double firstPlace = right[heard.first] / 256.0 - 1.0;
    ASSERT_GE(firstPlace, 0.0);
    ASSERT_LT(firstPlace, 1.5);
    for (size_t i = heard.first; i <= heard.last; ++i)
    {
        const double place = firstPlace + 1.5 * double(i - heard.first);
        EXPECT_NEAR(right[i], expected(1, place), 2.0) << i;
        EXPECT_NEAR(left[i], expected(0, place), 2.0) << i;
    }
    EXPECT_NEAR(double(heard.last - heard.first), 55.0 / 1.5, 1.0);  // 56 pairs
    // It starts once the drive is ready, 50 ms after the play; the sound kept starts with the mixer's first
    // frame, one frame after the play.
    EXPECT_NEAR(double(heard.first), c_outputRate / 20.0 - AXFrameSamples, 2.0);
}

TEST_F(TrackSoundTest, AnAuthoredTrackKeepsItsPitchItsLengthAndTheStreamVolume)
{
    constexpr uint32_t c_pairs = auTrack::c_sampleRate / 4;  // a quarter second
    auTrack written;
    written.left = auSineTone(1000.0f, auTrack::c_sampleRate, c_pairs, 8000.0f);
    written.right = auSineTone(1500.0f, auTrack::c_sampleRate, c_pairs, 4000.0f);
    m_disc.Write("tone.adp", written.Write());

    DTKTrack track;
    DTKSetVolume(255, 128);
    Play("tone.adp", track);
    platform::AdvanceTime(c_ticksPerSecond / 2);
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);  // ended by the clock
    const std::vector<int16_t> sound = platform::TakeSound();
    const std::vector<int16_t> left = Side(sound, 0);
    const std::vector<int16_t> right = Side(sound, 1);
    const Heard heard = Audible(left);
    EXPECT_NEAR(double(heard.last - heard.first), c_outputRate / 4.0, c_outputRate / 1000.0);
    const size_t middle = heard.first + 1000;
    constexpr size_t c_span = 4000;
    EXPECT_NEAR(Frequency(left, middle, c_span), 1000.0, 10.0);
    EXPECT_NEAR(Frequency(right, middle, c_span), 1500.0, 10.0);
    EXPECT_NEAR(RootMeanSquare(left, middle, c_span), 8000.0 / std::sqrt(2.0), 8000.0 * 0.02);
    EXPECT_NEAR(RootMeanSquare(right, middle, c_span), 4000.0 / std::sqrt(2.0) * 128.0 / 255.0, 4000.0 * 0.02);
}

TEST_F(TrackSoundTest, APauseKeepsThePlaceAndAStopGoesBackToTheStart)
{
    // 997 Hz, so that the mixer's samples are hardly ever exactly 0 and the audible ones can be counted.
    auTrack written;
    written.left = auSineTone(997.0f, auTrack::c_sampleRate, auTrack::c_sampleRate / 5, 8000.0f);  // 200 ms
    m_disc.Write("tone.adp", written.Write());
    const auto heardFor = [](uint64_t ticks) {
        platform::AdvanceTime(ticks);
        const std::vector<int16_t> sound = platform::TakeSound();
        return double(Audible(Side(sound, 0)).count) / c_outputRate;
    };

    // The mixer makes a frame ahead, so a pause or stop that falls within a frame is heard up to a frame late.
    constexpr double c_frameSeconds = AXFrameSamples / c_outputRate;
    DTKTrack track;
    Play("tone.adp", track);
    double heard = heardFor(c_ticksPerSecond * 15 / 100);  // 50 ms busy, 100 ms heard
    DTKSetState(DTKState_Paused);
    heard += heardFor(c_ticksPerSecond / 10);
    EXPECT_NEAR(heard, 0.1, c_frameSeconds);
    DTKSetState(DTKState_Playing);
    heard += heardFor(c_ticksPerSecond * 3 / 10);
    EXPECT_NEAR(heard, 0.2, c_frameSeconds);
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);

    Play("tone.adp", track);
    platform::TakeSound();
    platform::AdvanceTime(c_ticksPerSecond * 15 / 100);
    DTKSetState(DTKState_Stopped);
    platform::AdvanceTime(c_ticksPerSecond / 10);
    DTKSetState(DTKState_Playing);
    EXPECT_NEAR(heardFor(c_ticksPerSecond / 2), 0.3, c_frameSeconds);
}

TEST_F(TrackSoundTest, AnOpenCoverSilencesTheTrackWhichGoesOnFromItsPlaceOnceTheDriveHasSpunUp)
{
    auTrack written;
    written.left = auSineTone(997.0f, auTrack::c_sampleRate, auTrack::c_sampleRate / 5, 8000.0f);  // 200 ms
    m_disc.Write("tone.adp", written.Write());
    const auto heardFor = [](uint64_t ticks) {
        platform::AdvanceTime(ticks);
        return double(Audible(Side(platform::TakeSound(), 0)).count) / c_outputRate;
    };
    constexpr double c_frameSeconds = AXFrameSamples / c_outputRate;

    DTKTrack track;
    Play("tone.adp", track);
    EXPECT_NEAR(heardFor(c_ticksPerSecond * 15 / 100), 0.1, c_frameSeconds);  // 50 ms busy, 100 ms heard
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);
    platform::OpenCover();
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_CoverOpen);  // the watch sees it while the music plays
    EXPECT_NEAR(heardFor(c_ticksPerSecond), 0.0, c_frameSeconds);
    platform::CloseCover();
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);
    EXPECT_NEAR(heardFor(c_ticksPerSecond / 5), 0.0, c_frameSeconds);  // the drive spins up for a quarter second
    EXPECT_NEAR(heardFor(c_ticksPerSecond / 2), 0.1, c_frameSeconds);  // the rest of the tone, and its end
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);

    // A stopped player streams nothing, so an open cover leaves the drive idle.
    platform::OpenCover();
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);
    platform::CloseCover();
}

}  // namespace
