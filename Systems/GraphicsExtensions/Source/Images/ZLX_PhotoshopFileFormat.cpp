/*
 * Reads a big-endian Photoshop file from a stream into packed 32-bit pixels, with indices and a
 * palette as well when the colour mode is indexed. The constructor runs the whole read, section by
 * section in file order: header, colour mode data, image resources, layers (skipped) and merged
 * image data. The sections share one stream position, so each must leave the stream at its own
 * end. The palette has to exist before the resources, which may change an entry of it, and both
 * must be done before TakeIndices turns indices into colours.
 */
#include "ZLX_PhotoshopFileFormat.h"

#include "NUX_FatalError.h"
#include "ZLX_BigEndianReader.h"
#include "ZL_Color.h"

#include <algorithm>

namespace
{
constexpr int c_reservedHeaderBytes = 6;
constexpr int c_usedPlanes = 4;  ///< red, green, blue, alpha
constexpr uint16_t c_rawCompression = 0;
/// The most bytes that one byte of PackBits data can stand for: a 2-byte run of 128.
constexpr int c_packBitsMostExpansion = 64;
/// A PackBits header that neither copies nor repeats: the byte after it is the next header.
constexpr int c_packBitsNoOperation = -128;
constexpr int c_resourceSignatureBytes = 4;
constexpr int c_redShift = 16;
constexpr int c_greenShift = 8;
constexpr int c_blueShift = 0;
constexpr int c_alphaShift = 24;
}  // namespace

// Unpacks one row of PackBits data and returns how many input bytes it used. A header h from 0 to
// 127 copies the next h + 1 bytes, and one from -1 to -127 repeats the next byte 1 - h times: the
// bytes 2, 7, 8, 9, -3, 5 with a count of 7 give 7 8 9 5 5 5 5 and return 6. Lengths are cut to
// the room left in `out` and the bytes left in `in`.
int DecompressRLEData(unsigned char* out, const unsigned char* in, int count, int inCount)
{
    int written = 0;
    int read = 0;
    while (written < count && read < inCount)
    {
        const auto header = static_cast<int8_t>(in[read++]);
        if (header >= 0)
        {
            const int length = std::min({header + 1, count - written, inCount - read});
            std::copy_n(in + read, length, out + written);
            // The input moves past the whole literal even when the row had room for only part of
            // it, so the next header is not looked for inside literal data.
            read += std::min(header + 1, inCount - read);
            written += length;
        }
        else if (header != c_packBitsNoOperation)
        {
            if (read >= inCount)
            {
                break;
            }
            const unsigned char value = in[read++];
            const int length = std::min(1 - header, count - written);
            std::fill_n(out + written, length, value);
            written += length;
        }
    }
    // Input that ends early leaves zeros in the rest of the row. The max makes the range empty for
    // a negative count, where written is still 0.
    std::fill(out + written, out + std::max(count, written), static_cast<unsigned char>(0));
    return read;
}

// Reads a length byte and then that many characters. The length is at most 255, so `text` has room
// for the longest name.
nuxString zlxPhotoshopFileFormat::ResourceParser::GetPascalString()
{
    zlxBigEndianReader reader(m_stream);
    const int length = reader.Byte();
    char text[256] = {};
    reader.Bytes(reinterpret_cast<unsigned char*>(text), length);
    return nuxString(text, static_cast<size_t>(length));
}

zlxPhotoshopFileFormat::zlxPhotoshopFileFormat(qlBinaryInputStream& stream)
    : zlxImageFileFormat(stream), m_resourceParser(std::make_unique<ResourceParser>(stream)),
      m_header(std::make_unique<Header>()), m_image(std::make_unique<Image>()), m_stream(stream)
{
    Read();
}

void zlxPhotoshopFileFormat::Read()
{
    zlxBigEndianReader reader(m_stream);
    Header& header = *m_header;
    header.signature = reader.Word();
    header.version = reader.Half();
    reader.Skip(c_reservedHeaderBytes);
    header.channels = static_cast<int16_t>(reader.Half());
    header.height = reader.Word();
    header.width = reader.Word();
    header.depth = reader.Half();
    header.colourMode = reader.Half();

    // The image, opaque black, and in indexed mode its indices. A damaged size that the rest of the file could
    // never fill makes none.
    const uint64_t pixels = uint64_t{header.width} * header.height;
    // The product is taken in 64 bits because two 32-bit sizes could wrap. The first limit keeps
    // the byte size of the pixels within an int; the second accepts at most 64000 pixels when 1000
    // bytes are left. If either fails, m_width and m_height are not set here and ReadImageData
    // finds no pixel buffer.
    const bool sized = reader.Good() && header.width > 0 && header.height > 0 && pixels <= INT_MAX / 4 &&
                       pixels <= uint64_t(std::max(qlStreamBytesLeft(m_stream), 0)) * c_packBitsMostExpansion;
    if (sized)
    {
        m_width = static_cast<int32_t>(header.width);
        m_height = static_cast<int32_t>(header.height);
        m_image->pixels.Allocate(static_cast<size_t>(pixels));
        // A colour byte that gets no plane later keeps this fill, so a three-channel image ends
        // with full alpha.
        std::fill_n(m_image->pixels.Get(), pixels, zlColorPackedAlphaMask);
        if (header.colourMode == c_indexedColourMode)
        {
            m_image->indices.Allocate(static_cast<size_t>(pixels));
        }
    }

    ReadColourModeData();
    ReadImageResources();
    // This reader is used again after the two calls above moved the stream through readers of
    // their own, so it must take its position from the stream.
    const int64_t layerLength = reader.Word();
    reader.Skip(layerLength);  // layers and masks: only the merged image is read
    ReadImageData();
}

void zlxPhotoshopFileFormat::ReadColourModeData()
{
    zlxBigEndianReader reader(m_stream);
    const int64_t length = reader.Word();
    const int64_t start = reader.Tell();
    if (m_header->colourMode == c_indexedColourMode && reader.Good())
    {
        // Planar: all the reds, then the greens, then the blues.
        const int entries = static_cast<int>(std::min<int64_t>(length / 3, c_paletteEntries));
        unsigned char planes[3][c_paletteEntries] = {};
        for (unsigned char* plane : planes)
        {
            reader.Bytes(plane, entries);
        }
        m_image->palette = std::make_unique<uint32_t[]>(c_paletteEntries);
        for (int entry = 0; entry < entries; ++entry)
        {
            m_image->palette[entry] = zlColorPackedAlphaMask + (uint32_t{planes[0][entry]} << c_redShift) +
                                      (uint32_t{planes[1][entry]} << c_greenShift) + planes[2][entry];
        }
        // m_paletteSize stays the number of colours loaded and bounds later lookups, while
        // paletteEntryCount may be lowered by a resource and is set again by TakeIndices.
        m_paletteSize = entries;
        m_image->paletteEntryCount = entries;
    }
    // Seeking from the recorded start leaves the section at its end whether or not a palette was
    // read.
    reader.SeekTo(start + length);
}

// Walks the records up to the section's end, acting on two ids and passing over the others by
// their size. Records take effect as they are met, so a palette count bounds the transparency
// index only if it comes first.
void zlxPhotoshopFileFormat::ReadImageResources()
{
    zlxBigEndianReader reader(m_stream);
    const int64_t length = reader.Word();
    const int64_t end = reader.Tell() + length;
    while (reader.Good() && reader.Tell() < end)
    {
        reader.Skip(c_resourceSignatureBytes);
        const uint16_t id = reader.Half();
        const nuxString name = m_resourceParser->GetPascalString();
        // A name of 4 characters takes 5 bytes with its length byte and is padded to 6; a name of
        // 3 takes 4 and needs no padding.
        if (name.length() % 2 == 0)
        {
            reader.Skip(1);  // the name and its length byte take an even number of bytes
        }
        const int64_t size = reader.Word();
        const int64_t dataStart = reader.Tell();
        if (!reader.Good())
        {
            break;
        }
        if (id == c_resourcePaletteCount && size >= 2)
        {
            m_image->paletteEntryCount = std::min<int>(reader.Half(), m_paletteSize);
        }
        else if (id == c_resourceTransparencyIndex && size >= 2)
        {
            ApplyTransparencyIndex(reader.Half());
        }
        // A handled record has read only two bytes of its data, so the next one is found from
        // dataStart and not from the current position.
        reader.SeekTo(dataStart + size);
        if (reader.Tell() % 2 != 0)
        {
            reader.Skip(1);
        }
    }
}

// Gives one palette entry an alpha of 0 and the mean colour of the others: with reds 10, 20 and 60
// and index 2, its red becomes (10 + 20) / 2 = 15. Only the palette changes here; the pixels pick
// the entry up in TakeIndices.
void zlxPhotoshopFileFormat::ApplyTransparencyIndex(int index)
{
    uint32_t* palette = m_image->palette.get();
    const int count = m_image->paletteEntryCount;
    if (index == c_noTransparencyIndex || palette == nullptr || index >= count)
    {
        return;
    }
    int64_t sums[3] = {};
    for (int entry = 0; entry < count; ++entry)
    {
        if (entry != index)
        {
            sums[0] += (palette[entry] >> c_redShift) & 0xFF;
            sums[1] += (palette[entry] >> c_greenShift) & 0xFF;
            sums[2] += palette[entry] & 0xFF;
        }
    }
    const int64_t others = std::max(count - 1, 1);  // with no other entry the mean is black
    palette[index] = static_cast<uint32_t>(sums[0] / others) << c_redShift |
                     static_cast<uint32_t>(sums[1] / others) << c_greenShift | static_cast<uint32_t>(sums[2] / others);
    m_image->opaque = false;
    m_image->alphaThreshold = true;
}

void zlxPhotoshopFileFormat::ReadImageData()
{
    zlxBigEndianReader reader(m_stream);
    if (!reader.Good() || qlStreamBytesLeft(m_stream) <= 0)
    {
        nuxInternal::FatalErrorStream::s_instance << "unexpected end of file -- IllegalFormat";
    }
    if (m_image->pixels.Get() == nullptr)
    {
        return;  // the header gave no size that the file could fill
    }
    const uint16_t compression = reader.Half();
    const int channels = std::max<int>(m_header->channels, 0);
    const int planes = std::min(channels, c_usedPlanes);
    const int width = m_width;
    const int64_t planeBytes = int64_t{width} * m_height;

    std::vector<uint16_t> rowBytes;
    if (compression != c_rawCompression)
    {
        // The table lists the rows of all channels, unused ones too, ahead of the packed data: 5
        // channels of 100 rows take 500 entries, or 1000 bytes. Stopping at the used planes would
        // leave the stream inside the table.
        const int64_t rows = int64_t{channels} * m_height;
        if (!reader.Fits(rows, 2))
        {
            return;
        }
        rowBytes.resize(static_cast<size_t>(rows));
        for (uint16_t& bytes : rowBytes)
        {
            bytes = reader.Half();
        }
    }

    std::vector<unsigned char> packed;
    for (int plane = 0; plane < planes && reader.Good(); ++plane)
    {
        ChannelRecord record;
        record.id = static_cast<int16_t>(plane);
        record.dataLength = static_cast<int32_t>(planeBytes);
        record.data = std::make_unique<unsigned char[]>(static_cast<size_t>(planeBytes));
        if (compression == c_rawCompression)
        {
            reader.Bytes(record.data.get(), static_cast<int>(planeBytes));
        }
        else
        {
            for (int row = 0; row < m_height && reader.Good(); ++row)
            {
                // Row lengths run plane by plane: with a height of 100, row 5 of plane 2 uses
                // entry 205.
                const int inCount = rowBytes[static_cast<size_t>(plane * m_height + row)];
                packed.resize(static_cast<size_t>(inCount));
                reader.Bytes(packed.data(), inCount);
                DecompressRLEData(record.data.get() + int64_t{row} * width, packed.data(), width, inCount);
            }
        }
        if (!reader.Good())
        {
            break;  // the file ends inside this plane: it is left out
        }
        m_image->channels.push_back(std::move(record));
    }
    m_image->layerCount = 1;

    // Indexed by the plane's place in the file, so the first plane lands in the red byte.
    // TakeIndices counts on that.
    const int shifts[c_usedPlanes] = {c_redShift, c_greenShift, c_blueShift, c_alphaShift};
    for (size_t plane = 0; plane < m_image->channels.size(); ++plane)
    {
        FillPlane(m_image->channels[plane].data.get(), shifts[plane]);
    }
    if (channels >= c_usedPlanes)
    {
        m_image->opaque = false;
    }
    if (m_image->palette != nullptr && m_image->indices.Get() != nullptr)
    {
        TakeIndices();
    }
}

// Replaces one byte of each pixel and keeps the other three: a shift of 8 gives the mask
// 0xFFFF00FF.
void zlxPhotoshopFileFormat::FillPlane(const unsigned char* plane, int shift)
{
    uint32_t* pixels = m_image->pixels.Get();
    const int64_t count = int64_t{m_width} * m_height;
    const uint32_t keep = ~(uint32_t{0xFF} << shift);
    for (int64_t index = 0; index < count; ++index)
    {
        pixels[index] = (pixels[index] & keep) | uint32_t{plane[index]} << shift;
    }
}

// Needs FillPlane to have put the index plane in the red byte. Each index is saved before its
// pixel is overwritten with the palette colour, since the pixel is its only source here. An index
// past the loaded palette gives opaque black.
void zlxPhotoshopFileFormat::TakeIndices()
{
    uint32_t* pixels = m_image->pixels.Get();
    unsigned char* indices = m_image->indices.Get();
    const uint32_t* palette = m_image->palette.get();
    const int64_t count = int64_t{m_width} * m_height;
    int highest = -1;
    for (int64_t index = 0; index < count; ++index)
    {
        const auto entry = static_cast<unsigned char>(pixels[index] >> c_redShift);
        indices[index] = entry;
        pixels[index] = entry < m_paletteSize ? palette[entry] : zlColorPackedAlphaMask;
        highest = std::max<int>(highest, entry);
    }
    // A highest index of 17 gives a count of 18, whatever count the resources set before.
    m_image->paletteEntryCount = highest + 1;
}
