#pragma once

// Textures decoded once into RGBA8 words (0xRRGGBBAA), with every mip level, and sampled from there.

#include <cstdint>

#include "GXState.h"

namespace gx
{

inline constexpr int c_maxLevels = 11;

struct DecodedLevel
{
    int width = 0;
    int height = 0;
    const uint32_t* texels = nullptr;
};

struct DecodedTexture
{
    int levelCount = 0;
    DecodedLevel levels[c_maxLevels];
};

/// Drops every decoded texture once they take more than their budget. Called before the maps of a
/// new set of state are resolved, and never between them, so that no resolved map loses its texels.
void TrimDecodedTextures();

/// The texture loaded on `map`, decoded; null when the map holds none or it cannot be decoded. Valid
/// until the next trim or until its memory is flushed.
const DecodedTexture* ResolveMap(uint32_t map);

/// The texel at (s, t) in texels of level 0, filtered as `texture` says; `lod` is the level of detail
/// before bias and clamping.
uint32_t Sample(const DecodedTexture& decoded, const GXTexObj& texture, float s, float t, float lod);

/// Wraps a texel index into 0 .. size - 1.
int Wrap(int index, int size, uint32_t mode);

}  // namespace gx
