#include <gtest/gtest.h>

#include <vector>

#include "GXDrawing.h"
#include "PlatformPicture.h"

using gxTest::Rgb;

TEST(GXCopy, DisplayCopyWritesExactlyItsLinesAndClears)
{
    const struct
    {
        uint16_t drawn;
        uint16_t shown;
    } modes[] = {{448, 448}, {454, 542}};  // NTSC, and PAL scaled up
    for (const auto& mode : modes)
    {
        gxTest::Reset();
        GXSetCopyClear({0, 0, 0, 255}, 0xFFFFFF);
        GXSetDispCopySrc(0, 0, 640, mode.drawn);
        GXSetDispCopyDst(640, mode.shown);
        EXPECT_EQ(GXSetDispCopyYScale(float(mode.shown) / float(mode.drawn)), mode.shown);
        gxTest::Rectangle(0, 0, 640, float(mode.drawn) / 2, {255, 255, 255, 255});

        const size_t size = size_t(640) * mode.shown * 2;
        std::vector<uint8_t> frameBuffer(size + 64, 0xAB);
        GXCopyDisp(frameBuffer.data(), GX_TRUE);
        for (size_t i = size; i < frameBuffer.size(); ++i)
        {
            ASSERT_EQ(frameBuffer[i], 0xAB) << "written past the frame buffer at " << i - size;
        }
        std::vector<uint8_t> rgb(size_t(640) * mode.shown * 3);
        platform::DecodeFrameBuffer(frameBuffer.data(), 640, mode.shown, rgb.data());
        // White down to half the lines shown, black below; the copy cleared the picture.
        const auto at = [&](int line) { return rgb[size_t(line) * 640 * 3 + 300 * 3]; };
        EXPECT_GE(at(mode.shown / 2 - 2), 250);
        EXPECT_LE(at(mode.shown / 2 + 2), 5);
        EXPECT_EQ(gxTest::ReadPixel(10, 10), Rgb(0, 0, 0));
    }
}

TEST(GXCopy, TextureCopyEncodesTheFormatAndHalvesForMipmaps)
{
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 16, 16);
    gxTest::Rectangle(0, 0, 8, 16, {255, 0, 0, 255});
    // A 2 x 2 mean over the red and black columns' border: 4 x 4 texels from 8 x 8 pixels at (4, 0).
    std::vector<uint8_t> copy(GXGetTexBufferSize(4, 4, GX_TF_RGB565, GX_FALSE, 1));
    GXSetTexCopySrc(6, 0, 8, 8);
    GXSetTexCopyDst(4, 4, GX_TF_RGB565, GX_TRUE);
    GXCopyTex(copy.data(), GX_FALSE);
    // Texel 0 covers red columns 6 and 7; texel 1 black columns 8 and 9: RGB565 big-endian.
    EXPECT_EQ(copy[0], 0xF8);
    EXPECT_EQ(copy[1], 0x00);
    EXPECT_EQ(copy[2], 0x00);
    EXPECT_EQ(copy[3], 0x00);
}
