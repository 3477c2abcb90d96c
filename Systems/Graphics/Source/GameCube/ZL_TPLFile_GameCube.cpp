/*
 * Turns the first image of a TPL file held in memory into fields and pointers that the texture
 * loader can hand to GX. Parse walks from the file header to the descriptor table, then to the
 * image header and the palette header, and tests each block with Fits before it reads from it. The
 * pointers it yields point into the caller's buffer, so that buffer must outlive their use.
 */
#include "ZL_TPLFile_GameCube.h"

#include "QL_ByteOrder.h"

#include <bit>

namespace
{

constexpr size_t c_fileHeaderSize = 12;
constexpr size_t c_descriptorSize = 8;
constexpr size_t c_imageHeaderSize = 36;
constexpr size_t c_paletteHeaderSize = 12;
constexpr uint32_t c_maximumSide = 1024;
// A side of 1024 halves down to 1 in eleven levels (1024, 512, and so on to 1), so the highest
// level number is 10.
constexpr uint8_t c_maximumLevels = 11;

/// True when [offset, offset + length) lies inside the file.
bool Fits(size_t size, uint64_t offset, uint64_t length)
{
    // The subtraction runs only once offset <= size holds, so it cannot wrap.
    return offset <= size && length <= size - offset;
}

bool IsTexelFormat(uint32_t format)
{
    switch (format)
    {
    case GX_TF_I4:
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
    case GX_TF_RGBA8:
    case GX_TF_C4:
    case GX_TF_C8:
    case GX_TF_C14X2:
    case GX_TF_CMPR:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool zlTPLImage::IsIndexedFormat(uint32_t format)
{
    return format == GX_TF_C4 || format == GX_TF_C8 || format == GX_TF_C14X2;
}

// Fields are filled in as the checks pass, so after a false result some may already hold values
// from the file.
bool zlTPLImage::Parse(const unsigned char* file, size_t size)
{
    if (!Fits(size, 0, c_fileHeaderSize))
    {
        return false;
    }
    const uint32_t imageCount = qlLoadBig32(file + 4);
    const uint32_t table = qlLoadBig32(file + 8);
    // The product is taken in 64 bits: 0x20000000 images of 8 bytes would come to 0 in 32 bits and
    // pass the check.
    if (imageCount == 0 || !Fits(size, table, static_cast<uint64_t>(imageCount) * c_descriptorSize))
    {
        return false;
    }

    // Palettes are counted over every image; only the first image is used.
    paletteCount = 0;
    for (uint32_t index = 0; index < imageCount; ++index)
    {
        const uint32_t palette = qlLoadBig32(file + table + index * c_descriptorSize + 4);
        if (palette != 0 && Fits(size, palette, c_paletteHeaderSize))
        {
            ++paletteCount;
        }
    }

    const uint32_t header = qlLoadBig32(file + table);
    if (header == 0 || !Fits(size, header, c_imageHeaderSize))
    {
        return false;
    }
    const unsigned char* image = file + header;
    // Height comes before width in the image header.
    height = qlLoadBig16(image);
    width = qlLoadBig16(image + 2);
    formatWord = qlLoadBig32(image + 4);
    const uint32_t dataOffset = qlLoadBig32(image + 8);
    wrapS = static_cast<GXTexWrapMode>(qlLoadBig32(image + 12));
    wrapT = static_cast<GXTexWrapMode>(qlLoadBig32(image + 16));
    minFilter = static_cast<GXTexFilter>(qlLoadBig32(image + 20));
    magFilter = static_cast<GXTexFilter>(qlLoadBig32(image + 24));
    lodBias = std::bit_cast<float>(qlLoadBig32(image + 28));
    edgeLOD = image[32] != 0;
    minLOD = image[33];
    maxLOD = image[34];

    const uint32_t format = formatWord & c_formatMask;
    if (width == 0 || height == 0 || width > c_maximumSide || height > c_maximumSide || !IsTexelFormat(format) ||
        wrapS > GX_MIRROR || wrapT > GX_MIRROR || minFilter > GX_LIN_MIP_LIN || magFilter > GX_LIN_MIP_LIN ||
        minLOD > maxLOD || maxLOD >= c_maximumLevels)
    {
        return false;
    }
    const bool mipMapped = maxLOD != minLOD;
    // Levels count from 0, so a mipmapped image with a maxLOD of 3 needs the bytes of four levels.
    const uint32_t texelBytes =
        GXGetTexBufferSize(width, height, format, mipMapped ? GX_TRUE : GX_FALSE, static_cast<uint8_t>(maxLOD + 1));
    if (!Fits(size, dataOffset, texelBytes))
    {
        return false;
    }
    data = file + dataOffset;

    const uint32_t palette = qlLoadBig32(file + table + 4);
    // Offset 0 is the file header itself, so it can stand for no palette.
    hasPalette = palette != 0;
    if (hasPalette)
    {
        if (!Fits(size, palette, c_paletteHeaderSize))
        {
            return false;
        }
        const unsigned char* paletteHeader = file + palette;
        paletteEntryCount = qlLoadBig16(paletteHeader);
        const uint32_t paletteFormatWord = qlLoadBig32(paletteHeader + 4);
        const uint32_t entries = qlLoadBig32(paletteHeader + 8);
        if (paletteFormatWord > GX_TL_RGB5A3 || !Fits(size, entries, static_cast<uint64_t>(paletteEntryCount) * 2))
        {
            return false;
        }
        paletteFormat = static_cast<GXTlutFmt>(paletteFormatWord);
        paletteData = file + entries;
    }
    // An indexed image cannot be read without its palette.
    return hasPalette || !IsIndexedFormat(format);
}
