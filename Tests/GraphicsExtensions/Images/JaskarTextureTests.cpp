/*
 * Feeds texture files built in memory to zlxJaskarTextureFormat and compares the pixels, indices
 * and flags it reports. ReadFile reads in its constructor, so a test only queries afterwards. The
 * tests go from good files in nine formats through header flags, container tags and chunk order to
 * damaged files, which must give a null image rather than a partial one. The last test goes
 * through the texture reader hook with a file on a disc.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "JaskarTextureBytes.h"
#include "QL_MemoryStreams.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "ZLX_JaskarTextureFormat.h"
#include "ZL_TextureNative_GameCube.h"

namespace
{
using namespace jtfBytes;

/// A reader that has read `file` from memory.
struct ReadFile
{
    explicit ReadFile(Bytes file) : bytes(std::move(file)), stream(bytes.data(), static_cast<int>(bytes.size()))
    {
        reader.Read();
    }
    // These three must stay in this order: members are built as declared, the stream points into
    // the buffer of `bytes`, and the reader refers to the stream.
    Bytes bytes;
    qlBinaryMemoryInputStream stream;
    zlxJaskarTextureFormat reader{stream};
};

}  // namespace

TEST(JaskarTexture, AllNineFormatsDecodeToKnownPixels)
{
    using F = zlxJaskarTextureFormat::Format;
    const std::vector<uint32_t> palette16 = Palette(16);
    const std::vector<uint32_t> palette256 = Palette(256);
    struct Case
    {
        const char* name;
        uint32_t format;
        Chunk texture;
        std::vector<uint32_t> pixels;  // of the 2 x 1 image
        int depth;
        int paletteEntries;
    };
    std::vector<uint32_t> withIndices256 = palette256;
    // Two pixels show the order within a word or byte. In 0x7FFF801F the high half comes first:
    // 0x7FFF has every colour bit set, 0x801F those of blue alone. A five-bit 31 becomes 31 * 8 =
    // 0xF8 with the low bits left zero, and in 0x7FFFFC00 the top bit of each half decides between
    // alpha 0x00 and 0xFF. The byte 0x5A is index 5, then index 10.
    const Case cases[] = {
        {"ARGB, alpha forced",
         F::Format_ARGBOpaque,
         Texture({0x12345678, 0x00ABCDEF}),
         {0xFF345678, 0xFFABCDEF},
         32,
         0},
        {"ARGB", F::Format_ARGB, Texture({0x12345678, 0x00ABCDEF}), {0x12345678, 0x00ABCDEF}, 32, 0},
        {"1-5-5-5, alpha forced", F::Format_RGB555, Texture({0x7FFF801F}), {0xFFF8F8F8, 0xFF0000F8}, 32, 0},
        {"1-5-5-5", F::Format_ARGB1555, Texture({0x7FFFFC00}), {0x00F8F8F8, 0xFFF80000}, 32, 0},
        {"4-bit, alpha forced",
         F::Format_Indexed4Opaque,
         Texture(palette16, {0x5A}),
         {palette16[5] | 0xFF000000, palette16[10] | 0xFF000000},
         4,
         16},
        {"4-bit", F::Format_Indexed4, Texture(palette16, {0x5A}), {palette16[5], palette16[10]}, 4, 16},
        {"8-bit, alpha forced",
         F::Format_Indexed8Opaque,
         Texture(palette256, {200, 7}),
         {palette256[200] | 0xFF000000, palette256[7] | 0xFF000000},
         8,
         256},
        {"8-bit", F::Format_Indexed8, Texture(palette256, {200, 7}), {palette256[200], palette256[7]}, 8, 256},
        {"24-bit BGR",
         F::Format_BGR24,
         Texture({}, {0x10, 0x20, 0x30, 0xFF, 0x00, 0x80}),
         {0xFF302010, 0xFF8000FF},
         32,
         0},
    };
    for (const Case& test : cases)
    {
        ReadFile file(Container({Header(test.format, 2, 1), test.texture}));
        zlxJaskarTextureFormat& reader = file.reader;
        // IsValid is expected to be false even for a file that decodes; the tests of damaged files
        // go by a null GetImageData instead.
        EXPECT_FALSE(reader.IsValid()) << test.name;
        EXPECT_EQ(reader.GetWidth(), 2);
        EXPECT_EQ(reader.GetDepth(), test.depth) << test.name;
        EXPECT_EQ(reader.GetPaletteEntryCount(), test.paletteEntries) << test.name;
        EXPECT_EQ(reader.IsIndexed(), test.paletteEntries > 0) << test.name;
        EXPECT_EQ(reader.GetPixel(0, 0), test.pixels[0]) << test.name;
        EXPECT_EQ(reader.GetPixel(1, 0), test.pixels[1]) << test.name;
        // The buffer now belongs to the caller, yet the indexed queries below still go through the
        // reader, so it is freed after the last of them.
        auto* data = static_cast<unsigned char*>(reader.GetImageData());
        ASSERT_NE(data, nullptr) << test.name;
        if (test.paletteEntries == 0)
        {
            // Without a palette the buffer holds decoded 32-bit pixels, whatever the size of a
            // pixel in the file.
            EXPECT_EQ(reinterpret_cast<uint32_t*>(data)[1], test.pixels[1]) << test.name;
        }
        else if (test.depth == 4)
        {
            EXPECT_EQ(data[0], 0x5A) << "4-bit indices stay packed";
            EXPECT_EQ(reader.GetPixelIndexed(0, 0), 5);
            EXPECT_EQ(reader.GetPixelIndexed(1, 0), 10);
        }
        else
        {
            EXPECT_EQ(data[0], 200);
            EXPECT_EQ(reader.GetPixelIndexed(1, 0), 7);
        }
        delete[] data;  // handed over: the reader leaves it alone
    }
}

TEST(JaskarTexture, HeaderFlagsGiveOpacityAndAlphaThreshold)
{
    struct Case
    {
        uint32_t flags;
        bool opaque;
        bool alphaThreshold;
    };
    // Bit 0 asks for opaque and bit 1 for the alpha threshold; with both set, as in 3, the
    // threshold wins and the image is not opaque.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, true}};
    for (const Case& test : cases)
    {
        ReadFile file(Container({Header(0x02000000, 1, 1, test.flags), Texture({1})}));
        EXPECT_EQ(file.reader.IsOpaque(), test.opaque) << test.flags;
        EXPECT_EQ(file.reader.IsAlphaThreshold(), test.alphaThreshold) << test.flags;
    }
}

TEST(JaskarTexture, EitherContainerTagIsEnough)
{
    struct Case
    {
        const char* container;
        const char* type;
        bool read;
    };
    const Case cases[] = {
        {"FORM", "JTF0", true}, {"XXXX", "JTF0", true}, {"FORM", "XXXX", true}, {"XXXX", "XXXX", false}};
    for (const Case& test : cases)
    {
        FatalErrorLog log;
        ReadFile file(Container({Header(0x02000000, 1, 1), Texture({42})}, test.container, test.type));
        // A file refused for its tags leaves no image, so GetPixel falls back to 0, and the
        // refusal is not a fatal error.
        EXPECT_EQ(file.reader.GetPixel(0, 0), test.read ? 42u : 0u) << test.container << " " << test.type;
        EXPECT_TRUE(FatalErrorLog::Messages().empty());
    }
}

TEST(JaskarTexture, ChunksAreWalkedInOrderAndUnknownOnesPassedOver)
{
    // An unknown chunk, every header tag, a later header replacing an earlier one, and an unknown format whose
    // data is passed over rather than read as chunks.
    FatalErrorLog log;
    // This header replaces the 9 x 9 one and makes the reader refuse the texture after it; the 1 x
    // 1 header that follows must still take effect.
    Chunk unknownFormat = Header(0x05000000, 1, 1);
    ReadFile file(Container({
        {"JUNK", {1, 2, 3}},
        Header(0x02000000, 9, 9, 0, "HDR "),
        unknownFormat,
        Texture({0x52545854, 0x00000004, 0, 0}),  // looks like a chunk header: must not be read as one
        Header(0x02000000, 1, 1, 0, "HDR\x02"),
        Texture({0xCAFEF00D}),
    }));
    EXPECT_TRUE(FatalErrorLog::Holds("zlxJaskarTextureFormat::ReadTexture()\nunknown format 05000000 for "));
    EXPECT_EQ(file.reader.GetWidth(), 1);
    EXPECT_EQ(file.reader.GetPixel(0, 0), 0xCAFEF00Du);
}

TEST(JaskarTexture, FourBitIndicesRunOnAcrossRowsAndAnOddLastPixelIsZero)
{
    // 3 x 1: the file holds one byte (n / 2); the last pixel's half byte is not stored.
    ReadFile odd(Container({Header(0x0A000000, 3, 1), Texture(Palette(16), {0x12})}));
    EXPECT_EQ(odd.reader.GetPixelIndexed(0, 0), 1);
    EXPECT_EQ(odd.reader.GetPixelIndexed(1, 0), 2);
    EXPECT_EQ(odd.reader.GetPixelIndexed(2, 0), 0);
    EXPECT_EQ(odd.reader.GetPixel(2, 0), Palette(16)[0]);

    // 3 x 2: pixel (0, 1) is the fourth, the low half of the second byte.
    ReadFile rows(Container({Header(0x0A000000, 3, 2), Texture(Palette(16), {0x12, 0x34, 0x56})}));
    const unsigned char expected[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            EXPECT_EQ(rows.reader.GetPixelIndexed(x, y), expected[y][x]) << x << " " << y;
        }
    }
    // With x = 5 and a width of 3, the running number 0 * 3 + 5 = 5 still lies within the six
    // pixels, so x has to be checked against the width and not the sum against the size.
    EXPECT_EQ(rows.reader.GetPixel(5, 0), 0u) << "outside the image";
}

TEST(JaskarTexture, DamagedFilesGiveNoImage)
{
    const Bytes good = Container({Header(0x02000000, 4, 4), Texture(std::vector<uint32_t>(16, 0x11223344))});
    // Every shorter file, and sizes that claim more than there is.
    for (size_t length = 0; length < good.size(); ++length)
    {
        ReadFile file(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_EQ(file.reader.GetImageData(), nullptr) << length;
    }
    struct Case
    {
        const char* name;
        Chunk header;
        Chunk texture;
    };
    // A 4 x 4 image needs 16 words and the first texture has 3. The huge size is 0x10000 * 0x10000
    // = 2^32, which is 0 in 32 bits, so a size worked out in 32 bits would seem to fit any chunk.
    const Case cases[] = {
        {"texture larger than its chunk", Header(0x02000000, 4, 4), Texture({1, 2, 3})},
        {"negative width", Header(0x02000000, -4, 4), Texture(std::vector<uint32_t>(16))},
        {"huge size", Header(0x02000000, 0x10000, 0x10000), Texture(std::vector<uint32_t>(16))},
        {"palette cut short", Header(0x0B000000, 1, 1), Texture(Palette(16))},
    };
    for (const Case& test : cases)
    {
        ReadFile file(Container({test.header, test.texture}));
        EXPECT_EQ(file.reader.GetImageData(), nullptr) << test.name;
    }

    // A later header of another size: the texture read before would not hold the pixels asked for.
    ReadFile resized(Container({Header(0x02000000, 1, 1), Texture({7}), Header(0x02000000, 64, 64)}));
    // The size comes from the last header, but the one stored pixel does not fill it, so both
    // queries below answer as if no texture had been read.
    EXPECT_EQ(resized.reader.GetWidth(), 64);
    EXPECT_EQ(resized.reader.GetPixel(63, 63), 0u);
    EXPECT_EQ(resized.reader.GetImageData(), nullptr);
}

using JaskarTextureFile = DiscTest;

TEST_F(JaskarTextureFile, ConsoleTextureReaderTakesTheImage)
{
    TestDisc& disc = m_disc;
    const Bytes file = Container({Header(0x09000000, 2, 2, 1), Texture(Palette(256), {1, 2, 3, 4})});
    disc.Write("wall.jtf", std::vector<uint8_t>(file.begin(), file.end()));
    // The reader is reached through a function pointer, and calling a null one would crash the
    // test run instead of failing this test.
    ASSERT_NE(zlTextureReaderBackEnd::g_readJaskarTexture, nullptr);
    zlTextureReaderImage image;
    ASSERT_TRUE(zlTextureReaderBackEnd::g_readJaskarTexture("wall.jtf", image));
    ASSERT_NE(image.image, nullptr);
    const auto* indices = static_cast<const unsigned char*>(image.image->GetAlignedMemory());
    EXPECT_EQ(std::vector<unsigned char>(indices, indices + 4), (std::vector<unsigned char>{1, 2, 3, 4}));
    EXPECT_TRUE(image.indexed);
    EXPECT_TRUE(image.opaque);
    EXPECT_EQ(image.paletteEntries, 256);
    EXPECT_FALSE(zlTextureReaderBackEnd::g_readJaskarTexture("missing.jtf", image));
}
