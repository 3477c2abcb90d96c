/*
 * Checks the track player by queueing silent tracks from the disc, starting playback and moving
 * time on. Starting leaves the player busy until the drive has the stream ready, so the tests wait
 * before they look at the playing state or advance the clock.
 */
#include <gtest/gtest.h>

#include "AI.h"
#include "DTK.h"
#include "OS.h"
#include "PlatformControl.h"
#include "TestDisc.h"

namespace
{

// A track's length in bytes for a time at the stream's rate: 32-byte frames of 28 stereo samples at 48 kHz.
std::vector<uint8_t> TrackOfSeconds(uint32_t seconds)
{
    // Divides first to get whole frames: one second gives 1714 frames, or 54848 bytes. That is
    // 47992 samples, slightly less than a second.
    return std::vector<uint8_t>(seconds * 48'000 / 28 * 32, 0);
}

void WaitWhileBusy()
{
    while (DTKGetState() == DTKState_Busy)
    {
        OSYieldThread();
    }
}

// Global so that the wait hook, a lambda without captures, can count its calls.
int g_waitTurns = 0;

}  // namespace

TEST_F(DiscTest, TracksPlayInTurnAndTheListIsPlayedOnce)
{
    m_disc.Write("music/a.adp", TrackOfSeconds(1));
    m_disc.Write("music/b.adp", TrackOfSeconds(2));
    DTKInit();
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);
    EXPECT_EQ(DTKGetVolume(), 0xFFFF);

    DTKTrack a;
    DTKTrack b;
    DTKTrack missing;
    // A track that can't be found returns nonzero and does not join the list, so a becomes the
    // current one.
    EXPECT_NE(DTKQueueTrack("/music/none.adp", &missing, 0, nullptr), 0u);
    EXPECT_EQ(DTKQueueTrack("/music/a.adp", &a, 0, nullptr), 0u);
    EXPECT_EQ(DTKQueueTrack("/music/b.adp", &b, 0, nullptr), 0u);
    EXPECT_EQ(DTKGetCurrentTrack(), &a);

    DTKSetVolume(0x40, 0x20);
    DTKSetState(DTKState_Playing);
    EXPECT_EQ(DTKGetState(), DTKState_Busy);
    WaitWhileBusy();
    EXPECT_EQ(DTKGetState(), DTKState_Playing);
    EXPECT_EQ(AIGetStreamPlayState(), AIStream_Playing);
    EXPECT_EQ(AIGetStreamVolLeft(), 0x40);
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);  // streaming is no command

    platform::AdvanceTime(OSTimerClock);  // a second
    EXPECT_EQ(DTKGetCurrentTrack(), &b);
    // Three seconds outlast b, which has two, and the player stops instead of going back to a.
    platform::AdvanceTime(OSTimerClock * 3);
    EXPECT_EQ(DTKGetState(), DTKState_Stopped);
    EXPECT_EQ(AIGetStreamPlayState(), AIStream_Stopped);
}

TEST_F(DiscTest, ShutdownStopsTheStreamAndWaitsWithTheHook)
{
    m_disc.Write("a.adp", TrackOfSeconds(5));
    DTKInit();
    DTKTrack a;
    ASSERT_EQ(DTKQueueTrack("a.adp", &a, 0, nullptr), 0u);
    DTKSetState(DTKState_Playing);
    WaitWhileBusy();

    g_waitTurns = 0;
    DTKSetWaitHook([] { ++g_waitTurns; });
    DTKShutdown();
    EXPECT_GT(g_waitTurns, 0);  // the cancel took the drive a while
    EXPECT_EQ(DTKGetCurrentTrack(), nullptr);
    EXPECT_EQ(DTKGetState(), DTKState_Stopped);
    EXPECT_EQ(AIGetStreamVolLeft(), 0);
    EXPECT_EQ(AIGetStreamVolRight(), 0);
    // The hook would otherwise stay set after the test.
    DTKSetWaitHook(nullptr);
}
