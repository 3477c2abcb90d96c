#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AU_Album.h"
#include "DTK.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_MusicStream_GameCube.h"
#include "SceneTestSupport.h"
#include "SoundTestSupport.h"

namespace
{

constexpr size_t c_tenthOfASecond = 48'000 * 32 / 28 / 10;

class MusicStreamTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        for (const char* part : {"x", "y", "a", "b", "c"})
        {
            m_disc.Write(std::string("music/") + part + ".adp", std::vector<uint8_t>(c_tenthOfASecond, 0));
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

    /// The parts heard over `frames` frames, in order. The slots take turns, so each play changes the current track.
    std::vector<std::string> Heard(int frames)
    {
        std::vector<std::string> heard;
        const DTKTrack* last = nullptr;
        for (int i = 0; i < frames; ++i)
        {
            RunFrames(1);
            const DTKTrack* current = DTKGetCurrentTrack();
            if (current != nullptr && current != last)
            {
                heard.emplace_back(current->fileName);
            }
            last = current;
        }
        return heard;
    }

    olMusicStream_GameCube* m_stream = nullptr;
};

TEST_F(MusicStreamTest, PartsAreQueuedInTurnThroughTheirRepeats)
{
    m_stream->Open("music/area.alb");
    EXPECT_EQ(olMusicStream_GameCube::GetCurrentSlot(), 0);
    m_stream->Play();
    const std::vector<std::string> heard = Heard(80);
    const std::vector<std::string> expected = {"music/x.adp", "music/x.adp", "music/y.adp",
                                               "music/x.adp", "music/x.adp", "music/y.adp"};
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 6), expected);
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
    const std::vector<std::string> heard = Heard(20);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "music/a.adp");
    EXPECT_EQ(heard[1], "music/b.adp");
    EXPECT_EQ(heard[2], "music/c.adp");
}

TEST_F(MusicStreamTest, ADeferredSwitchLetsTheQueuedMusicRunOut)
{
    m_stream->Open("music/area.alb");
    m_stream->Play();
    RunFrames(1);
    m_stream->SwitchTune("other", false);   // slot 0 plays: slot 1's x plays next, then the new tune
    m_stream->SwitchTune("missing", true);  // changes nothing
    const std::vector<std::string> heard = Heard(30);
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"music/x.adp", "music/x.adp", "music/a.adp", "music/b.adp"}));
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

}  // namespace
