#pragma once

#include "NUX_String.h"
#include "ZLX_ImageFileFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

class qlBinaryInputStream;

/// Reads the merged image of a Photoshop ".psd" file (8 bits a channel), raw or PackBits-packed, into ARGB words:
/// planes 0 to 3 fill red, green, blue and alpha, bytes of no plane stay those of opaque black, and an image of 4
/// or more channels is not opaque. Indexed images (colour mode 2) also give their indices, and their palette holds
/// as many entries as the highest index used + 1; a transparency index makes its entry the mean colour of the
/// others with alpha 0. Other colour modes are read plane by plane as listed (grey comes out red).
///
/// The whole file is read by the constructor. A file that ends before its image data is reported and read on;
/// runs of packed data are kept within their row and within the data.
class zlxPhotoshopFileFormat : public zlxImageFileFormat
{
public:
    static constexpr uint16_t c_indexedColourMode = 2;
    static constexpr int c_paletteEntries = 256;
    static constexpr uint16_t c_resourcePaletteCount = 1046;
    static constexpr uint16_t c_resourceTransparencyIndex = 1047;
    static constexpr uint16_t c_noTransparencyIndex = 0xFFFF;

    /// The image-resource reader: holds the stream.
    class ResourceParser
    {
    public:
        explicit ResourceParser(qlBinaryInputStream& stream) : m_stream(stream) {}
        /// A length byte and that many characters.
        nuxString GetPascalString();

    private:
        qlBinaryInputStream& m_stream;
    };

    struct Header
    {
        uint32_t signature = 0;
        uint16_t version = 0;
        int16_t channels = 0;
        uint32_t height = 0;
        uint32_t width = 0;
        uint16_t depth = 0;
        uint32_t colourMode = 0;
    };

    struct ChannelRecord
    {
        int16_t id = 0;
        int32_t dataLength = 0;
        std::unique_ptr<unsigned char[]> data;
    };

    struct Image
    {
        std::unique_ptr<uint32_t[]> palette;  ///< null when there is none
        int32_t paletteEntryCount = 0;
        bool opaque = true;
        bool alphaThreshold = false;
        zlxImageBuffer<uint32_t> pixels;        ///< width x height ARGB words
        zlxImageBuffer<unsigned char> indices;  ///< width x height bytes, indexed mode only
        int32_t layerCount = 0;
        /// The merged image as one layer of channel records.
        std::vector<ChannelRecord> channels;
    };

    /// Reads the whole file; the caller keeps the stream open while it does.
    explicit zlxPhotoshopFileFormat(qlBinaryInputStream& stream);

    /// Always false, as games expect: whether an image was read tells GetImageData().
    bool IsValid() const override { return false; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void* GetImageData() override { return m_image->pixels.HandOver(); }
    unsigned char* GetImageDataIndexed() override { return m_image->indices.HandOver(); }
    int GetPaletteEntryCount() const override { return m_image->paletteEntryCount; }
    const uint32_t* GetPaletteEntryArray() const override { return m_image->palette.get(); }
    bool IsOpaque() const override { return m_image->opaque; }
    bool IsAlphaThreshold() const override { return m_image->alphaThreshold; }

    const Header& GetHeader() const { return *m_header; }

protected:
    const void* PeekImageData() const override { return m_image->pixels.Get(); }
    const unsigned char* PeekImageDataIndexed() const override { return m_image->indices.Get(); }

private:
    void Read();
    void ReadColourModeData();
    void ReadImageResources();
    void ApplyTransparencyIndex(int index);
    void ReadImageData();
    /// Plane `plane` into byte `shift` / 8 of every pixel.
    void FillPlane(const unsigned char* plane, int shift);
    void TakeIndices();

    std::unique_ptr<ResourceParser> m_resourceParser;
    std::unique_ptr<Header> m_header;
    std::unique_ptr<Image> m_image;
    qlBinaryInputStream& m_stream;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_paletteSize = 0;  ///< entries read into the palette
};

/// Unpacks PackBits data: a header byte n of 0 to 127 copies the next n + 1 bytes, -1 to -127 repeats the next
/// byte 1 - n times, -128 is passed over. Writes `count` bytes to `out` (zeros after the data runs out), reading
/// at most `inCount` bytes of `in`; a run is cut at both ends. Answers the bytes read.
int DecompressRLEData(unsigned char* out, const unsigned char* in, int count, int inCount);
