#pragma once

// Writes texture files (TPL) as the engine reads them: big-endian, a table of images, each with its
// texels in the console's stored layout and, for indexed formats, its palette. Texels are encoded by
// the stand-in's texel codec, the one that sampling uses.

#include <cstdint>
#include <string>
#include <vector>

#include "GX.h"

/// One image of a texture file. Texels are RGBA8 words, 0xRRGGBBAA, row by row; indexed formats
/// take palette indices and a palette instead.
struct auTextureImage
{
    int width = 0;
    int height = 0;
    uint32_t format = GX_TF_RGBA8;
    std::vector<uint32_t> texels;
    std::vector<uint16_t> indices;  // indexed formats
    std::vector<uint32_t> palette;  // indexed formats, RGBA8 words
    uint32_t paletteFormat = GX_TL_RGB5A3;
    bool mipmaps = false;  // levels down to 1 x 1, each the mean of the one above (indexed: its first)
    GXTexWrapMode wrapS = GX_REPEAT;
    GXTexWrapMode wrapT = GX_REPEAT;
    GXTexFilter minFilter = GX_LINEAR;
    GXTexFilter magFilter = GX_LINEAR;
    float lodBias = 0.0f;
    bool opaque = false;       // flag bit 24 of the format word, for the engine
    bool oneBitAlpha = false;  // flag bit 25
};

class auTextureFile
{
public:
    /// False, with `error` saying why, for an image that cannot be stored: a size outside 1 to 1024,
    /// a format that does not exist, or texels, indices or palette entries that do not match it.
    bool Add(const auTextureImage& image, std::string* error);

    /// The file's bytes.
    std::vector<uint8_t> Bytes() const;

    /// Writes the file; false when it cannot.
    bool Save(const std::string& path) const;

private:
    std::vector<auTextureImage> m_images;
};
