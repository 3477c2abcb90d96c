#include <gtest/gtest.h>

#include <vector>

#include "GXDrawing.h"
#include "OSCache.h"

using gxTest::Rgb;

namespace
{

struct Texel
{
    int index;  // within the first tile, row by row
    uint32_t rgba;
};

/// Draws the texture's first tile one texel a pixel and reads its colours, then its alphas (drawn
/// as grey), at the given texels. An indexed texture's palette is loaded into its table first.
std::vector<uint32_t> SampleTile(const GXTexObj& texture, int width, int height, const std::vector<Texel>& texels,
                                 const GXTlutObj* palette = nullptr, bool reset = true)
{
    if (reset)
    {
        gxTest::Reset();
    }
    if (palette != nullptr)
    {
        GXLoadTlut(palette, GX_TLUT3);
    }
    gxTest::Clear({0, 0, 0, 255}, 16, 16);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    std::vector<uint32_t> result;
    for (GXTevColorArg shown : {GX_CC_TEXC, GX_CC_TEXA})
    {
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, shown);
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
        {
            GXPosition3f32(corner[0] * float(width), corner[1] * float(height), 0.0f);
            GXColor4u8(255, 255, 255, 255);
            GXTexCoord2f32(corner[0], corner[1]);
        }
        const std::vector<uint32_t> pixels = gxTest::Read(0, 0, width, height);
        for (const Texel& texel : texels)
        {
            result.push_back(pixels[size_t(texel.index)]);
        }
    }
    return result;
}

std::vector<uint32_t> Expected(const std::vector<Texel>& texels)
{
    std::vector<uint32_t> colors;
    std::vector<uint32_t> alphas;
    for (const Texel& texel : texels)
    {
        colors.push_back(texel.rgba | 0xFF);
        const uint32_t a = texel.rgba & 0xFF;
        alphas.push_back(Rgb(a, a, a));
    }
    colors.insert(colors.end(), alphas.begin(), alphas.end());
    return colors;
}

struct Case
{
    const char* name;
    uint32_t format;
    int width;  // one tile
    int height;
    std::vector<uint8_t> bytes;  // the tile's first bytes; the rest are zero
    std::vector<Texel> texels;
};

}  // namespace

TEST(GXTexture, DirectFormatsFromHandWrittenTexels)
{
    const Case cases[] = {
        {"I4", GX_TF_I4, 8, 8, {0x3C}, {{0, 0x33333333}, {1, 0xCCCCCCCC}}},
        {"I8", GX_TF_I8, 8, 4, {0x80, 0x01}, {{0, 0x80808080}, {1, 0x01010101}}},
        {"IA4", GX_TF_IA4, 8, 4, {0x5A}, {{0, 0xAAAAAA55}}},
        {"IA8", GX_TF_IA8, 4, 4, {0x40, 0xC0}, {{0, 0xC0C0C040}}},
        {"RGB565",
         GX_TF_RGB565,
         4,
         4,
         {0xF8, 0x00, 0x07, 0xE0, 0x00, 0x1F},
         {{0, 0xFF0000FF}, {1, 0x00FF00FF}, {2, 0x0000FFFF}}},
        // Top bit set: RGB555; clear: 3 bits of alpha (3 -> 0x6D) and RGB444.
        {"RGB5A3", GX_TF_RGB5A3, 4, 4, {0xFC, 0x00, 0x3F, 0x0F}, {{0, 0xFF0000FF}, {1, 0xFF00FF6D}}},
        // Alpha-red pairs in the first 32 bytes, green-blue pairs in the next.
        {"RGBA8",
         GX_TF_RGBA8,
         4,
         4,
         {0x80, 0x10, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,
          0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x30, 0x40, 0x50},
         {{0, 0x10203080}, {1, 0x204050FF}}},
        // Red and blue ends, so the four selectors give red, blue, 2/3 red and 1/3 red; the second block
        // has ends equal, so its fourth colour is transparent black.
        {"CMPR",
         GX_TF_CMPR,
         8,
         8,
         {0xF8, 0x00, 0x00, 0x1F, 0x1B, 0, 0, 0, 0x07, 0xE0, 0x07, 0xE0, 0xC0},
         {{0, 0xFF0000FF}, {1, 0x0000FFFF}, {2, 0xAA0055FF}, {3, 0x5500AAFF}, {4, 0x00000000}}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> image(GXGetTexBufferSize(uint16_t(c.width), uint16_t(c.height), c.format, GX_FALSE, 1));
        ASSERT_EQ(image.size(), c.format == GX_TF_RGBA8 ? 64u : 32u) << c.name;
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin());
        GXTexObj texture;
        GXInitTexObj(&texture, image.data(), uint16_t(c.width), uint16_t(c.height), GXTexFmt(c.format), GX_CLAMP,
                     GX_CLAMP, GX_FALSE);
        GXInitTexObjLOD(&texture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
        EXPECT_EQ(SampleTile(texture, c.width, c.height, c.texels), Expected(c.texels)) << c.name;
    }
}

TEST(GXTexture, IndexedFormatsReadTheirPalette)
{
    // Entries 0 to 2 of each palette format, 16-bit big-endian.
    const struct
    {
        GXTlutFmt format;
        std::vector<uint8_t> entries;
        uint32_t second;  // entry 1
        uint32_t third;   // entry 2
    } palettes[] = {
        {GX_TL_IA8, {0, 0, 0x80, 0x40, 0xFF, 0x10}, 0x40404080, 0x101010FF},
        {GX_TL_RGB565, {0, 0, 0xF8, 0x00, 0x00, 0x1F}, 0xFF0000FF, 0x0000FFFF},
        {GX_TL_RGB5A3, {0, 0, 0x80, 0x1F, 0x7F, 0x00}, 0x0000FFFF, 0xFF0000FF},
    };
    const struct
    {
        GXCITexFmt format;
        int width;
        int height;
        std::vector<uint8_t> bytes;  // texel 0 is index 1, texel 1 index 2
    } images[] = {
        {GX_TF_C4, 8, 8, {0x12}},
        {GX_TF_C8, 8, 4, {0x01, 0x02}},
        {GX_TF_C14X2, 4, 4, {0x00, 0x01, 0xC0, 0x02}},  // the top two bits are not part of the index
    };
    for (const auto& palette : palettes)
    {
        for (const auto& i : images)
        {
            alignas(32) uint8_t entries[32] = {};
            std::copy(palette.entries.begin(), palette.entries.end(), entries);
            GXTlutObj table;
            GXInitTlutObj(&table, entries, palette.format, 3);
            std::vector<uint8_t> image(32);
            std::copy(i.bytes.begin(), i.bytes.end(), image.begin());
            GXTexObj texture;
            GXInitTexObjCI(&texture, image.data(), uint16_t(i.width), uint16_t(i.height), i.format, GX_CLAMP, GX_CLAMP,
                           GX_FALSE, GX_TLUT3);
            GXInitTexObjLOD(&texture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
            const std::vector<Texel> texels = {{0, palette.second}, {1, palette.third}};
            EXPECT_EQ(SampleTile(texture, i.width, i.height, texels, &table), Expected(texels))
                << "palette " << palette.format << ", format " << i.format;
        }
    }
}

TEST(GXTexture, WrapModesAndBufferSizes)
{
    EXPECT_EQ(GXGetTexBufferSize(1, 1, GX_TF_RGBA8, GX_FALSE, 1), 64u);
    EXPECT_EQ(GXGetTexBufferSize(9, 5, GX_TF_I8, GX_FALSE, 1), 2u * 2u * 32u);  // any size, whole tiles
    EXPECT_EQ(GXGetTexBufferSize(8, 8, GX_TF_RGB565, GX_TRUE, 11), 128u + 32u + 32u + 32u);
    EXPECT_EQ(GXGetTexBufferSize(8, 8, GX_TF_RGB565, GX_TRUE, 2), 128u + 32u);
    EXPECT_EQ(GXGetTexBufferSize(640, 480, GX_TF_RGB565, GX_FALSE, 1), 640u * 480u * 2u);
}

TEST(GXTexture, FlushedTexelsAreReadAgain)
{
    // The same memory, size and format with new texels, as when a texture's block is given back and
    // the next texture loads into it.
    std::vector<uint8_t> image(32);
    image[0] = 0xF8;  // red
    GXTexObj texture;
    GXInitTexObj(&texture, image.data(), 4, 4, GX_TF_RGB565, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXInitTexObjLOD(&texture, GX_NEAR, GX_NEAR, 0, 0, 0, GX_FALSE, GX_FALSE, GX_ANISO_1);
    EXPECT_EQ(SampleTile(texture, 4, 4, {{0, 0xFF0000FF}})[0], Rgb(255, 0, 0));
    image[0] = 0x00;
    image[1] = 0x1F;                                                                             // blue
    EXPECT_EQ(SampleTile(texture, 4, 4, {{0, 0x0000FFFF}}, nullptr, false)[0], Rgb(255, 0, 0));  // as decoded
    DCFlushRange(image.data(), uint32_t(image.size()));
    EXPECT_EQ(SampleTile(texture, 4, 4, {{0, 0x0000FFFF}}, nullptr, false)[0], Rgb(0, 0, 255));
}

TEST(GXTexture, AStagesTexelsOutliveTheNextStagesDecoding)
{
    // Decoded texels are kept up to a budget of sixteen 1024 x 1024 textures. The seventeenth, on a
    // second stage, overflows it while the first stage's texels are still to be sampled.
    constexpr uint16_t c_side = 1024;
    constexpr int c_textureCount = 17;
    constexpr size_t c_step = 32;  // each texture starts this much further into the same white texels
    const uint32_t size = GXGetTexBufferSize(c_side, c_side, GX_TF_I8, GX_FALSE, 1);
    std::vector<uint8_t> memory(size + c_textureCount * c_step, 0xFF);
    GXTexObj textures[c_textureCount];
    for (int i = 0; i < c_textureCount; ++i)
    {
        GXInitTexObj(&textures[i], memory.data() + size_t(i) * c_step, c_side, c_side, GX_TF_I8, GX_CLAMP, GX_CLAMP,
                     GX_FALSE);
    }
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 4, 4);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    GXSetTevOrder(GX_TEVSTAGE1, GX_TEXCOORD0, GX_TEXMAP1, GX_COLOR_NULL);
    GXSetTevOp(GX_TEVSTAGE1, GX_MODULATE);
    const auto drawPixel = [] {
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
        {
            GXPosition3f32(corner[0], corner[1], 0.0f);
            GXColor4u8(0, 0, 0, 255);
            GXTexCoord2f32(corner[0], corner[1]);
        }
    };
    GXSetNumTevStages(1);
    for (int i = 0; i + 2 < c_textureCount; ++i)
    {
        GXLoadTexObj(&textures[i], GX_TEXMAP0);
        drawPixel();
    }
    GXSetNumTevStages(2);
    GXLoadTexObj(&textures[c_textureCount - 2], GX_TEXMAP0);
    GXLoadTexObj(&textures[c_textureCount - 1], GX_TEXMAP1);
    drawPixel();
    EXPECT_EQ(gxTest::ReadPixel(0, 0), Rgb(255, 255, 255));
}
