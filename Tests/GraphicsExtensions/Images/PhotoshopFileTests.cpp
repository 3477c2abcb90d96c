/*
 * Checks the Photoshop reader on files assembled in memory, on two fixtures made by another
 * program and, at the end, through the texture reader hook. A file is read while ReadFile is being
 * constructed, and the tests then compare pixels, palette and opacity flags. Direct colour images
 * come from planes of bytes, stored raw or as packed rows; indexed ones go through a colour table
 * and numbered resources. Cut files must still come to an end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PhotoshopFileBytes.h"
#include "QL_MemoryStreams.h"
#include "SceneTestSupport.h"
#include "TestDisc.h"
#include "ZLX_PhotoshopFileFormat.h"
#include "ZL_TextureNative_GameCube.h"

namespace
{
using namespace psdBytes;

// Gives the colour expected for an entry of ColourTable(), and has to agree with it. Red is the
// entry itself, so no two entries look alike: entry 9 is 0xFF09F604, from 9, 255 - 9 = 246 and 9 /
// 2 = 4.
uint32_t TableEntry(int entry)
{
    return 0xFF000000u | static_cast<uint32_t>(entry) << 16 | static_cast<uint32_t>(255 - entry) << 8 |
           static_cast<uint32_t>(entry / 2);
}

// The reader works in its own constructor, so a FatalErrorLog has to exist before the ReadFile it
// watches. The stream points into `bytes` and the reader uses the stream, which fixes the order of
// the three members.
struct ReadFile
{
    explicit ReadFile(Bytes file)
        : bytes(std::move(file)), stream(bytes.data(), static_cast<int>(bytes.size())), reader(stream)
    {
    }
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < reader.GetHeight(); ++y)
        {
            for (int x = 0; x < reader.GetWidth(); ++x)
            {
                pixels.push_back(reader.GetPixel(x, y));
            }
        }
        return pixels;
    }
    Bytes bytes;
    qlBinaryMemoryInputStream stream;
    zlxPhotoshopFileFormat reader;
};

Bytes Fixture(const char* name)
{
    // Binary mode keeps line-end bytes unchanged. A file that cannot be opened gives empty bytes
    // and no error at this point.
    std::ifstream file(std::string(NUX_IMAGE_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(PhotoshopFile, PlanesFillRedGreenBlueAndAlpha)
{
    struct Case
    {
        const char* name;
        std::vector<Bytes> planes;
        std::vector<uint32_t> pixels;
        bool opaque;
    };
    // Planes lie one after another, not pixel by pixel: the first pixel of the RGB case takes 10,
    // 30 and 50, the first byte of each plane, giving 0A, 1E and 32. A missing colour plane counts
    // as 0 and a missing fourth plane as alpha 255.
    const Case cases[] = {
        {"grey comes out red", {{10, 20}}, {0xFF0A0000, 0xFF140000}, true},
        {"RGB", {{10, 20}, {30, 40}, {50, 60}}, {0xFF0A1E32, 0xFF14283C}, true},
        {"RGBA", {{10, 20}, {30, 40}, {50, 60}, {0x80, 0}}, {0x800A1E32, 0x0014283C}, false},
        {"a fifth plane is left alone",
         {{10, 20}, {30, 40}, {50, 60}, {0x80, 0}, {9, 9}},
         {0x800A1E32, 0x0014283C},
         false},
    };
    for (const Case& test : cases)
    {
        ReadFile file(File(static_cast<int>(test.planes.size()), 2, 1, 3, {}, {}, Raw(test.planes)));
        EXPECT_FALSE(file.reader.IsValid());
        EXPECT_EQ(file.Pixels(), test.pixels) << test.name;
        EXPECT_EQ(file.reader.IsOpaque(), test.opaque) << test.name;
        EXPECT_EQ(file.reader.GetPaletteEntryCount(), 0);
        EXPECT_EQ(file.reader.GetImageDataIndexed(), nullptr);
    }
}

TEST(PhotoshopFile, PackedRowsUnpack)
{
    // Two rows of 4 bytes in one plane: a literal run of 2 and a repeat of 2; a no-op -128 then a repeat of 4.
    Bytes data;
    Half(data, 1);
    // The 5 and the 3 are the packed lengths of the two rows, 01 07 08 FF 09 and 80 FD 05. A count
    // byte n from 0 up copies n + 1 bytes; a negative one other than -128 repeats the next byte 1
    // - n times, so 0xFF (-1) gives two and 0xFD (-3) gives four.
    Half(data, 5);
    Half(data, 3);
    data.insert(data.end(), {0x01, 7, 8, 0xFF, 9, 0x80, 0xFD, 5});
    ReadFile file(File(1, 4, 2, 3, {}, {}, data));
    EXPECT_EQ(file.Pixels(), (std::vector<uint32_t>{0xFF070000, 0xFF080000, 0xFF090000, 0xFF090000, 0xFF050000,
                                                    0xFF050000, 0xFF050000, 0xFF050000}));
}

TEST(PhotoshopFile, RunsAreCutToTheirRowAndTheData)
{
    struct Case
    {
        const char* name;
        Bytes packed;
        Bytes row;  // of 4 bytes
        int read;
    };
    // 0x81 is -127 and asks for 128 copies, of which the row takes 4. 0x05 asks for 6 bytes where
    // 2 are left, and 0xFE for copies of a byte that is not there; the rest of the row is then
    // zero.
    const Case cases[] = {
        {"literal", {0x03, 1, 2, 3, 4}, {1, 2, 3, 4}, 5},
        {"repeat", {0xFD, 6}, {6, 6, 6, 6}, 2},
        {"repeat past the row", {0x81, 6}, {6, 6, 6, 6}, 2},
        {"literal past the row", {0x07, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4}, 9},
        {"literal past the data", {0x05, 1, 2}, {1, 2, 0, 0}, 3},
        {"repeat without its byte", {0x01, 1, 2, 0xFE}, {1, 2, 0, 0}, 4},
        {"no-op", {0x80, 0xFD, 3}, {3, 3, 3, 3}, 3},
    };
    for (const Case& test : cases)
    {
        // The 0xEE fill also shows that the zeros after a cut run are written by the decoder and
        // were not there before.
        Bytes row(6, 0xEE);  // two guard bytes beyond the row
        const int read = DecompressRLEData(row.data(), test.packed.data(), 4, static_cast<int>(test.packed.size()));
        EXPECT_EQ(Bytes(row.begin(), row.begin() + 4), test.row) << test.name;
        EXPECT_EQ(row[4], 0xEE) << test.name;
        EXPECT_LE(read, static_cast<int>(test.packed.size())) << test.name;
    }
}

TEST(PhotoshopFile, IndexedImagesCountThePaletteToTheHighestIndexUsed)
{
    Bytes count;
    Half(count, 200);
    ReadFile file(File(1, 4, 1, 2, ColourTable(), Resource(1046, count), Raw({{0, 9, 3, 9}})));
    // The resource announces 200 entries, but the highest index in the pixels is 9, so the count
    // is 9 + 1 = 10.
    EXPECT_EQ(file.reader.GetPaletteEntryCount(), 10);
    EXPECT_EQ(file.Pixels(), (std::vector<uint32_t>{TableEntry(0), TableEntry(9), TableEntry(3), TableEntry(9)}));
    EXPECT_EQ(file.reader.GetPixelIndexed(1, 0), 9);
    EXPECT_TRUE(file.reader.IsOpaque());
    const unsigned char* indices = file.reader.GetImageDataIndexed();
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(Bytes(indices, indices + 4), (Bytes{0, 9, 3, 9}));
    delete[] indices;
    EXPECT_EQ(file.reader.GetPaletteEntryArray()[9], TableEntry(9));
}

TEST(PhotoshopFile, TransparencyIndexTakesTheMeanOfTheOtherEntries)
{
    Bytes count;
    Half(count, 4);
    Bytes noIndex;
    Half(noIndex, 0xFFFF);
    Bytes index;
    Half(index, 3);
    const Bytes resources = Resource(1046, count);

    ReadFile none(File(1, 2, 1, 2, ColourTable(), resources, Raw({{3, 1}})));
    ReadFile unchanged(File(1, 2, 1, 2, ColourTable(), resources, Raw({{3, 1}})));
    // This file carries two resources, the count and then the transparent index 3, so the reader
    // has to walk past the first to find the second.
    ReadFile transparent(File(
        1, 2, 1, 2, ColourTable(),
        [&] {
            Bytes all = resources;
            const Bytes more = Resource(1047, index);
            all.insert(all.end(), more.begin(), more.end());
            return all;
        }(),
        Raw({{3, 1}})));
    EXPECT_EQ(none.Pixels(), unchanged.Pixels());
    EXPECT_TRUE(unchanged.reader.IsOpaque());
    EXPECT_FALSE(unchanged.reader.IsAlphaThreshold());

    // Entries 0, 1 and 2 are (0, 255, 0), (1, 254, 0) and (2, 253, 1): the mean is (1, 254, 0), alpha 0.
    EXPECT_EQ(transparent.Pixels(), (std::vector<uint32_t>{0x0001FE00, TableEntry(1)}));
    EXPECT_FALSE(transparent.reader.IsOpaque());
    EXPECT_TRUE(transparent.reader.IsAlphaThreshold());

    // An index of 0xFFFF stands for no transparent entry: entry 3 keeps its own colour.
    ReadFile explicitNone(File(1, 2, 1, 2, ColourTable(), Resource(1047, noIndex), Raw({{3, 1}})));
    EXPECT_EQ(explicitNone.Pixels(), (std::vector<uint32_t>{TableEntry(3), TableEntry(1)}));
    EXPECT_TRUE(explicitNone.reader.IsOpaque());
}

TEST(PhotoshopFile, FilesMadeByAnotherToolDecode)
{
    // Made by ImageMagick 6.9 ("convert source.ppm -compress RLE ImageMagickRGB.psd" and
    // "convert source.ppm -type Palette ImageMagickPalette.psd") from this 3 x 2 picture:
    //     P3 3 2 255   255 0 0   0 255 0   0 0 255   16 32 48   200 100 50   255 255 255
    const std::vector<uint32_t> picture = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFFC86432, 0xFFFFFFFF};
    for (const char* name : {"ImageMagickRGB.psd", "ImageMagickPalette.psd"})
    {
        FatalErrorLog log;
        ReadFile file(Fixture(name));
        ASSERT_EQ(file.reader.GetWidth(), 3) << name;
        ASSERT_EQ(file.reader.GetHeight(), 2) << name;
        EXPECT_EQ(file.Pixels(), picture) << name;
        EXPECT_TRUE(file.reader.IsOpaque()) << name;
        EXPECT_TRUE(FatalErrorLog::Messages().empty()) << name;
    }
    ReadFile palette(Fixture("ImageMagickPalette.psd"));
    // The picture has six different colours, so the palette needs at least six entries; the exact
    // number is up to the program that wrote the file.
    EXPECT_GE(palette.reader.GetPaletteEntryCount(), 6);
    EXPECT_NE(palette.reader.GetImageDataIndexed(), nullptr);
    delete[] palette.reader.GetImageDataIndexed();
}

TEST(PhotoshopFile, TruncatedFilesEndAndReport)
{
    Bytes count;
    Half(count, 4);
    const Bytes imageData = Raw({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    const Bytes good = File(3, 2, 2, 2, ColourTable(), Resource(1046, count), imageData);
    // Nothing is compared in this loop: it is enough that reading and asking for the pixels come
    // to an end at lengths spread over the file.
    for (size_t length = 0; length < good.size(); length += 7)
    {
        ReadFile file(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        file.Pixels();
    }
    // Cut in the header, right after it (too short now for any image) and right before the image data.
    constexpr size_t headerBytes = 26;
    for (const size_t length : {headerBytes - 1, headerBytes, good.size() - imageData.size()})
    {
        FatalErrorLog log;
        ReadFile cut(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_TRUE(FatalErrorLog::Holds("unexpected end of file -- IllegalFormat")) << length;
    }
    // The resource section claims far more than the file holds: reading stops at the end.
    Bytes header = File(1, 2, 2, 3, {}, {}, {});
    header.resize(header.size() - 8);  // the resource and layer lengths
    // The claimed length is 15 below the largest signed 32-bit value, so adding it to a position
    // above 15 would overflow a signed 32-bit sum.
    Word(header, 0x7FFFFFF0);
    const Bytes more = Resource(1000, {1, 2, 3});
    header.insert(header.end(), more.begin(), more.end());
    FatalErrorLog log;
    ReadFile truncated(header);
    EXPECT_TRUE(FatalErrorLog::Holds("unexpected end of file -- IllegalFormat"));
    // The 2 x 2 size was read from the header before the data ran out, so four pixels are still
    // answered for.
    EXPECT_EQ(truncated.Pixels(), std::vector<uint32_t>(4, 0xFF000000)) << "opaque black where nothing was read";
}

using PhotoshopFileOnDisc = DiscTest;

TEST_F(PhotoshopFileOnDisc, ConsoleTextureReaderTakesTheImage)
{
    m_disc.Write("photo.psd", [] {
        const Bytes file = Fixture("ImageMagickRGB.psd");
        return std::vector<uint8_t>(file.begin(), file.end());
    }());
    ASSERT_NE(zlTextureReaderBackEnd::g_readPhotoshopImage, nullptr);
    zlTextureReaderImage image;
    ASSERT_TRUE(zlTextureReaderBackEnd::g_readPhotoshopImage("photo.psd", image));
    const auto* pixels = static_cast<const uint32_t*>(image.image->GetAlignedMemory());
    // Pixel 4 is row 1, column 1 of a picture three wide, 1 * 3 + 1, with the colour 200, 100, 50.
    EXPECT_EQ(pixels[4], 0xFFC86432u);
    EXPECT_TRUE(image.opaque);
    EXPECT_FALSE(image.indexed);
}
