#pragma once

// Bakes the characters of a TrueType font into one texture image and a glyph record for each, laid
// out as the engine's fonts expect in its default pixel coordinates (y up, where a glyph hangs below
// its corner): texture corners normalised and measured from the picture's bottom edge, and each
// glyph's cell spanning the font's whole line from ascent to descent and its advance across, so that
// the pen, on the baseline, moves by the advance.

#include "AU_TextureFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct auBakedGlyph
{
    uint16_t code = 0;
    float firstX = 0.0f;  // normalised texture corners
    float firstY = 0.0f;
    float secondX = 0.0f;
    float secondY = 0.0f;
    float offsetX = 0.0f;  // pixels, y up: the cell's corner from the pen on the baseline
    float offsetY = 0.0f;  // the ascent: from the baseline up to the cell's top
};

struct auBakedFont
{
    auTextureImage image;  // white, with the glyphs' coverage in alpha (RGBA8)
    std::vector<auBakedGlyph> glyphs;
    float lineHeight = 0.0f;  // pixels, ascent less descent
};

/// The characters from `firstCode` to `lastCode` of the TrueType file `fontFile` at `pixelHeight`
/// pixels from ascent to descent, on a square image of `imageSize` texels; false, with `error` saying
/// why, when the file cannot be read or the characters do not fit.
bool auBakeFont(const std::string& fontFile, float pixelHeight, int firstCode, int lastCode, int imageSize,
                auBakedFont* font, std::string* error);

/// The TrueType file that the build found for baking: DejaVu Sans.
const char* auDefaultFontFile();
