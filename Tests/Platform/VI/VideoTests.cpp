/*
 * Drives the video interface one retrace at a time and looks at the state the platform shows.
 * Settings are made first, then flushed, and become current at the next retrace; the first test
 * checks each stage separately. The others cover retrace hooks, alternating fields and the option
 * that ends a run after a number of frames.
 */
#include <gtest/gtest.h>

#include "GX.h"
#include "OS.h"
#include "PlatformControl.h"
#include "VI.h"

namespace
{

// A global, since the hook stays registered after its test returns and must not write to a dead
// local.
uint32_t g_hookRetrace = 0;

}  // namespace

TEST(Video, SettingsTakeEffectAtTheRetraceAfterTheFlush)
{
    // Static, so that an address handed to the video interface stays valid after the test.
    alignas(32) static unsigned char first[64];
    alignas(32) static unsigned char second[64];
    VISetNextFrameBuffer(first);
    VISetBlack(false);
    VIFlush();
    VIWaitForRetrace();
    EXPECT_EQ(platform::GetShownFrameBuffer(), first);
    EXPECT_FALSE(platform::IsBlack());

    VISetNextFrameBuffer(second);
    VIWaitForRetrace();  // not flushed
    EXPECT_EQ(platform::GetShownFrameBuffer(), first);
    VIFlush();
    // The flush alone changes nothing on screen; the retrace does.
    EXPECT_EQ(platform::GetShownFrameBuffer(), first);
    VIWaitForRetrace();
    EXPECT_EQ(platform::GetShownFrameBuffer(), second);

    GXRenderModeObj mode = GXNtsc480IntDf;
    mode.fbWidth = 632;  // lines are stored 16-pixel aligned
    mode.xfbHeight = 448;
    VIConfigure(&mode);
    VIFlush();
    VIWaitForRetrace();
    EXPECT_EQ(platform::GetRenderMode(), &mode);
    // 632 rounds up to 640, and each pixel takes two bytes: 640 * 448 * 2 = 573440.
    EXPECT_EQ(platform::GetShownFrameBufferSize(), 640u * 448 * 2);
    // The platform holds the address of the local mode, so it is replaced before the test returns.
    VIConfigure(nullptr);
    VIFlush();
    VIWaitForRetrace();
    EXPECT_EQ(platform::GetShownFrameBufferSize(), 0u);
}

TEST(Video, RetraceHooksRunEveryRetraceAndFieldsAlternate)
{
    platform::AddRetraceHook([](uint32_t retraceCount) { g_hookRetrace = retraceCount; });
    VIWaitForRetrace();
    EXPECT_EQ(g_hookRetrace, VIGetRetraceCount());
    const uint32_t field = VIGetNextField();
    VIWaitForRetrace();
    EXPECT_NE(VIGetNextField(), field);
}

TEST(Video, FramesEndTheRunAfterThatManyRetraces)
{
    // The limit is an absolute count: if 10 retraces have passed, the run ends at 13. Going beyond
    // it exits with 3, which fails the test instead of looping forever.
    EXPECT_EXIT(
        {
            platform::Options options = platform::GetOptions();
            options.frames = VIGetRetraceCount() + 3;
            platform::SetOptions(options);
            platform::AddEndOfRunHook([] { std::fprintf(stderr, "ended at %u\n", VIGetRetraceCount()); });
            const uint32_t last = *options.frames;
            for (;;)
            {
                OSYieldThread();
                if (VIGetRetraceCount() > last)
                {
                    std::exit(3);
                }
            }
        },
        testing::ExitedWithCode(0), "ended at");
}
