/*
 * Rasterises a range of character codes from a TrueType file into one square image and records
 * where each landed. auBakeFont derives one cell height from the font's metrics, then places cells
 * left to right and row by row, gathering glyph coverage in a one-byte-per-texel buffer. Once the
 * last code is placed, that buffer becomes the alpha of a white texture. The glyph records hold
 * coordinates into that image, so the two belong together.
 */
#include "AU_FontBaker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb/stb_truetype.h"

#ifndef NUX_FONT_FILE
#error "NUX_FONT_FILE names the TrueType file to bake fonts from"
#endif

namespace
{
// Alpha is zero here so that coverage can be ORed into the low byte: 0x80 gives 0xFFFFFF80.
constexpr uint32_t c_white = 0xFFFFFF00;
/// Texels left free around each cell, so that filtering does not reach a neighbour.
constexpr int c_cellGap = 1;

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !bytes.empty();
}
}  // namespace

const char* auDefaultFontFile()
{
    return NUX_FONT_FILE;
}

bool auBakeFont(const std::string& fontFile, float pixelHeight, int firstCode, int lastCode, int imageSize,
                auBakedFont* font, std::string* error)
{
    // stbtt_fontinfo keeps a pointer into these bytes, so the vector must outlive the last stbtt
    // call and not be resized.
    std::vector<unsigned char> file;
    stbtt_fontinfo info;
    if (!ReadFile(fontFile, file) || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
    {
        *error = "cannot read the font " + fontFile;
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Both round away from the baseline to keep partial rows: 14.3 and -3.6 give 15 and -4, a cell
    // of 19 rows.
    const int top = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    const int bottom = static_cast<int>(std::floor(static_cast<float>(descent) * scale));
    const int cellHeight = top - bottom;

    std::vector<uint8_t> coverage(static_cast<size_t>(imageSize) * static_cast<size_t>(imageSize));
    // If a later character does not fit, the font keeps the glyphs placed so far beside its
    // previous image, so use it only after a true return.
    font->glyphs.clear();
    font->lineHeight = static_cast<float>(cellHeight);
    int penX = c_cellGap;
    int penY = c_cellGap;
    const auto size = static_cast<float>(imageSize);
    for (int code = firstCode; code <= lastCode; ++code)
    {
        const int glyph = stbtt_FindGlyphIndex(&info, code);
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        // The cell spans both the advance and the ink. With x0 = -2, x1 = 9 and an advance of 10
        // it runs from -2 to 10, 12 texels wide.
        const int left = std::min(0, x0);
        const int right = std::max(static_cast<int>(std::lround(static_cast<float>(advance) * scale)), x1);
        const int cellWidth = std::max(1, right - left);
        if (penX + cellWidth + c_cellGap > imageSize)
        {
            penX = c_cellGap;
            penY += cellHeight + c_cellGap;
        }
        // The second test catches a cell too wide even for a fresh row, which wrapping cannot
        // cure.
        if (penY + cellHeight + c_cellGap > imageSize || cellWidth + 2 * c_cellGap > imageSize)
        {
            *error = "the characters do not fit the image";
            return false;
        }
        const int width = x1 - x0;
        const int height = y1 - y0;
        if (width > 0 && height > 0)
        {
            // The box's top lies ascent + y0 rows below the cell's top (y0 is negative above the baseline).
            const int column = penX + (x0 - left);
            const int row = penY + (top + y0);
            std::vector<uint8_t> bitmap(static_cast<size_t>(width) * static_cast<size_t>(height));
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), width, height, width, scale, scale, glyph);
            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    const int targetY = row + y;
                    const int targetX = column + x;
                    // Rows outside the cell are clipped, since ink may exceed the font's ascent or
                    // descent. Columns already fit because left <= x0 and right >= x1.
                    if (targetY >= penY && targetY < penY + cellHeight && targetX < imageSize)
                    {
                        coverage[static_cast<size_t>(targetY) * static_cast<size_t>(imageSize) +
                                 static_cast<size_t>(targetX)] = bitmap[static_cast<size_t>(y * width + x)];
                    }
                }
            }
        }
        auBakedGlyph baked;
        baked.code = static_cast<uint16_t>(code);
        baked.firstX = static_cast<float>(penX) / size;
        // Rows count down from the top but this coordinate counts up from the bottom, so firstY is
        // the cell's lower edge. In a 256 image, penY 1 and height 19 give 1 - 20/256.
        baked.firstY = 1.0f - static_cast<float>(penY + cellHeight) / size;
        baked.secondX = static_cast<float>(penX + cellWidth) / size;
        baked.secondY = 1.0f - static_cast<float>(penY) / size;
        baked.offsetX = static_cast<float>(left);
        baked.offsetY = static_cast<float>(top);
        font->glyphs.push_back(baked);
        penX += cellWidth + c_cellGap;
    }

    auTextureImage& image = font->image;
    image = auTextureImage();
    image.width = imageSize;
    image.height = imageSize;
    image.format = GX_TF_RGBA8;
    image.texels.resize(coverage.size());
    for (int y = 0; y < imageSize; ++y)
    {
        for (int x = 0; x < imageSize; ++x)
        {
            image.texels[static_cast<size_t>(y * imageSize + x)] =
                c_white | coverage[static_cast<size_t>(y * imageSize + x)];
        }
    }
    return true;
}
