/*
 * Builds texture files in memory, writes them to the fixture's disc and loads them by name to
 * check size, flags, fallback and reloading. Image makes a plain picture in a given format, FileOf
 * packs pictures into one file, and a texture named "x" then reads "x.tpl" in its constructor. A
 * file must therefore be written before the texture that reads it is built.
 */
#include "AU_TextureFile.h"
#include "GameCubeDeviceScope.h"
#include "ZL_TextureNative_GameCube.h"

#include <gtest/gtest.h>

namespace
{

auTextureImage Image(int size, uint32_t format)
{
    auTextureImage image;
    image.width = size;
    image.height = size;
    image.format = format;
    // Palette formats store an index for each texel: index 1 everywhere picks the second entry,
    // opaque red. Other formats hold opaque green directly.
    if (format == GX_TF_C8 || format == GX_TF_C4)
    {
        image.indices.assign(size_t(size) * size_t(size), 1);
        image.palette = {0x000000FF, 0xFF0000FF};
    }
    else
    {
        image.texels.assign(size_t(size) * size_t(size), 0x00FF00FF);
    }
    return image;
}

std::vector<uint8_t> FileOf(std::initializer_list<auTextureImage> images)
{
    auTextureFile file;
    std::string error;
    for (const auTextureImage& image : images)
    {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(file.Add(image, &error)) << error;
    }
    return file.Bytes();
}

}  // namespace

using GameCubeTexture = GameCubeTest;

TEST_F(GameCubeTexture, ReadsTheFirstImageAndItsFlags)
{
    auTextureImage flagged = Image(16, GX_TF_RGB5A3);
    flagged.opaque = true;
    flagged.oneBitAlpha = true;
    flagged.mipmaps = true;
    // The two images differ in size and format, so a width of 16 below shows that the first was
    // read.
    m_disc.disc.Write("flagged.tpl", FileOf({flagged, Image(8, GX_TF_C8)}));
    const zlTextureNative_GameCube texture("flagged", "flagged");
    ASSERT_TRUE(texture.IsLoaded());
    EXPECT_EQ(texture.GetWidth(), 16);
    EXPECT_EQ(texture.GetDepth(), 16);
    EXPECT_TRUE(texture.IsMipMapped());
    EXPECT_EQ(texture.GetPaletteCount(), 1);  // the second image's palette counts, the first has none
    EXPECT_FALSE(texture.HasOption(zlTexture::Option_Palette));
    // One-bit alpha wins over opaque.
    EXPECT_FALSE(texture.HasOption(zlTexture::Option_Opaque));
    EXPECT_TRUE(texture.HasOption(zlTexture::Option_OneBitAlpha));
    EXPECT_TRUE(texture.HasOption(zlTexture::Option_FromFile));
    EXPECT_STREQ(texture.GetShortName(), "flagged.tpl");
}

TEST_F(GameCubeTexture, DepthByFormat)
{
    // Not always the stored size: C8 keeps 8 bits a texel but reports 32, and CMPR keeps 4 but
    // reports 24.
    const std::pair<uint32_t, int> cases[] = {{GX_TF_I4, 4},     {GX_TF_IA4, 8}, {GX_TF_RGB565, 16},
                                              {GX_TF_RGBA8, 32}, {GX_TF_C8, 32}, {GX_TF_CMPR, 24}};
    for (const auto& [format, depth] : cases)
    {
        m_disc.disc.Write("depth.tpl", FileOf({Image(8, format)}));
        zlTextureNative_GameCube texture("depth", "depth");
        ASSERT_TRUE(texture.IsLoaded()) << format;
        EXPECT_EQ(texture.GetDepth(), depth) << format;
        EXPECT_EQ(texture.HasOption(zlTexture::Option_Palette), format == GX_TF_C8) << format;
        EXPECT_FALSE(texture.IsMipMapped());
    }
}

TEST_F(GameCubeTexture, AMissingFileFallsBackAndADamagedOneStaysUnloaded)
{
    const zlTextureNative_GameCube unnamed("nothing", "");
    EXPECT_FALSE(unnamed.IsLoaded());
    // Built before dummywhite.tpl is on the disc, so there is nothing to fall back to.
    const zlTextureNative_GameCube missing("missing", "missing");
    EXPECT_FALSE(missing.IsLoaded());
    m_disc.disc.Write("dummywhite.tpl", PlainTextureFile(0xFFFFFFFF, 4));
    const zlTextureNative_GameCube fallback("missing", "missing");
    EXPECT_TRUE(fallback.IsLoaded());
    EXPECT_EQ(fallback.GetWidth(), 4);

    // Every cut of a valid file, and offsets pointing past its end, fail without touching other memory.
    const std::vector<uint8_t> valid = FileOf({Image(8, GX_TF_C8)});
    for (size_t length = 0; length < valid.size(); length += 7)
    {
        m_disc.disc.Write("cut.tpl", std::vector<uint8_t>(valid.begin(), valid.begin() + long(length)));
        const zlTextureNative_GameCube cut("cut", "cut");
        // A cut file may load only with its true width of 8. dummywhite.tpl is on the disc by now
        // and is 4 wide, so falling back to it would fail here.
        EXPECT_FALSE(cut.IsLoaded() && cut.GetWidth() != 8) << length;
    }
    for (const size_t word : {4u, 8u, 12u, 16u})
    {
        std::vector<uint8_t> damaged = valid;
        // Each number is the first byte of a big-endian 32-bit field, so 0x7F there makes the
        // value at least 0x7F000000, far beyond the file's size.
        damaged[word] = 0x7F;
        m_disc.disc.Write("damaged.tpl", damaged);
        const zlTextureNative_GameCube texture("damaged", "damaged");
        EXPECT_FALSE(texture.IsLoaded()) << word;
    }
}

TEST_F(GameCubeTexture, AReloadReadsTheFileAgain)
{
    m_disc.disc.Write("reload.tpl", FileOf({Image(8, GX_TF_RGBA8)}));
    zlTextureNative_GameCube texture("reload", "reload");
    ASSERT_TRUE(texture.IsLoaded());
    texture.Unload();
    EXPECT_FALSE(texture.IsLoaded());
    EXPECT_EQ(texture.GetTexMem(), nullptr);
    // The new file has another size, so a width of 16 proves that Load went back to the disc.
    m_disc.disc.Write("reload.tpl", FileOf({Image(16, GX_TF_RGBA8)}));
    texture.Load();
    ASSERT_TRUE(texture.IsLoaded());
    EXPECT_EQ(texture.GetWidth(), 16);
}
