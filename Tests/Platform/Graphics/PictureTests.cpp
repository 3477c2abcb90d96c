/*
 * Draws a red and blue picture, copies it to a frame buffer, shows it through VI and checks the
 * pixels read back, the file saved from them and the black picture after blanking. The steps
 * depend on their order: the copy has to precede the switch to the new buffer, and VIFlush with a
 * retrace comes before each picture is fetched, since VI settings take hold at a retrace.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GXDrawing.h"
#include "PlatformControl.h"
#include "PlatformPicture.h"
#include "VI.h"

TEST(Picture, TheShownFrameBufferAsRGBAndBlackWhileBlanked)
{
    // Red over the top half of the drawn lines, copied out and shown.
    gxTest::Reset();
    gxTest::Clear({0, 0, 255, 255}, 640, 448);
    static GXRenderModeObj mode = GXNtsc480IntDf;
    mode.xfbHeight = 448;
    GXSetDispCopySrc(0, 0, 640, 448);
    GXSetDispCopyDst(640, 448);
    // Rows 0 to 223 turn red and the rest keep the blue of the clear, so the samples at y = 100
    // and y = 300 lie well away from the edge.
    gxTest::Rectangle(0, 0, 640, 224, {255, 0, 0, 255});
    // Two bytes a pixel, 573,440 in all. Static, because VI holds the pointer beyond this
    // statement.
    static std::vector<uint8_t> frameBuffer(size_t(640) * 448 * 2);
    GXCopyDisp(frameBuffer.data(), GX_TRUE);
    VIConfigure(&mode);
    VISetNextFrameBuffer(frameBuffer.data());
    VISetBlack(false);
    VIFlush();
    VIWaitForRetrace();

    const platform::Picture shown = platform::GetShownPicture();
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 448);
    const auto at = [&](int x, int y, int channel) {
        // Three bytes a pixel, row by row: blue at (100, 300) is byte (300 * 640 + 100) * 3 + 2 =
        // 576,302.
        return int(shown.rgb[(size_t(y) * 640 + size_t(x)) * 3 + size_t(channel)]);
    };
    // Luma and chroma keep the colours to within a few steps.
    EXPECT_NEAR(at(100, 100, 0), 255, 4);
    EXPECT_NEAR(at(100, 100, 2), 0, 4);
    EXPECT_NEAR(at(100, 300, 0), 0, 4);
    EXPECT_NEAR(at(100, 300, 2), 255, 4);

    const std::string file = ::testing::TempDir() + "picture.png";
    std::string error;
    ASSERT_TRUE(platform::SavePicture(shown, file, &error)) << error;
    FILE* saved = std::fopen(file.c_str(), "rb");
    ASSERT_NE(saved, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, sizeof signature, saved), sizeof signature);
    std::fclose(saved);
    std::remove(file.c_str());
    EXPECT_EQ(std::vector<unsigned char>(signature, signature + 4), (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
    EXPECT_FALSE(platform::SavePicture(shown, ::testing::TempDir() + "no/such/folder/picture.png", &error));
    EXPECT_FALSE(error.empty());

    VISetBlack(true);
    VIFlush();
    VIWaitForRetrace();
    const platform::Picture blank = platform::GetShownPicture();
    EXPECT_EQ(blank.rgb, std::vector<uint8_t>(blank.rgb.size(), 0));
    VIConfigure(nullptr);
    VIFlush();
    VIWaitForRetrace();
}
