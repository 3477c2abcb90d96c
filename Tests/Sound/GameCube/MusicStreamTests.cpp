#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AU_Album.h"
#include "AU_SoundBank.h"
#include "AU_Track.h"
#include "DTK.h"
#include "NUX_DiscWatch.h"
#include "NUX_Memory.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_MusicStream_GameCube.h"
#include "PlatformControl.h"
#include "SceneTestSupport.h"
#include "SoundTestSupport.h"

namespace
{

// Each part is a tenth of a second of its own tone, so that the sound tells which part is heard.
constexpr uint32_t c_partPairs = auTrack::c_sampleRate / 10;
constexpr float c_partLevel = 8000.0f;
const std::pair<const char*, float> c_partTones[] = {
    {"x", 400.0f}, {"y", 600.0f}, {"a", 800.0f}, {"b", 1000.0f}, {"c", 1200.0f}};
// Parts are heard apart: the drive is busy, and silent, for 50 ms at every change of track.
constexpr size_t c_shortestGap = 320;    // 10 ms of the mixer's samples
constexpr size_t c_shortestPart = 1600;  // 50 ms

class MusicStreamTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        for (const auto& [part, frequency] : c_partTones)
        {
            auTrack track;
            track.left = auSineTone(frequency, auTrack::c_sampleRate, c_partPairs, c_partLevel);
            track.right = track.left;
            m_disc.Write(std::string("music/") + part + ".adp", track.Write());
        }
        auAlbum album{
            "area",
            {{"main", {{"music/x", 2}, {"music/y", 0}}}, {"other", {{"music/a", 1}, {"music/b", 1}, {"music/c", 1}}}}};
        m_disc.Write("music/area.alb", album.Write());
        m_stream = static_cast<olMusicStream_GameCube*>(m_device->CreateMusicStream(0));
    }
    void TearDown() override
    {
        m_stream->Close();
        m_device->DeleteMusicStream(m_stream);
        SoundTest::TearDown();
    }

    /// The parts heard over `frames` frames, in order, told apart by their tones.
    std::vector<std::string> Heard(int frames)
    {
        TakeSound();
        RunFrames(frames);
        const SoundSamples sound = TakeSound();
        std::vector<std::string> heard;
        size_t pairs = sound.size() / 2;
        for (size_t i = 0; i < pairs;)
        {
            if (sound[2 * i] == 0)
            {
                ++i;
                continue;
            }
            size_t end = i;
            for (size_t silent = 0; end < pairs && silent < c_shortestGap; ++end)
            {
                silent = sound[2 * end] == 0 ? silent + 1 : 0;
            }
            if (end - i >= c_shortestPart)
            {
                heard.push_back(PartOfTone(SideFrequency(sound, 0, i, end - i)));
            }
            i = end;
        }
        return heard;
    }

    static std::string PartOfTone(double frequency)
    {
        for (const auto& [part, tone] : c_partTones)
        {
            if (std::abs(frequency - tone) < tone / 10.0)
            {
                return part;
            }
        }
        return "?";
    }

    olMusicStream_GameCube* m_stream = nullptr;
};

TEST_F(MusicStreamTest, PartsAreHeardInTurnThroughTheirRepeats)
{
    m_stream->Open("music/area.alb");
    EXPECT_EQ(olMusicStream_GameCube::GetCurrentSlot(), 0);
    m_stream->Play();
    const std::vector<std::string> heard = Heard(60);
    const std::vector<std::string> expected = {"x", "x", "y", "x", "x", "y"};
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 6), expected);
}

TEST_F(MusicStreamTest, StreamingAsksTheGamesHeapForNothing)
{
    // The drive's reads for the track are the stand-in's work, even while console code waits for the retrace:
    // a game that counts its own heap requests sees none of them.
    m_stream->Open("music/area.alb");
    m_stream->Play();
    RunFrames(2);
    static nuxMemoryAllocateFunction s_passOn = nullptr;
    static int s_requests = 0;
    s_passOn = nuxMemoryAllocateCallback;
    s_requests = 0;
    nuxMemoryAllocateCallback = [](size_t size) {
        ++s_requests;
        return s_passOn(size);
    };
    {
        const platform::ConsoleCodeScope console;
        RunFrames(60);
    }
    nuxMemoryAllocateCallback = s_passOn;
    EXPECT_EQ(s_requests, 0);
    EXPECT_GT(SideEnergy(TakeSound(), 0, 0, auTrack::c_sampleRate), 0.0) << "the music played";
}

TEST_F(MusicStreamTest, AnImmediateSwitchStartsTheNewTuneAndKeepsTheVolume)
{
    m_stream->Open("music/area.alb");
    m_stream->Play();
    m_stream->SetLoudness(0.5f);
    EXPECT_EQ(DTKGetVolume(), (77 << 8) | 77);
    RunFrames(2);
    m_stream->SwitchTune("other", true);
    EXPECT_EQ(DTKGetVolume(), (77 << 8) | 77);
    const std::vector<std::string> heard = Heard(30);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MusicStreamTest, ADeferredSwitchLetsTheQueuedMusicRunOut)
{
    m_stream->Open("music/area.alb");
    m_stream->Play();
    RunFrames(1);
    m_stream->SwitchTune("other", false);   // slot 0 plays: slot 1's x plays next, then the new tune
    m_stream->SwitchTune("missing", true);  // changes nothing
    const std::vector<std::string> heard = Heard(40);
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"x", "x", "a", "b"}));
}

TEST_F(MusicStreamTest, LoudnessAndDamagedAlbums)
{
    for (const auto& [loudness, volume] : {std::pair{1.0f, 153}, {0.5f, 77}, {2.0f, 255}, {-0.5f, 0}})
    {
        m_stream->SetLoudness(loudness);
        EXPECT_EQ(DTKGetVolume(), (volume << 8) | volume) << loudness;
    }
    FatalErrorLog errors;
    m_disc.Write("music/bad.alb", std::vector<uint8_t>{'O', '3', 'A', 'X', 0, 1, 0, 1, 0, 0, 0, 9});
    m_stream->Open("music/bad.alb");
    m_stream->SwitchTune("main", true);
    m_stream->Play();
    RunFrames(3);
    EXPECT_TRUE(FatalErrorLog::Holds("Invaid chunk name: O3AX"));
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);
    m_stream->Open("music/none.alb");
    RunFrames(1);
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);
}

TEST_F(MusicStreamTest, ALaterTuneOfTheSameNameReplacesTheCurrentOneFromItsFirstPart)
{
    m_stream->SwitchTune("main", true);  // no album yet: nothing happens
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);
    auAlbum album{"twice", {{"main", {{"music/x", 1}}}, {"main", {{"music/a", 1}, {"music/b", 1}}}}};
    m_disc.Write("music/twice.alb", album.Write());
    m_stream->Open("music/twice.alb");
    m_stream->Play();
    const std::vector<std::string> heard = Heard(40);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3), (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(MusicStreamTest, APartDeepInFoldersIsHeardWhateverItsPathsLength)
{
    // Past 255 characters, which a fixed buffer of the path would cut.
    std::string folder = "music/";
    while (folder.size() <= 300)
    {
        folder += "musicfolder/";
    }
    auTrack track;
    track.left = auSineTone(1000.0f, auTrack::c_sampleRate, c_partPairs, c_partLevel);
    m_disc.Write(folder + "b.adp", track.Write());
    m_disc.Write("music/deep.alb", auAlbum{"deep", {{"main", {{folder + "b", 1}}}}}.Write());
    m_stream->Open("music/deep.alb");
    m_stream->Play();
    const std::vector<std::string> heard = Heard(20);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], "b");
}

TEST_F(MusicStreamTest, APartThatCannotBeOpenedIsTriedAgainEveryFrameWithoutAllocating)
{
    m_disc.Write("music/lost.alb", auAlbum{"lost", {{"main", {{"music/missing", 1}}}}}.Write());
    m_stream->Open("music/lost.alb");
    m_stream->Play();
    {
        AllocationCounter counter;
        RunFrames(10);
        EXPECT_EQ(AllocationCounter::Count(), 0);
    }
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);
    // The part comes to the disc: the next end of frame queues it.
    auTrack track;
    track.left = auSineTone(400.0f, auTrack::c_sampleRate, c_partPairs, c_partLevel);
    m_disc.Write("music/missing.adp", track.Write());
    RunFrames(1);
    EXPECT_NE(DTKGetCurrentTrack(), nullptr);
}

TEST_F(MusicStreamTest, AResetDuringTheTrackPlayersShutdownIsLeftToTheNextEndOfFrame)
{
    // As in every wait of the music stream for the track player: outside the initial load, a reset pressed
    // while the drive stops the stream does not reset the console inside the wait.
    constexpr int c_shutdownReturned = 3;
    EXPECT_EXIT(
        {
            nuxStartupPlatformEnvironment();
            m_stream->Open("music/area.alb");
            m_stream->Play();
            RunFrames(6);
            platform::PressResetButton();
            platform::AdvanceRetraces(2);
            platform::ReleaseResetButton();
            platform::AdvanceRetraces(1);
            m_device->Shutdown();
            std::_Exit(c_shutdownReturned);
        },
        testing::ExitedWithCode(c_shutdownReturned), "");
}

}  // namespace

TEST_F(MusicStreamTest, AStoppedStreamStopsThePlayerAndIsSilent)
{
    m_stream->Open("music/area.alb");
    m_stream->Play();
    EXPECT_FALSE(Heard(20).empty());
    m_stream->Stop();
    RunFrames(10);  // the drive is busy for a while as the stream stops
    EXPECT_EQ(DTKGetState(), DTKState_Stopped);
    EXPECT_TRUE(Heard(30).empty());
}
