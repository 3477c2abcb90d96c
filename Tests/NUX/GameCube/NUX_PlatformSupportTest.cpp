/*
 * Checks what platform start and shutdown leave in the globals: the frame buffer, the heap bounds,
 * the render mode and the started flag. The tests share one console within the process, so each
 * calls the start itself and relies on a repeated start changing nothing. Those that alter the
 * options, the render mode or the flag put them back before they end.
 */
#include "NUX_PlatformSupport_GameCube.h"

#include "OS.h"
#include "PlatformControl.h"
#include "VI.h"

#include <gtest/gtest.h>

TEST(PlatformSupport, OneFrameBufferBelowOneHeap)
{
    ASSERT_TRUE(nuxStartupPlatformEnvironment());
    ASSERT_TRUE(nuxStartupPlatformEnvironment());  // a second start changes nothing
    EXPECT_TRUE(platformStarted);
    EXPECT_EQ(IsHeapInitialized, 1);

    EXPECT_NE(DemoFrameBuffer1, nullptr);
    // There is a single frame buffer, so both buffer pointers and the current one hold the same
    // address.
    EXPECT_EQ(DemoFrameBuffer2, DemoFrameBuffer1);
    EXPECT_EQ(DemoCurrentBuffer, DemoFrameBuffer1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(DemoFrameBuffer1) % 32, 0u);

    // NTSC: 640 x 448 lines shown after overscan, two bytes a pixel; then the heap's descriptor, then the heap.
    const auto* frameBuffer = static_cast<const unsigned char*>(DemoFrameBuffer1);
    const auto* heapStart = static_cast<const unsigned char*>(nuxMemoryHeap_StartAddress);
    EXPECT_GE(heapStart - frameBuffer, 640 * 448 * 2);
    EXPECT_LT(heapStart - frameBuffer, 640 * 448 * 2 + 1024);
    // The heap ends exactly where the remaining arena begins, so no gap is left between them.
    EXPECT_EQ(nuxMemoryHeap_EndAddress, OSGetArenaLo());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(nuxMemoryHeap_EndAddress) % 32, 0u);
}

TEST(PlatformSupport, RenderModeByTelevisionFormat)
{
    nuxStartupPlatformEnvironment();
    struct Case
    {
        uint32_t m_tvFormat;
        uint16_t m_shownLines;
        uint32_t m_frameBufferBytes;
    };
    // The byte counts are width times lines times two: 640 * 448 * 2 = 573440, and 640 * 542 * 2 =
    // 693760 for PAL.
    const Case cases[] = {
        {VITvFormat_Ntsc, 448, 573440},
        {VITvFormat_Pal, 542, 693760},
        {VITvFormat_Mpal, 448, 573440},
    };
    const platform::Options saved = platform::GetOptions();
    for (const Case& check : cases)
    {
        platform::Options options = saved;
        options.tvFormat = check.m_tvFormat;
        platform::SetOptions(options);
        __DEMOInitRenderMode(nullptr);
        EXPECT_EQ(rmode, &rmodeobj);
        EXPECT_EQ(rmode->xfbHeight, check.m_shownLines) << check.m_tvFormat;
        EXPECT_EQ(uint32_t{rmode->fbWidth} * rmode->xfbHeight * 2, check.m_frameBufferBytes);
        EXPECT_EQ(getfbWidth(), 640);
        EXPECT_EQ(getefbHeight(), 480);
    }
    platform::SetOptions(saved);
    __DEMOInitRenderMode(nullptr);

    GXRenderModeObj given = Pal574IntDfScale;
    __DEMOInitRenderMode(&given);
    EXPECT_EQ(rmode, &given);
    // A given mode is used through its pointer and not copied, so rmode now points at a local
    // variable. This call points it back at rmodeobj before that variable goes out of scope.
    __DEMOInitRenderMode(nullptr);
}

TEST(PlatformSupport, PrestartOptionsCopyTheModeAndTheOneBuffer)
{
    nuxStartupPlatformEnvironment();
    // Each output pointer may be null, and the call must then skip it.
    nuxGetPrestartOptions(nullptr, nullptr, nullptr, nullptr);

    GXRenderModeObj mode;
    void* current = nullptr;
    void* first = nullptr;
    void* second = nullptr;
    nuxGetPrestartOptions(&mode, &current, &first, &second);
    EXPECT_EQ(mode.xfbHeight, rmode->xfbHeight);
    EXPECT_EQ(mode.efbHeight, rmode->efbHeight);
    EXPECT_EQ(current, DemoFrameBuffer1);
    EXPECT_EQ(first, current);
    EXPECT_EQ(second, current);
}

TEST(PlatformSupport, ShuttingDownTwiceReportsTheSecond)
{
    nuxStartupPlatformEnvironment();
    testing::internal::CaptureStdout();
    nuxShutdownPlatformEnvironment();
    nuxShutdownPlatformEnvironment();
    const std::string output = testing::internal::GetCapturedStdout();
    platformStarted = true;  // the console is still running for the other tests
    EXPECT_NE(output.find("nuxShutdownPlatformEnvironment() called, but platform NOT started\n"), std::string::npos);
    // Equal first and last positions mean the text does not occur twice, so with the message found
    // above only the second shutdown reported an error.
    EXPECT_EQ(output.find("FATAL ERROR"), output.rfind("FATAL ERROR"));
}
