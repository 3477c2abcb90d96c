/*
 * Converts texels between the tiled, big-endian GX texture layouts and plain rows of 32-bit values
 * with red in the top byte and alpha in the lowest. Decode, Encode and EncodeIndices share one
 * tile walk, ForEachTexel, which hands them a position, the tile's bytes and the texel's number
 * within the tile; compressed output is the exception and is built block by block. Tile holds the
 * layout facts that the walk and the size calculations rest on. Nothing here keeps state between
 * calls, and the caller supplies buffers large enough for the whole level.
 */
#include "GXTexelCodec.h"

#include <algorithm>

#include "GX.h"

namespace gxTexelCodec
{
namespace
{

constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return (r << 24) | (g << 16) | (b << 8) | a;
}

constexpr uint32_t Red(uint32_t texel)
{
    return texel >> 24;
}
constexpr uint32_t Green(uint32_t texel)
{
    return (texel >> 16) & 0xFF;
}
constexpr uint32_t Blue(uint32_t texel)
{
    return (texel >> 8) & 0xFF;
}
constexpr uint32_t Alpha(uint32_t texel)
{
    return texel & 0xFF;
}

// Widens three bits to eight by repeating them, so 0 stays 0 and 7 becomes 255. For 5 the parts
// are 160, 20 and 2, giving 182.
constexpr uint32_t Expand3(uint32_t v)
{
    return (v << 5) | (v << 2) | (v >> 1);
}
constexpr uint32_t Expand4(uint32_t v)
{
    // 17 is 0x11, so the digit is written twice: 0xA becomes 0xAA.
    return v * 17;
}
constexpr uint32_t Expand5(uint32_t v)
{
    // The top bits refill the gap at the bottom: 16 gives 128 | 4 = 132, and 31 reaches 255 where
    // a bare shift would stop at 248.
    return (v << 3) | (v >> 2);
}
constexpr uint32_t Expand6(uint32_t v)
{
    return (v << 2) | (v >> 4);
}

uint32_t Intensity(uint32_t i)
{
    return Pack(i, i, i, i);
}

uint32_t DecodeRGB565(uint32_t v)
{
    // Red needs no mask because callers pass at most 16 bits.
    return Pack(Expand5(v >> 11), Expand6((v >> 5) & 0x3F), Expand5(v & 0x1F), 255);
}

uint32_t DecodeRGB5A3(uint32_t v)
{
    // The top bit picks the layout: set means opaque with five bits a channel, clear means three
    // bits of alpha and four bits a channel.
    if (v & 0x8000)
    {
        return Pack(Expand5((v >> 10) & 0x1F), Expand5((v >> 5) & 0x1F), Expand5(v & 0x1F), 255);
    }
    return Pack(Expand4((v >> 8) & 0xF), Expand4((v >> 4) & 0xF), Expand4(v & 0xF), Expand3((v >> 12) & 0x7));
}

uint16_t EncodeRGB565(uint32_t t)
{
    return uint16_t(((Red(t) >> 3) << 11) | ((Green(t) >> 2) << 5) | (Blue(t) >> 3));
}

uint16_t EncodeRGB5A3(uint32_t t)
{
    // From 0xE0 up, three bits of alpha would be 7 and decode to 255 anyway, so the opaque form
    // costs nothing and keeps a fifth bit of colour. 0xDF still takes the other form and comes
    // back as 219.
    if (Alpha(t) >= 0xE0)
    {
        return uint16_t(0x8000 | ((Red(t) >> 3) << 10) | ((Green(t) >> 3) << 5) | (Blue(t) >> 3));
    }
    return uint16_t(((Alpha(t) >> 5) << 12) | ((Red(t) >> 4) << 8) | ((Green(t) >> 4) << 4) | (Blue(t) >> 4));
}

uint32_t Read16(const uint8_t* p)
{
    return (uint32_t(p[0]) << 8) | p[1];
}

void Write16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

/// Calls `texel(x, y, tileBytes, index)` for every texel position of every tile, in stored order:
/// `index` counts texels within the tile.
template <typename Byte, typename Visit>
void ForEachTexel(int width, int height, uint32_t format, Byte* data, Visit texel)
{
    // The format must be one that Tile knows, since the tile's width and height are divisors
    // below.
    const TileShape tile = Tile(format);
    // Rounds up, so a partly used tile is still walked: 10 texels in tiles of 8 make 2 columns.
    // Visitors therefore receive positions beyond the image and must skip or clamp them.
    const int columns = (width + tile.width - 1) / tile.width;
    const int rows = (height + tile.height - 1) / tile.height;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            Byte* bytes = data + size_t(row * columns + column) * size_t(tile.bytes);
            for (int index = 0; index < tile.width * tile.height; ++index)
            {
                const int x = column * tile.width + index % tile.width;
                const int y = row * tile.height + index / tile.width;
                texel(x, y, bytes, index);
            }
        }
    }
}

/// Texel `index` (0 to 63) of a compressed tile: its block (of four) and its place in the block.
struct CompressedPlace
{
    int block;
    int within;
};

// The four blocks lie left to right, then top to bottom. Index 29 is x 5, y 3, which gives block 1
// and place 3 * 4 + 1 = 13.
CompressedPlace PlaceInCompressedTile(int index)
{
    const int x = index % 8;
    const int y = index / 8;
    return {(y / 4) * 2 + x / 4, (y % 4) * 4 + x % 4};
}

// Builds the four colours that a block's selectors choose from. The order of the two stored ends,
// compared as raw 16-bit values, also selects the form: c0 > c1 gives two colours at thirds,
// otherwise there is one midpoint and a transparent fourth entry.
void CompressedPalette(const uint8_t* block, uint32_t palette[4])
{
    const uint32_t c0 = Read16(block);
    const uint32_t c1 = Read16(block + 2);
    palette[0] = DecodeRGB565(c0);
    palette[1] = DecodeRGB565(c1);
    const auto mix = [&](int weight0, int weight1, int divisor) {
        const auto channel = [&](uint32_t (*part)(uint32_t)) {
            // Works on the widened channels and drops the remainder: ends of 255 and 0 give 170
            // and 85 at the thirds.
            return (part(palette[0]) * uint32_t(weight0) + part(palette[1]) * uint32_t(weight1)) / uint32_t(divisor);
        };
        return Pack(channel(Red), channel(Green), channel(Blue), 255);
    };
    if (c0 > c1)
    {
        palette[2] = mix(2, 1, 3);
        palette[3] = mix(1, 2, 3);
    }
    else
    {
        palette[2] = mix(1, 1, 2);
        palette[3] = 0;
    }
}

// Squared distance over red, green and blue; alpha takes no part. The smaller value is taken from
// the larger because unsigned subtraction would wrap.
uint32_t Distance(uint32_t a, uint32_t b)
{
    const auto d = [](uint32_t x, uint32_t y) { return x > y ? x - y : y - x; };
    return d(Red(a), Red(b)) * d(Red(a), Red(b)) + d(Green(a), Green(b)) * d(Green(a), Green(b)) +
           d(Blue(a), Blue(b)) * d(Blue(a), Blue(b));
}

/// One 4 x 4 block: the darkest and brightest texels as ends, each texel the nearest of the four;
/// a block with transparent texels uses the three-colour form.
void EncodeCompressedBlock(const uint32_t texels[16], uint8_t* block)
{
    uint32_t darkest = 0xFFFFFFFF;
    uint32_t brightest = 0;
    uint16_t low = 0xFFFF;
    uint16_t high = 0;
    bool transparent = false;
    for (int i = 0; i < 16; ++i)
    {
        // One texel with alpha below 0x80 switches the whole block to the transparent form. Such
        // texels are left out of the search for the ends, so their hidden colour cannot pull the
        // palette.
        transparent |= Alpha(texels[i]) < 0x80;
        if (Alpha(texels[i]) < 0x80)
        {
            continue;
        }
        const uint32_t luma = Luma(uint8_t(Red(texels[i])), uint8_t(Green(texels[i])), uint8_t(Blue(texels[i])));
        // Equal luma is settled by the encoded value, which makes the ends independent of the
        // order of the texels.
        if (luma < darkest || (luma == darkest && EncodeRGB565(texels[i]) < low))
        {
            darkest = luma;
            low = EncodeRGB565(texels[i]);
        }
        // Testing for high == 0 lets black set the end too, as its luma of 0 does not exceed the
        // starting value.
        if (luma > brightest || high == 0 || (luma == brightest && EncodeRGB565(texels[i]) > high))
        {
            brightest = luma;
            high = EncodeRGB565(texels[i]);
        }
    }
    // Reached when no texel was opaque, or when the darkest one encodes to 0xFFFF. An all-white
    // block then has ends 0xFFFF and 0, which keeps white exact and the ends distinct.
    if (low == 0xFFFF)
    {
        low = 0;
    }
    // Ordered by encoded value rather than by luma, because that is what CompressedPalette
    // compares.
    uint16_t c0 = std::max(low, high);
    uint16_t c1 = std::min(low, high);
    if (transparent)
    {
        std::swap(c0, c1);  // c0 <= c1 selects the form with a transparent fourth colour
    }
    else if (c0 == c1)
    {
        // Equal ends would select the transparent form, so they are moved apart by one: 0x1234 is
        // paired with 0x1233. For 0 nothing lies below, so c0 becomes 1 instead. Either way one
        // end keeps the original colour.
        c1 = c0 > 0 ? uint16_t(c0 - 1) : c0;
        if (c0 == c1)
        {
            ++c0;
        }
    }
    Write16(block, c0);
    Write16(block + 2, c1);
    uint32_t palette[4];
    // Read back from the bytes just written, so the selectors are matched against the colours
    // Decode will produce.
    CompressedPalette(block, palette);
    for (int row = 0; row < 4; ++row)
    {
        uint8_t selectors = 0;
        for (int column = 0; column < 4; ++column)
        {
            const uint32_t texel = texels[row * 4 + column];
            int best = 0;
            if (transparent && Alpha(texel) < 0x80)
            {
                best = 3;
            }
            else
            {
                // In the transparent form entry 3 is left out, or a dark opaque texel could match
                // its zero colour and vanish.
                const int choices = transparent ? 3 : 4;
                for (int i = 1; i < choices; ++i)
                {
                    if (Distance(texel, palette[i]) < Distance(texel, palette[best]))
                    {
                        best = i;
                    }
                }
            }
            // The leftmost texel takes the top two bits: selector 2 in column 1 is shifted by 4
            // and adds 0x20.
            selectors = uint8_t(selectors | (best << (6 - 2 * column)));
        }
        block[4 + row] = selectors;
    }
}

}  // namespace

// Gives a tile's width and height in texels and its size in bytes. At four bits a texel 8 x 8
// fills 32 bytes; at 32 bits a texel 4 x 4 needs 64.
TileShape Tile(uint32_t format)
{
    switch (format)
    {
    case GX_TF_I4:
    case GX_TF_C4:
    case GX_TF_CMPR:
        return {8, 8, 32};
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_C8:
        return {8, 4, 32};
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_C14X2:
        return {4, 4, 32};
    case GX_TF_RGBA8:
        return {4, 4, 64};
    default:
        // An empty shape marks an unknown format, which callers detect by testing bytes for 0.
        return {};
    }
}

bool IsIndexed(uint32_t format)
{
    return format == GX_TF_C4 || format == GX_TF_C8 || format == GX_TF_C14X2;
}

// Counts whole tiles, padding included: 10 x 10 in GX_TF_RGB565 is 3 * 3 tiles of 32 bytes, or
// 288. Unknown formats and empty sizes give 0.
uint32_t LevelSize(int width, int height, uint32_t format)
{
    const TileShape tile = Tile(format);
    if (tile.bytes == 0 || width <= 0 || height <= 0)
    {
        return 0;
    }
    const uint32_t columns = uint32_t((width + tile.width - 1) / tile.width);
    const uint32_t rows = uint32_t((height + tile.height - 1) / tile.height);
    return columns * rows * uint32_t(tile.bytes);
}

int LevelDimension(int size, int level)
{
    // A side stops at 1 while the other goes on shrinking: 20 is 5 at level 2 and 1 at level 5.
    return std::max(1, size >> level);
}

int LevelCount(int width, int height, int maximum)
{
    int count = 1;
    // Adds levels until both sides are 1 or the maximum is reached. 8 x 2 gives 8 x 2, 4 x 1, 2 x
    // 1 and 1 x 1, so 4. The result is at least 1, even for a maximum of 0.
    while (count < maximum && (LevelDimension(width, count - 1) > 1 || LevelDimension(height, count - 1) > 1))
    {
        ++count;
    }
    return count;
}

uint8_t Luma(uint8_t red, uint8_t green, uint8_t blue)
{
    // The weights add up to 256 and 128 rounds to nearest, so white gives 65408 >> 8 = 255 and
    // cannot overflow the byte.
    return uint8_t((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

uint32_t DecodePaletteEntry(uint16_t entry, uint32_t paletteFormat)
{
    switch (paletteFormat)
    {
    case GX_TL_IA8:
        // Alpha is the high byte and intensity the low one: 0x80FF is white at alpha 0x80.
        return Pack(entry & 0xFFu, entry & 0xFFu, entry & 0xFFu, uint32_t(entry) >> 8);
    case GX_TL_RGB565:
        return DecodeRGB565(entry);
    default:
        return DecodeRGB5A3(entry);
    }
}

uint16_t EncodePaletteEntry(uint32_t texel, uint32_t paletteFormat)
{
    switch (paletteFormat)
    {
    case GX_TL_IA8:
        return uint16_t((Alpha(texel) << 8) | Luma(uint8_t(Red(texel)), uint8_t(Green(texel)), uint8_t(Blue(texel))));
    case GX_TL_RGB565:
        return EncodeRGB565(texel);
    default:
        return EncodeRGB5A3(texel);
    }
}

void Decode(const uint8_t* data, int width, int height, uint32_t format, const uint32_t* palette, uint32_t paletteCount,
            uint32_t* texels)
{
    // An index beyond the loaded palette reads as transparent black instead of running past the
    // table.
    const auto lookUp = [&](uint32_t index) { return index < paletteCount ? palette[index] : 0u; };
    ForEachTexel(width, height, format, data, [&](int x, int y, const uint8_t* tile, int index) {
        // The output has no room for padding, so positions beyond the image are dropped before the
        // reference is formed.
        if (x >= width || y >= height)
        {
            return;
        }
        uint32_t& out = texels[size_t(y) * size_t(width) + size_t(x)];
        switch (format)
        {
        case GX_TF_I4:
            // Two texels share a byte, the even one in the high half.
            out = Intensity(Expand4((tile[index / 2] >> (index % 2 ? 0 : 4)) & 0xF));
            break;
        case GX_TF_I8:
            out = Intensity(tile[index]);
            break;
        case GX_TF_IA4:
            // Intensity fills all four channels, so its alpha is cleared before the real one is
            // merged in.
            out = Intensity(Expand4(tile[index] & 0xF)) & 0xFFFFFF00u;
            out |= Expand4(tile[index] >> 4);
            break;
        case GX_TF_IA8:
            out = Intensity(tile[2 * index + 1]) & 0xFFFFFF00u;
            out |= tile[2 * index];
            break;
        case GX_TF_RGB565:
            out = DecodeRGB565(Read16(tile + 2 * index));
            break;
        case GX_TF_RGB5A3:
            out = DecodeRGB5A3(Read16(tile + 2 * index));
            break;
        case GX_TF_RGBA8:
            // A tile is two halves of 32 bytes, alpha and red pairs first, then green and blue.
            // Texel 5 uses bytes 10, 11, 42 and 43.
            out = Pack(tile[2 * index + 1], tile[32 + 2 * index], tile[32 + 2 * index + 1], tile[2 * index]);
            break;
        case GX_TF_C4:
            out = lookUp((tile[index / 2] >> (index % 2 ? 0 : 4)) & 0xF);
            break;
        case GX_TF_C8:
            out = lookUp(tile[index]);
            break;
        case GX_TF_C14X2:
            // Only the low 14 bits are the index; the upper two are ignored.
            out = lookUp(Read16(tile + 2 * index) & 0x3FFF);
            break;
        case GX_TF_CMPR:
        {
            const CompressedPlace place = PlaceInCompressedTile(index);
            const uint8_t* block = tile + 8 * place.block;
            uint32_t colors[4];
            CompressedPalette(block, colors);
            // Selectors follow the two ends, one byte a row. Place 13 reads byte 7 with a shift of
            // 4.
            const int selector = (block[4 + place.within / 4] >> (6 - 2 * (place.within % 4))) & 3;
            out = colors[selector];
            break;
        }
        default:
            out = 0;
            break;
        }
    });
}

void Encode(const uint32_t* texels, int width, int height, uint32_t format, uint8_t* data)
{
    const auto at = [&](int x, int y) {
        // Texels beyond the image repeat its last row and column, so padding compresses well.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return texels[size_t(y) * size_t(width) + size_t(x)];
    };
    const auto luma = [](uint32_t t) { return Luma(uint8_t(Red(t)), uint8_t(Green(t)), uint8_t(Blue(t))); };
    // Compressed tiles bypass ForEachTexel because the ends of a block depend on all sixteen of
    // its texels.
    if (format == GX_TF_CMPR)
    {
        const TileShape tile = Tile(format);
        const int columns = (width + 7) / 8;
        const int rows = (height + 7) / 8;
        for (int row = 0; row < rows; ++row)
        {
            for (int column = 0; column < columns; ++column)
            {
                uint8_t* bytes = data + size_t(row * columns + column) * size_t(tile.bytes);
                for (int block = 0; block < 4; ++block)
                {
                    uint32_t blockTexels[16];
                    for (int i = 0; i < 16; ++i)
                    {
                        blockTexels[i] = at(column * 8 + (block % 2) * 4 + i % 4, row * 8 + (block / 2) * 4 + i / 4);
                    }
                    EncodeCompressedBlock(blockTexels, bytes + 8 * block);
                }
            }
        }
        return;
    }
    ForEachTexel(width, height, format, data, [&](int x, int y, uint8_t* tile, int index) {
        const uint32_t t = at(x, y);
        switch (format)
        {
        case GX_TF_I4:
        {
            const int shift = index % 2 ? 0 : 4;
            // Replaces one half of the byte and keeps the other, which belongs to the neighbouring
            // texel. The walk visits both halves, so nothing of the buffer's earlier contents
            // remains.
            tile[index / 2] = uint8_t((tile[index / 2] & ~(0xF << shift)) | ((luma(t) >> 4) << shift));
            break;
        }
        case GX_TF_I8:
            tile[index] = luma(t);
            break;
        case GX_TF_IA4:
            tile[index] = uint8_t(((Alpha(t) >> 4) << 4) | (luma(t) >> 4));
            break;
        case GX_TF_IA8:
            tile[2 * index] = uint8_t(Alpha(t));
            tile[2 * index + 1] = luma(t);
            break;
        case GX_TF_RGB565:
            Write16(tile + 2 * index, EncodeRGB565(t));
            break;
        case GX_TF_RGB5A3:
            Write16(tile + 2 * index, EncodeRGB5A3(t));
            break;
        case GX_TF_RGBA8:
            tile[2 * index] = uint8_t(Alpha(t));
            tile[2 * index + 1] = uint8_t(Red(t));
            tile[32 + 2 * index] = uint8_t(Green(t));
            tile[32 + 2 * index + 1] = uint8_t(Blue(t));
            break;
        // Indexed formats write nothing here; EncodeIndices stores those.
        default:
            break;
        }
    });
}

// Stores palette indices without looking at colours. Padding repeats the last row and column, as
// in Encode, and an index too large for the format loses its upper bits: 0x12 in GX_TF_C4 is
// stored as 2.
void EncodeIndices(const uint16_t* indices, int width, int height, uint32_t format, uint8_t* data)
{
    ForEachTexel(width, height, format, data, [&](int x, int y, uint8_t* tile, int index) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        const uint32_t value = indices[size_t(y) * size_t(width) + size_t(x)];
        switch (format)
        {
        case GX_TF_C4:
        {
            const int shift = index % 2 ? 0 : 4;
            tile[index / 2] = uint8_t((tile[index / 2] & ~(0xF << shift)) | ((value & 0xF) << shift));
            break;
        }
        case GX_TF_C8:
            tile[index] = uint8_t(value);
            break;
        case GX_TF_C14X2:
            Write16(tile + 2 * index, value & 0x3FFF);
            break;
        default:
            break;
        }
    });
}

}  // namespace gxTexelCodec
