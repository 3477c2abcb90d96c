#pragma once

#include "GX.h"

#include <cstddef>
#include <cstdint>

/// The first image of a TPL file, with every offset checked against the file. The file is big-endian; its
/// offsets count from the start of the file and are turned into pointers into the caller's buffer, which
/// is left as it was read.
struct zlTPLImage
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t formatWord = 0;  ///< bits 0-11 the texel format; bit 24 opaque; bit 25 one-bit alpha
    const unsigned char* data = nullptr;
    GXTexWrapMode wrapS = GX_REPEAT;
    GXTexWrapMode wrapT = GX_REPEAT;
    GXTexFilter minFilter = GX_LINEAR;
    GXTexFilter magFilter = GX_LINEAR;
    float lodBias = 0.0f;
    bool edgeLOD = false;
    uint8_t minLOD = 0;
    uint8_t maxLOD = 0;

    bool hasPalette = false;
    uint16_t paletteEntryCount = 0;
    GXTlutFmt paletteFormat = GX_TL_IA8;
    const unsigned char* paletteData = nullptr;

    /// Palettes of all the file's images.
    int32_t paletteCount = 0;

    static constexpr uint32_t c_formatMask = 0xFFF;
    static constexpr uint32_t c_opaqueFlag = 1u << 24;
    static constexpr uint32_t c_oneBitAlphaFlag = 1u << 25;

    static bool IsIndexedFormat(uint32_t format);

    /// False when the file has no first image or anything it points at lies outside it.
    bool Parse(const unsigned char* file, size_t size);
};
