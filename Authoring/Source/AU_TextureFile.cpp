/*
 * Checks images and writes them as one big-endian texture file with mipmaps and palettes. Add is
 * the gate: it refuses images whose size, format or element counts do not agree, and Bytes relies
 * on that without checking again. Bytes first works out the offset of every block, then fills a
 * zeroed buffer, encoding each level through gxTexelCodec and halving the image between levels.
 * Save writes the result to disk.
 */
#include "AU_TextureFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "GXTexelCodec.h"

namespace
{

constexpr uint32_t c_version = 0x0020AF30;
constexpr uint32_t c_fileHeaderSize = 12;
constexpr uint32_t c_descriptorSize = 8;
constexpr uint32_t c_imageHeaderSize = 36;
constexpr uint32_t c_paletteHeaderSize = 12;
constexpr uint32_t c_dataAlignment = 32;
// The flags share a word with the texture format, which sits in the bits below them.
constexpr uint32_t c_flagOpaque = 1u << 24;
constexpr uint32_t c_flagOneBitAlpha = 1u << 25;
constexpr int c_maxSize = 1024;
// A side of 1024 halves down to 1 in exactly 11 levels, so this goes with c_maxSize.
constexpr int c_maxLevels = 11;
// Looked up by format minus GX_TF_C4, so the order must follow those enum values.
constexpr size_t c_maxPalette[] = {16, 256, 16384};  // entries for C4, C8 and C14X2

// Stores the value most significant byte first, whatever the host's order. The buffer must already
// reach at + 4.
void Put32(std::vector<uint8_t>& out, uint32_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}

void Put16(std::vector<uint8_t>& out, uint32_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

uint32_t Align(uint32_t value)
{
    return (value + c_dataAlignment - 1) / c_dataAlignment * c_dataAlignment;
}

int LevelsOf(const auTextureImage& image)
{
    return image.mipmaps ? gxTexelCodec::LevelCount(image.width, image.height, c_maxLevels) : 1;
}

/// The next level of texels: each the rounded mean of the 2 x 2 (or fewer) above it.
std::vector<uint32_t> Halve(const std::vector<uint32_t>& texels, int width, int height)
{
    // Sizes round down but never below 1. A width of 5 becomes 2, which reads columns 0 to 3 and
    // leaves out the last.
    const int nextWidth = std::max(1, width / 2);
    const int nextHeight = std::max(1, height / 2);
    std::vector<uint32_t> next(size_t(nextWidth) * size_t(nextHeight));
    for (int y = 0; y < nextHeight; ++y)
    {
        for (int x = 0; x < nextWidth; ++x)
        {
            uint32_t sum[4] = {};
            int count = 0;
            for (int dy = 0; dy < 2; ++dy)
            {
                for (int dx = 0; dx < 2; ++dx)
                {
                    // The clamp matters when a side is 1: the same texel is then read twice, which
                    // leaves the mean unchanged.
                    const int sx = std::min(2 * x + dx, width - 1);
                    const int sy = std::min(2 * y + dy, height - 1);
                    const uint32_t t = texels[size_t(sy) * size_t(width) + size_t(sx)];
                    for (int c = 0; c < 4; ++c)
                    {
                        sum[c] += (t >> (24 - 8 * c)) & 255;
                    }
                    ++count;
                }
            }
            uint32_t mean = 0;
            for (int c = 0; c < 4; ++c)
            {
                // Adding half the count rounds to nearest: a sum of 43 over 4 gives 45 / 4 = 11.
                // Averaging each channel apart keeps carries out of its neighbour.
                mean |= ((sum[c] + uint32_t(count) / 2) / uint32_t(count)) << (24 - 8 * c);
            }
            next[size_t(y) * size_t(nextWidth) + size_t(x)] = mean;
        }
    }
    return next;
}

// Takes the upper left index of each 2 x 2 block, because the mean of two indices could name an
// unrelated colour.
std::vector<uint16_t> HalveIndices(const std::vector<uint16_t>& indices, int width, int height)
{
    const int nextWidth = std::max(1, width / 2);
    const int nextHeight = std::max(1, height / 2);
    std::vector<uint16_t> next(size_t(nextWidth) * size_t(nextHeight));
    for (int y = 0; y < nextHeight; ++y)
    {
        for (int x = 0; x < nextWidth; ++x)
        {
            next[size_t(y) * size_t(nextWidth) + size_t(x)] =
                indices[size_t(std::min(2 * y, height - 1)) * size_t(width) + size_t(std::min(2 * x, width - 1))];
        }
    }
    return next;
}

// Space reserved for the levels of one image. It must cover the sum of the LevelSize steps taken
// in Bytes, so both use the same level limit.
uint32_t DataSize(const auTextureImage& image)
{
    return GXGetTexBufferSize(uint16_t(image.width), uint16_t(image.height), image.format,
                              image.mipmaps ? GX_TRUE : GX_FALSE, c_maxLevels);
}

}  // namespace

// Stores a copy of the image only if every check passes. On refusal the file is unchanged and
// error, which must then be valid, says why.
bool auTextureFile::Add(const auTextureImage& image, std::string* error)
{
    const auto refuse = [error](const char* why) {
        *error = why;
        return false;
    };
    if (image.width < 1 || image.width > c_maxSize || image.height < 1 || image.height > c_maxSize)
    {
        return refuse("a texture is 1 to 1024 texels on each side");
    }
    // A tile size of zero marks a format the codec does not know. This comes first because the
    // checks below depend on the format.
    if (gxTexelCodec::Tile(image.format).bytes == 0)
    {
        return refuse("no such texture format");
    }
    const size_t count = size_t(image.width) * size_t(image.height);
    if (gxTexelCodec::IsIndexed(image.format))
    {
        const size_t limit = c_maxPalette[image.format - GX_TF_C4];
        if (image.indices.size() != count || image.palette.empty() || image.palette.size() > limit)
        {
            return refuse("an indexed texture needs an index for each texel and a palette that fits its format");
        }
        if (image.paletteFormat > GX_TL_RGB5A3)
        {
            return refuse("no such palette format");
        }
        // Checking the full-size level is enough, since HalveIndices only copies existing indices
        // into the smaller ones.
        for (uint16_t index : image.indices)
        {
            if (index >= image.palette.size())
            {
                return refuse("a palette index beyond the palette");
            }
        }
    }
    else if (image.texels.size() != count)
    {
        return refuse("a texture needs a texel for each position");
    }
    m_images.push_back(image);
    return true;
}

std::vector<uint8_t> auTextureFile::Bytes() const
{
    const uint32_t count = uint32_t(m_images.size());
    // Header, descriptors, then each image's header and palette header, then the data, aligned.
    uint32_t at = c_fileHeaderSize + count * c_descriptorSize;
    std::vector<uint32_t> imageHeaders;
    std::vector<uint32_t> paletteHeaders;
    for (const auTextureImage& image : m_images)
    {
        imageHeaders.push_back(at);
        at += c_imageHeaderSize;
        // Zero means no palette. It cannot be a real offset, because the file header lies there.
        paletteHeaders.push_back(gxTexelCodec::IsIndexed(image.format) ? at : 0);
        at += gxTexelCodec::IsIndexed(image.format) ? c_paletteHeaderSize : 0;
    }
    std::vector<uint32_t> dataOffsets;
    std::vector<uint32_t> paletteOffsets;
    for (const auTextureImage& image : m_images)
    {
        // Texel data and palettes each start on a 32-byte boundary, while the headers above are
        // packed without gaps.
        at = Align(at);
        dataOffsets.push_back(at);
        at += DataSize(image);
        at = Align(at);
        paletteOffsets.push_back(gxTexelCodec::IsIndexed(image.format) ? at : 0);
        at += gxTexelCodec::IsIndexed(image.format) ? uint32_t(image.palette.size()) * 2 : 0;
    }
    // Zero filling covers the alignment gaps and the unused header bytes. With no images, the
    // 12-byte header is still padded to 32 bytes.
    std::vector<uint8_t> out(Align(at), 0);
    Put32(out, 0, c_version);
    Put32(out, 4, count);
    Put32(out, 8, c_fileHeaderSize);
    for (uint32_t i = 0; i < count; ++i)
    {
        const auTextureImage& image = m_images[i];
        Put32(out, c_fileHeaderSize + i * c_descriptorSize, imageHeaders[i]);
        Put32(out, c_fileHeaderSize + i * c_descriptorSize + 4, paletteHeaders[i]);

        const uint32_t header = imageHeaders[i];
        const int levels = LevelsOf(image);
        // Height comes before width in this header.
        Put16(out, header, uint32_t(image.height));
        Put16(out, header + 2, uint32_t(image.width));
        Put32(out, header + 4,
              image.format | (image.opaque ? c_flagOpaque : 0) | (image.oneBitAlpha ? c_flagOneBitAlpha : 0));
        Put32(out, header + 8, dataOffsets[i]);
        Put32(out, header + 12, image.wrapS);
        Put32(out, header + 16, image.wrapT);
        Put32(out, header + 20, image.minFilter);
        Put32(out, header + 24, image.magFilter);
        // Stores the bit pattern of the float, not its value converted to an integer.
        Put32(out, header + 28, std::bit_cast<uint32_t>(image.lodBias));
        out[header + 32] = 0;                    // edge level of detail
        out[header + 33] = 0;                    // minimum level
        out[header + 34] = uint8_t(levels - 1);  // maximum level
        out[header + 35] = 0;                    // not yet converted to pointers

        uint8_t* data = out.data() + dataOffsets[i];
        int width = image.width;
        int height = image.height;
        // Working copies, since each level overwrites them with the next while the stored image
        // must stay intact.
        std::vector<uint32_t> texels = image.texels;
        std::vector<uint16_t> indices = image.indices;
        for (int level = 0; level < levels; ++level)
        {
            if (gxTexelCodec::IsIndexed(image.format))
            {
                gxTexelCodec::EncodeIndices(indices.data(), width, height, image.format, data);
            }
            else
            {
                gxTexelCodec::Encode(texels.data(), width, height, image.format, data);
            }
            // Levels follow one another directly, with no alignment step between them.
            data += gxTexelCodec::LevelSize(width, height, image.format);
            if (level + 1 < levels)
            {
                // Halving needs the size of the level just written, so width and height shrink
                // only afterwards.
                if (gxTexelCodec::IsIndexed(image.format))
                {
                    indices = HalveIndices(indices, width, height);
                }
                else
                {
                    texels = Halve(texels, width, height);
                }
                width = std::max(1, width / 2);
                height = std::max(1, height / 2);
            }
        }

        if (paletteHeaders[i] != 0)
        {
            const uint32_t palette = paletteHeaders[i];
            Put16(out, palette, uint32_t(image.palette.size()));
            out[palette + 2] = 0;  // not yet converted
            Put32(out, palette + 4, image.paletteFormat);
            Put32(out, palette + 8, paletteOffsets[i]);
            for (size_t entry = 0; entry < image.palette.size(); ++entry)
            {
                // Each entry takes two bytes, matching the space set aside in the layout pass.
                Put16(out, paletteOffsets[i] + uint32_t(entry) * 2,
                      gxTexelCodec::EncodePaletteEntry(image.palette[entry], image.paletteFormat));
            }
        }
    }
    return out;
}

bool auTextureFile::Save(const std::string& path) const
{
    const std::vector<uint8_t> bytes = Bytes();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first so that it happens even after a short write. Its result counts too,
    // because buffered bytes may fail to reach the disk only then. A failed save can leave a
    // partial file behind.
    return std::fclose(file) == 0 && written;
}
