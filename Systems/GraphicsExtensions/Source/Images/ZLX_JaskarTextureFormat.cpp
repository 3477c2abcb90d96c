/*
 * Reads a texture file of big-endian chunks into 32-bit pixels or palette indices. Read walks the
 * chunks: a header sets size, format and flags, and a texture chunk is decoded by the latest
 * header before it, through ReadDirect or ReadIndexed. m_chunkEnd keeps that data within its
 * chunk. The palette entry count records how the image is stored, with 0 for direct pixels, and
 * the pixel getters depend on it.
 */
#include "ZLX_JaskarTextureFormat.h"

#include "NUX_FatalError.h"
#include "QL_ByteOrder.h"
#include "ZLX_BigEndianReader.h"
#include "ZL_Color.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int c_headerBytes = 32;
// The tag and the size, four bytes each; a chunk's size does not include them.
constexpr int c_chunkHeaderBytes = 8;
constexpr int c_smallPalette = 16;
constexpr int c_largePalette = 256;
constexpr int c_bitsDirect = 32;
constexpr int c_bitsIndexed8 = 8;
constexpr int c_bitsIndexed4 = 4;

bool IsHeaderTag(uint32_t tag)
{
    return std::find(std::begin(zlxJaskarTextureFormat::c_headerTags), std::end(zlxJaskarTextureFormat::c_headerTags),
                     tag) != std::end(zlxJaskarTextureFormat::c_headerTags);
}

/// A 5-bit channel in the top five bits of its byte.
uint32_t Widen5(uint32_t value)
{
    // The mask drops bits of neighbouring channels. The low three bits stay zero, so the highest
    // value, 31, becomes 248.
    return (value & 0x1F) << 3;
}
}  // namespace

void* zlxJaskarTextureFormat::GetImageData()
{
    return m_image.HandOver();
}

unsigned char* zlxJaskarTextureFormat::GetImageDataIndexed()
{
    return m_image.HandOver();
}

uint32_t zlxJaskarTextureFormat::GetPixel(int x, int y)
{
    if (IsIndexed())
    {
        // The place is tested here as well, because GetPixelIndexed answers 0 outside the image,
        // and that would pick the colour of palette entry 0.
        return PixelIndex(x, y) >= 0 && m_image.Get() != nullptr ? m_palette[GetPixelIndexed(x, y)] : 0;
    }
    return zlxImageFileFormat::GetPixel(x, y);
}

unsigned char zlxJaskarTextureFormat::GetPixelIndexed(int x, int y)
{
    const unsigned char* indices = m_image.Get();
    const int index = PixelIndex(x, y);
    if (indices == nullptr || index < 0)
    {
        return 0;
    }
    if (m_paletteEntryCount == c_smallPalette)
    {
        // Two to a byte in pixel order, so that rows of odd width go on in the same byte.
        const unsigned char pair = indices[index / 2];
        // The even pixel is in the high half. In an image 3 wide, pixel (0, 1) has index 3 and so
        // lies in the low half of byte 1.
        return static_cast<unsigned char>((index & 1) == 0 ? pair >> 4 : pair & 0x0F);
    }
    return indices[index];
}

// The words must be read in this order, as the file stores them. A width or height that cannot be
// read comes out as 0, which ReadTexture refuses.
void zlxJaskarTextureFormat::ReadHeader(JTF_HEADER& header)
{
    zlxBigEndianReader reader(m_stream);
    header.format = reader.Word();
    header.flags = reader.Word();
    header.width = static_cast<int32_t>(reader.Word());
    header.height = static_cast<int32_t>(reader.Word());
    for (uint32_t& word : header.unused)
    {
        word = reader.Word();
    }
    if (m_image.Get() != nullptr && (header.width != m_width || header.height != m_height))
    {
        // The image read before no longer has the size the reader reports: it is dropped.
        m_image.Free();
        m_depth = 0;
        m_paletteEntryCount = 0;
    }
    m_width = header.width;
    m_height = header.height;
    m_opaque = (header.flags & Flag_Opaque) != 0;
    m_alphaThreshold = false;
    // The threshold flag wins over the opaque flag when both are set.
    if ((header.flags & Flag_AlphaThreshold) != 0)
    {
        m_opaque = false;
        m_alphaThreshold = true;
    }
}

bool zlxJaskarTextureFormat::Read()
{
    const auto parser = std::make_unique<IFFParser>(m_stream);
    zlxBigEndianReader reader(parser->GetStream());
    const uint32_t containerTag = reader.Word();
    const int64_t containerSize = reader.Word();
    const uint32_t typeTag = reader.Word();
    if (!reader.Good() || (containerTag != c_containerTag && typeTag != c_typeTag))
    {
        return false;
    }

    JTF_HEADER header;
    // The container's size counts the type tag, already read, hence the 4. Sizes are held in 64
    // bits, so that large 32-bit values do not turn negative.
    for (int64_t remaining = containerSize - 4; remaining > 0 && reader.Good() && !reader.AtEnd();)
    {
        const uint32_t tag = reader.Word();
        const int64_t size = reader.Word();
        if (!reader.Good())
        {
            break;
        }
        // A container of 152 bytes leaves 148 after its type tag; a 32-byte header chunk brings
        // that to 108, and a 100-byte texture chunk to 0, which ends the loop.
        remaining -= size + c_chunkHeaderBytes;
        const int64_t start = reader.Tell();
        m_chunkEnd = start + size;
        // A header chunk that is too short is passed over like an unknown one.
        if (IsHeaderTag(tag) && size >= c_headerBytes)
        {
            ReadHeader(header);  // a later header replaces an earlier one
        }
        else if (tag == c_textureTag)
        {
            ReadTexture(header);
        }
        reader.SeekTo(m_chunkEnd);  // unknown chunks, and the rest of known ones, are passed over
    }
    // A negative end means no chunk limit, so the readers then check only against the stream.
    m_chunkEnd = -1;
    return false;
}

bool zlxJaskarTextureFormat::ReadTexture(JTF_HEADER& header)
{
    // Multiplied in 64 bits: 65536 by 65536 would overflow an int. Counts above INT_MAX are
    // refused, as the readers take an int.
    const int64_t pixels = static_cast<int64_t>(header.width) * header.height;
    if (header.width <= 0 || header.height <= 0 || pixels > INT_MAX)
    {
        return false;
    }
    const int pixelCount = static_cast<int>(pixels);
    switch (header.format)
    {
    case Format_ARGBOpaque:
    case Format_ARGB:
    case Format_RGB555:
    case Format_ARGB1555:
    case Format_BGR24:
        return ReadDirect(header.format, pixelCount);
    case Format_Indexed4Opaque:
    case Format_Indexed4:
    case Format_Indexed8Opaque:
    case Format_Indexed8:
        return ReadIndexed(header.format, pixelCount);
    default:
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("zlxJaskarTextureFormat::ReadTexture()\nunknown format %08x for %s.",
                                              static_cast<unsigned>(header.format), m_stream.FileName().c_str());
        return false;
    }
}

bool zlxJaskarTextureFormat::ReadDirect(uint32_t format, int pixelCount)
{
    zlxBigEndianReader reader(m_stream);
    const int bytesPerPixel = format == Format_BGR24 ? 3 : format == Format_ARGBOpaque || format == Format_ARGB ? 4 : 2;
    const int64_t bytes = static_cast<int64_t>(pixelCount) * bytesPerPixel;
    // Checked before any memory is taken, so that a damaged size cannot ask for more than the
    // stream holds.
    if ((m_chunkEnd >= 0 && reader.Tell() + bytes > m_chunkEnd) || !reader.Fits(pixelCount, bytesPerPixel))
    {
        return false;  // damaged: the data runs past its chunk or the file
    }
    // The 16-bit and 24-bit forms are read whole first, then converted.
    const auto stored = std::make_unique<unsigned char[]>(static_cast<size_t>(bytes));
    reader.Bytes(stored.get(), static_cast<int>(bytes));
    if (!reader.Good())
    {
        return false;
    }
    // Allocated only once all the data has arrived; until then an earlier image of the same size
    // stays in place.
    m_image.Allocate(static_cast<size_t>(pixelCount) * 4);
    auto* out = reinterpret_cast<uint32_t*>(m_image.Get());
    for (int index = 0; index < pixelCount; ++index)
    {
        const unsigned char* in = stored.get() + static_cast<ptrdiff_t>(index) * bytesPerPixel;
        uint32_t pixel = 0;
        switch (format)
        {
        case Format_ARGBOpaque:
        case Format_ARGB:
            pixel = qlLoadBig32(in);
            if (format == Format_ARGBOpaque)
            {
                pixel |= zlColorPackedAlphaMask;
            }
            break;
        case Format_BGR24:
            // The bytes are stored blue first, then green and red, and the form has no alpha, so
            // the pixel is made opaque.
            pixel =
                zlColorPackedAlphaMask | static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[0];
            break;
        default:
        {
            // Bit 15 alpha, then 5 bits each of red, green and blue.
            const uint32_t word = qlLoadBig16(in);
            // The form without alpha ignores bit 15. In the other, 0xFC00 has alpha set and red
            // 31, giving an opaque pixel with red 0xF8 and no green or blue.
            const bool alpha = format == Format_RGB555 || (word & 0x8000) != 0;
            pixel =
                (alpha ? zlColorPackedAlphaMask : 0) | Widen5(word >> 10) << 16 | Widen5(word >> 5) << 8 | Widen5(word);
            break;
        }
        }
        out[index] = pixel;
    }
    m_depth = c_bitsDirect;
    m_paletteEntryCount = 0;
    return true;
}

// The palette comes first, with four bytes an entry, then the indices, which are kept as stored.
// For the opaque forms the alpha is forced in the palette, so the indices need no change.
bool zlxJaskarTextureFormat::ReadIndexed(uint32_t format, int pixelCount)
{
    zlxBigEndianReader reader(m_stream);
    const bool small = format == Format_Indexed4Opaque || format == Format_Indexed4;
    const bool forceAlpha = format == Format_Indexed4Opaque || format == Format_Indexed8Opaque;
    const int entries = small ? c_smallPalette : c_largePalette;
    // An odd 4-bit pixel count gets a zeroed byte for its last pixel, which the file does not store.
    const int storedBytes = small ? pixelCount / 2 : pixelCount;
    // A 4-bit image of 5 by 3 has 15 pixels: 64 bytes of palette and 7 of indices make 71, while
    // the buffer allocated below takes 8.
    const int64_t bytes = int64_t{entries} * 4 + storedBytes;
    if ((m_chunkEnd >= 0 && reader.Tell() + bytes > m_chunkEnd) || !reader.Fits(bytes, 1))
    {
        return false;
    }
    for (int entry = 0; entry < entries; ++entry)
    {
        m_palette[entry] = reader.Word() | (forceAlpha ? zlColorPackedAlphaMask : 0);
    }
    m_image.Allocate(static_cast<size_t>(small ? (int64_t{pixelCount} + 1) / 2 : pixelCount));
    reader.Bytes(m_image.Get(), storedBytes);
    if (!reader.Good())
    {
        // The indices were read straight into the image, so a partly filled one is dropped and the
        // getters answer 0.
        m_image.Free();
        return false;
    }
    // Set only after success, since GetPixelIndexed chooses between half and whole bytes by this
    // count.
    m_paletteEntryCount = entries;
    m_depth = small ? c_bitsIndexed4 : c_bitsIndexed8;
    return true;
}
