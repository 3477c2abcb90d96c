#include <gtest/gtest.h>

#include "AU_TextureFile.h"

TEST(TextureFile, DirectImageBytesAsWrittenByHand)
{
    auTextureImage image;
    image.width = 4;
    image.height = 4;
    image.format = GX_TF_RGB565;
    image.texels.assign(16, 0xFF0000FF);  // red
    image.texels[0] = 0x0000FFFF;         // blue
    image.wrapT = GX_CLAMP;
    image.opaque = true;
    auTextureFile file;
    std::string error;
    ASSERT_TRUE(file.Add(image, &error)) << error;

    std::vector<uint8_t> expected = {
        0x00, 0x20, 0xAF, 0x30, 0,    0, 0, 1, 0, 0, 0, 12,              // version, one image, descriptors at 12
        0,    0,    0,    20,   0,    0, 0, 0,                           // image header at 20, no palette
        0,    4,    0,    4,    0x01, 0, 0, 4, 0, 0, 0, 64,              // 4 x 4, RGB565 and opaque, texels at 64
        0,    0,    0,    1,    0,    0, 0, 0, 0, 0, 0, 1,  0, 0, 0, 1,  // repeat, clamp, linear, linear
        0,    0,    0,    0,    0,    0, 0, 0,                           // no bias, one level, not converted
        0,    0,    0,    0,    0,    0, 0, 0,                           // padding to 64
    };
    expected.push_back(0x00);  // the blue texel first
    expected.push_back(0x1F);
    for (int i = 1; i < 16; ++i)
    {
        expected.push_back(0xF8);
        expected.push_back(0x00);
    }
    EXPECT_EQ(file.Bytes(), expected);
}

TEST(TextureFile, IndexedImageCarriesItsPalette)
{
    auTextureImage image;
    image.width = 2;
    image.height = 1;
    image.format = GX_TF_C8;
    image.indices = {1, 0};
    image.palette = {0x000000FF, 0xFFFFFFFF};
    image.paletteFormat = GX_TL_RGB565;
    auTextureFile file;
    std::string error;
    ASSERT_TRUE(file.Add(image, &error)) << error;
    const std::vector<uint8_t> bytes = file.Bytes();
    // Descriptor: image header at 20, palette header right after it at 56.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 20),
              (std::vector<uint8_t>{0, 0, 0, 20, 0, 0, 0, 56}));
    // Texels at 96 (the headers end at 68), one 32-byte tile; then the palette header's entries at 128:
    // 2 entries, not converted, RGB565.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 56, bytes.begin() + 68),
              (std::vector<uint8_t>{0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 128}));
    EXPECT_EQ(bytes[96], 1);  // first texel: index 1
    EXPECT_EQ(bytes[97], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 128, bytes.end()),
              (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TextureFile, RefusesWhatCannotBeStored)
{
    auTextureImage tooWide;
    tooWide.width = 2048;
    tooWide.height = 1;
    tooWide.texels.resize(2048);
    auTextureImage unknownFormat;
    unknownFormat.width = unknownFormat.height = 1;
    unknownFormat.format = 7;
    unknownFormat.texels.resize(1);
    auTextureImage missingTexels;
    missingTexels.width = missingTexels.height = 2;
    missingTexels.texels.resize(3);
    auTextureImage indexBeyondPalette;
    indexBeyondPalette.width = indexBeyondPalette.height = 1;
    indexBeyondPalette.format = GX_TF_C4;
    indexBeyondPalette.indices = {2};
    indexBeyondPalette.palette = {0, 0};
    for (const auTextureImage* image : {&tooWide, &unknownFormat, &missingTexels, &indexBeyondPalette})
    {
        auTextureFile file;
        std::string error;
        EXPECT_FALSE(file.Add(*image, &error));
        EXPECT_FALSE(error.empty());
    }
}
