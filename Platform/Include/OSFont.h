#pragma once

// The font in the boot ROM: cells of 24 x 24 texels in the 4-bit intensity texture format, for the
// Windows-1252 codes 32 to 253, with ascent + descent = the cell height.

#include <cstdint>

extern "C"
{
    enum OSFontEncode : uint16_t
    {
        OS_FONT_ENCODE_ANSI = 0,
        OS_FONT_ENCODE_SJIS = 1,
    };

    /// The start of a loaded font. A loaded ANSI font takes OS_FONT_SIZE_ANSI bytes.
    struct OSFontHeader
    {
        uint16_t fontType = 0;
        uint16_t firstChar = 0;
        uint16_t lastChar = 0;
        uint16_t invalidChar = 0;
        uint16_t ascent = 0;
        uint16_t descent = 0;
        uint16_t width = 0;    // the widest character
        uint16_t leading = 0;  // line spacing
        uint16_t cellWidth = 0;
        uint16_t cellHeight = 0;
        uint32_t sheetSize = 0;    // bytes of one character's cell
        uint32_t sheetOffset = 0;  // of the first cell, from the header
        uint32_t widthOffset = 0;  // of the table of widths, one byte a character, from the header
    };

    inline constexpr uint32_t OS_FONT_SIZE_ANSI = 65824;
    inline constexpr uint32_t OS_FONT_WORK_SIZE_ANSI = 0x3000;

    /// The encoding of the console's font: ANSI here.
    uint16_t OSGetFontEncode();

    /// Loads the font into `font` (OS_FONT_SIZE_ANSI bytes, 32-byte aligned) using `work`
    /// (OS_FONT_WORK_SIZE_ANSI bytes); false when it is not there.
    bool OSLoadFont(OSFontHeader* font, void* work);

    /// Draws the first character of `text` into `image` at texel column `x` and stores its width in
    /// `width`. `image` is a texture in the 4-bit intensity format whose width is `stride` x 4 texels and
    /// whose height is one cell; texels are combined with what is there by taking the larger. Returns the
    /// text after that character. Nothing is drawn before OSLoadFont has succeeded.
    const char* OSGetFontTexel(const char* text, void* image, int32_t x, int32_t stride, int32_t* width);
}
