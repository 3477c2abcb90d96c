#pragma once

// The console's texel formats, both ways: what sampling, texture copies, the boot-ROM font and the
// texture file writer share. Texels travel as RGBA8 words, 0xRRGGBBAA. Stored images are big-endian
// 32-byte tiles, row by row; a tile of RGBA8 takes two (alpha-red, then green-blue); the compressed
// format packs four 4 x 4 blocks a tile, each two RGB565 colours and 2-bit selectors.

#include <cstddef>
#include <cstdint>

namespace gxTexelCodec
{

struct TileShape
{
    int width = 0;  // texels
    int height = 0;
    int bytes = 0;
};

/// The tile of a texture format, or all zero for a format that does not exist.
TileShape Tile(uint32_t format);

bool IsIndexed(uint32_t format);

/// Bytes of one level: whole tiles, so any size is allowed.
uint32_t LevelSize(int width, int height, uint32_t format);

/// Width and height of mip level `level` (each halves, down to 1).
int LevelDimension(int size, int level);

/// Levels that exist for a size: until both sides are 1, at most `maximum`.
int LevelCount(int width, int height, int maximum);

/// Decodes a level into width x height words. Indexed formats look up `palette` (`paletteCount`
/// decoded entries); an index beyond it reads as transparent black.
void Decode(const uint8_t* data, int width, int height, uint32_t format, const uint32_t* palette, uint32_t paletteCount,
            uint32_t* texels);

/// Encodes width x height words into a level of a direct format. Intensity takes the luma.
void Encode(const uint32_t* texels, int width, int height, uint32_t format, uint8_t* data);

/// Encodes palette indices into a level of an indexed format.
void EncodeIndices(const uint16_t* indices, int width, int height, uint32_t format, uint8_t* data);

/// Palette entries (GXTlutFmt: 0 alpha and intensity, 1 RGB565, 2 as RGB5A3), 16 bits each.
uint32_t DecodePaletteEntry(uint16_t entry, uint32_t paletteFormat);
uint16_t EncodePaletteEntry(uint32_t texel, uint32_t paletteFormat);

/// Luma of a colour, as intensity formats and the display copy take it.
uint8_t Luma(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace gxTexelCodec
