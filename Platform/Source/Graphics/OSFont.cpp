// The boot-ROM font, rendered at load from DejaVu Sans into the layout the console's font has: a
// header, a table of widths and one 24 x 24 cell a character in the 4-bit intensity format.

#include "OSFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "GX.h"
#include "GXTexelCodec.h"
#include "PlatformControl.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#ifndef NUX_FONT_FILE
#error "NUX_FONT_FILE names the TrueType file of the boot-ROM font"
#endif

namespace
{

constexpr uint16_t c_firstChar = 32;
constexpr uint16_t c_lastChar = 253;
constexpr uint16_t c_charCount = c_lastChar - c_firstChar + 1;
constexpr uint16_t c_invalidChar = '?';
constexpr int c_cellSize = 24;
// Two 4-bit texels share a byte, so a 24 x 24 cell takes 288 bytes.
constexpr uint32_t c_cellBytes = c_cellSize * c_cellSize / 2;
constexpr uint32_t c_widthOffset = sizeof(OSFontHeader);
// The width table holds one byte for each of the 222 characters; its end is rounded up to a
// multiple of 32 bytes, where the cells start.
constexpr uint32_t c_sheetOffset = (c_widthOffset + c_charCount + 31) / 32 * 32;
static_assert(c_sheetOffset + c_charCount * c_cellBytes <= OS_FONT_SIZE_ANSI, "the font fits its block");

/// Glyphs are drawn a little narrower than the font's own proportions, so that a line of 50
/// characters of text fits the 640 pixels of the screen.
constexpr float c_horizontalScale = 0.86f;

/// Windows-1252 codes 0x80 to 0x9F in Unicode; 0 where the code page has no character.
constexpr uint16_t c_windows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int Unicode(int code)
{
    // Codes outside 0x80 to 0x9F equal their Unicode values; 0x80 becomes 0x20AC, while 0x81
    // becomes 0 and has no character to draw.
    return code >= 0x80 && code < 0xA0 ? c_windows1252[code - 0x80] : code;
}

constinit OSFontHeader* g_loaded = nullptr;

bool ReadFile(const char* path, std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
    {
        return false;
    }
    unsigned char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
    std::fclose(file);
    return !bytes.empty();
}

/// Renders one character into its cell: its pen starts at the cell's left edge, its baseline lies
/// `ascent` rows down. Returns its advance in pixels.
int RenderCharacter(const stbtt_fontinfo& font, float scale, int ascent, int code, uint8_t* cell)
{
    const int glyph = stbtt_FindGlyphIndex(&font, Unicode(code));
    // Glyph index 0 means that the font lacks the character, so '?' is drawn in its place and its
    // advance is returned. Space is exempt, since a blank cell is right for it.
    if (glyph == 0 && code != c_firstChar)
    {
        return RenderCharacter(font, scale, ascent, c_invalidChar, cell);
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    const float scaleX = scale * c_horizontalScale;
    // The box is in pixels relative to the pen on the baseline, with y growing downwards, so y0 is
    // negative for the parts above the baseline. With an ascent of 19 and a y0 of -14, the glyph's
    // top row lands in cell row 5.
    stbtt_GetGlyphBitmapBox(&font, glyph, scaleX, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    uint32_t texels[c_cellSize * c_cellSize] = {};
    if (width > 0 && height > 0)
    {
        std::vector<unsigned char> coverage(size_t(width) * size_t(height));
        stbtt_MakeGlyphBitmap(&font, coverage.data(), width, height, width, scaleX, scale, glyph);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const int cellX = x0 + x;
                const int cellY = ascent + y0 + y;
                // Parts of the glyph beyond the cell are cut off; without this test a negative
                // bearing or a tall accent would write outside texels.
                if (cellX >= 0 && cellX < c_cellSize && cellY >= 0 && cellY < c_cellSize)
                {
                    const uint32_t i = coverage[size_t(y) * size_t(width) + size_t(x)];
                    // Coverage goes into all three colour bytes, so the texel is a grey whose
                    // intensity is the coverage; the lowest byte is an opaque alpha.
                    texels[cellY * c_cellSize + cellX] = i << 24 | i << 16 | i << 8 | 0xFF;
                }
            }
        }
    }
    gxTexelCodec::Encode(texels, c_cellSize, c_cellSize, GX_TF_I4, cell);
    // The advance comes in unscaled font units, so it needs the same horizontal scale as the
    // bitmap. The lower bound of 1 keeps a glyph without advance from getting no width.
    return std::clamp(int(std::lround(float(advance) * scaleX)), 1, c_cellSize);
}

/// The texel at (x, y) of a 4-bit intensity image `stride` x 4 texels wide.
uint8_t* TexelByte(uint8_t* image, int stride, int x, int y, int* shift)
{
    // A 4-bit tile is 8 x 8 texels in 32 bytes, and tiles are stored row by row. With a stride of
    // 4 the image is 16 texels, or 2 tiles, wide: texel (9, 10) is in tile 3 at index 17, so it is
    // in byte 3 * 32 + 8 = 104 with shift 0. Even indices take the high half of a byte.
    const int tilesAcross = stride * 4 / 8;
    const int tile = (y / 8) * tilesAcross + x / 8;
    const int index = (y % 8) * 8 + x % 8;
    *shift = index % 2 ? 0 : 4;
    return image + tile * 32 + index / 2;
}

}  // namespace

uint16_t OSGetFontEncode()
{
    return OS_FONT_ENCODE_ANSI;
}

bool OSLoadFont(OSFontHeader* font, void* work)
{
    (void)work;
    if (font == nullptr)
    {
        return false;
    }
    platform::HostCodeScope host;
    std::vector<unsigned char> file;
    stbtt_fontinfo info;
    // stb_truetype keeps a pointer to the file's bytes instead of copying them, so file must
    // outlive info. A failure here returns before the caller's block or the font loaded earlier is
    // touched.
    if (!ReadFile(NUX_FONT_FILE, file) ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
    {
        return false;
    }
    // This scale makes the font's full height, from ascent to descent, 24 pixels.
    const float scale = stbtt_ScaleForPixelHeight(&info, float(c_cellSize));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const int ascentPixels = int(std::lround(float(ascent) * scale));

    auto* bytes = reinterpret_cast<uint8_t*>(font);
    // The caller's block must have room for OS_FONT_SIZE_ANSI bytes, however little of it the font
    // fills.
    std::memset(bytes, 0, OS_FONT_SIZE_ANSI);
    // The header is built apart and copied in after the loop, because its width field is the
    // widest character, known only once all are rendered.
    OSFontHeader header;
    header.fontType = OS_FONT_ENCODE_ANSI;
    header.firstChar = c_firstChar;
    header.lastChar = c_lastChar;
    header.invalidChar = c_invalidChar;
    header.ascent = uint16_t(ascentPixels);
    // Taking the remainder rather than rounding the font's own descent keeps ascent and descent
    // adding up to exactly 24 rows.
    header.descent = uint16_t(c_cellSize - ascentPixels);
    header.leading = uint16_t(c_cellSize);
    header.cellWidth = uint16_t(c_cellSize);
    header.cellHeight = uint16_t(c_cellSize);
    header.sheetSize = c_cellBytes;
    header.sheetOffset = c_sheetOffset;
    header.widthOffset = c_widthOffset;
    int widest = 0;
    for (int code = c_firstChar; code <= c_lastChar; ++code)
    {
        // Cells follow one another in code order: 'A' is 65 - 32 = 33 cells in, 9504 bytes past
        // the sheet's start.
        uint8_t* cell = bytes + c_sheetOffset + size_t(code - c_firstChar) * c_cellBytes;
        // The width includes the pixel that text layout takes back between characters.
        const int width = std::min(RenderCharacter(info, scale, ascentPixels, code, cell) + 1, c_cellSize);
        bytes[c_widthOffset + size_t(code - c_firstChar)] = uint8_t(width);
        widest = std::max(widest, width);
    }
    header.width = uint16_t(widest);
    std::memcpy(font, &header, sizeof header);
    // Only the pointer is kept, so the caller's block must stay in place while text is drawn. A
    // later successful load replaces it.
    g_loaded = font;
    return true;
}

const char* OSGetFontTexel(const char* text, void* image, int32_t x, int32_t stride, int32_t* width)
{
    // At the end of the text the pointer comes back unmoved, which tells a caller's loop to stop;
    // otherwise it moves on by one byte.
    if (text == nullptr || *text == '\0')
    {
        return text;
    }
    int code = static_cast<unsigned char>(*text);
    // Without a loaded font the character is skipped, and neither width nor image is written.
    if (g_loaded == nullptr)
    {
        return text + 1;
    }
    const OSFontHeader& font = *g_loaded;
    if (code < font.firstChar || code > font.lastChar)
    {
        code = font.invalidChar;
    }
    auto* base = reinterpret_cast<uint8_t*>(g_loaded);
    const int index = code - font.firstChar;
    if (width != nullptr)
    {
        *width = base[font.widthOffset + size_t(index)];
    }
    // A null image only measures: the width has already been stored above.
    if (image != nullptr && stride > 0)
    {
        // Cells are whole 8 x 8 tiles, so texels are copied one by one into the image's layout.
        uint32_t texels[c_cellSize * c_cellSize];
        gxTexelCodec::Decode(base + font.sheetOffset + size_t(index) * font.sheetSize, c_cellSize, c_cellSize, GX_TF_I4,
                             nullptr, 0, texels);
        const int imageWidth = stride * 4;
        for (int y = 0; y < c_cellSize; ++y)
        {
            for (int column = 0; column < c_cellSize; ++column)
            {
                const int target = x + column;
                // Columns outside the image are clipped, but rows are not: the image must have
                // room for 24 rows.
                if (target < 0 || target >= imageWidth)
                {
                    continue;
                }
                const uint8_t value = uint8_t((texels[y * c_cellSize + column] >> 24) >> 4);
                int shift = 0;
                uint8_t* byte = TexelByte(static_cast<uint8_t*>(image), stride, target, y, &shift);
                const uint8_t current = uint8_t((*byte >> shift) & 0xF);
                // Only brighter texels are written, so the black background of one cell does not
                // erase the edge of a neighbour that it overlaps.
                if (value > current)
                {
                    *byte = uint8_t((*byte & ~(0xF << shift)) | (value << shift));
                }
            }
        }
    }
    return text + 1;
}
