#pragma once

#include "ZLX_ImageFileFormat.h"

#include <cstdint>

class qlBinaryInputStream;

/// The eight words of a ".jtf" header chunk: format, flags, width, height and four that nothing uses.
struct JTF_HEADER
{
    uint32_t format = 0;
    uint32_t flags = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t unused[4] = {};
};

/// The walk over a ".jtf" container, made by zlxJaskarTextureFormat::Read for the length of the read.
class IFFParser
{
public:
    explicit IFFParser(qlBinaryInputStream& stream) : m_stream(stream) {}
    IFFParser(const IFFParser&) = delete;
    IFFParser& operator=(const IFFParser&) = delete;
    virtual ~IFFParser() = default;

    qlBinaryInputStream& GetStream() const { return m_stream; }

private:
    qlBinaryInputStream& m_stream;
};

/// Reads the chunked ".jtf" texture format: a container of header and texture chunks, every word big-endian and
/// every tag's four characters stored last first. Textures come as direct colour (ARGB, 16-bit 1-5-5-5 or 24-bit
/// BGR, all decoded to ARGB words) or as 4-bit or 8-bit palette indices with a palette of 16 or 256 ARGB entries;
/// 4-bit indices stay two to a byte, the one of the even pixel in the high half.
///
/// A chunk is read within its stated size: one whose data would run past it, or past the file, decodes nothing,
/// and the walk goes on after it. An unknown format is reported and its chunk passed over. The image always has
/// the size the reader reports: a later header of another size drops a texture read before it.
class zlxJaskarTextureFormat : public zlxImageFileFormat
{
public:
    static constexpr uint32_t c_containerTag = 0x4D524F46;                            // "FORM"
    static constexpr uint32_t c_typeTag = 0x3046544A;                                 // "JTF0"
    static constexpr uint32_t c_headerTags[] = {0x31524448, 0x20524448, 0x02524448};  // "HDR1", "HDR ", "HDR\2"
    static constexpr uint32_t c_textureTag = 0x52545854;                              // "TXTR"

    enum Format : uint32_t
    {
        Format_ARGBOpaque = 0x01000000,
        Format_ARGB = 0x02000000,
        Format_RGB555 = 0x06000000,
        Format_ARGB1555 = 0x07000000,
        Format_Indexed4Opaque = 0x08000000,
        Format_Indexed8Opaque = 0x09000000,
        Format_Indexed4 = 0x0A000000,
        Format_Indexed8 = 0x0B000000,
        Format_BGR24 = 0x0C000000,
    };
    enum Flag : uint32_t
    {
        Flag_Opaque = 0x1,
        Flag_AlphaThreshold = 0x2,  ///< wins over Flag_Opaque
    };
    static constexpr int c_maxPaletteEntries = 256;

    /// Keeps the stream, which the caller keeps open while the reader reads; reads nothing yet.
    explicit zlxJaskarTextureFormat(qlBinaryInputStream& stream) : zlxImageFileFormat(stream), m_stream(stream) {}

    /// Always false, as games expect: whether a texture was read tells GetImageData().
    bool IsValid() const override { return m_valid; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void* GetImageData() override;
    unsigned char* GetImageDataIndexed() override;
    /// The palette colour of an indexed pixel, the word of a direct one.
    uint32_t GetPixel(int x, int y) override;
    unsigned char GetPixelIndexed(int x, int y) override;
    int GetPaletteEntryCount() const override { return m_paletteEntryCount; }
    const uint32_t* GetPaletteEntryArray() const override { return m_palette; }
    bool IsOpaque() const override { return m_opaque; }
    bool IsAlphaThreshold() const override { return m_alphaThreshold; }

    /// Bits per pixel of the decoded data: 32, 8 or 4.
    virtual int GetDepth() const { return m_depth; }
    virtual bool IsIndexed() const { return m_paletteEntryCount > 0; }
    /// Reads the whole container. Always false, as games expect.
    virtual bool Read();
    /// Decodes the texture of the chunk at the stream's position by the header's format; true when it decoded one.
    /// The data must lie within the chunk that Read is at (a call outside Read takes the rest of the stream).
    virtual bool ReadTexture(JTF_HEADER& header);

protected:
    const void* PeekImageData() const override { return m_image.Get(); }
    const unsigned char* PeekImageDataIndexed() const override { return m_image.Get(); }

private:
    void ReadHeader(JTF_HEADER& header);
    bool ReadDirect(uint32_t format, int pixelCount);
    bool ReadIndexed(uint32_t format, int pixelCount);

    qlBinaryInputStream& m_stream;
    int64_t m_chunkEnd = -1;  ///< where the chunk being read ends; -1 outside Read
    bool m_valid = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_depth = 0;
    zlxImageBuffer<unsigned char> m_image;
    int32_t m_paletteEntryCount = 0;
    uint32_t m_palette[c_maxPaletteEntries] = {};
    bool m_opaque = true;
    bool m_alphaThreshold = false;
};
