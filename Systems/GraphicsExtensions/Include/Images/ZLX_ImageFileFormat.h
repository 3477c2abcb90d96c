#pragma once

#include <cstddef>
#include <cstdint>

class qlBinaryInputStream;

/// A reader of one image file into 32-bit ARGB pixels (0xAARRGGBB), row after row, or palette indices with a
/// palette, for the texture loader. Readers never answer true from IsValid: a read worked when GetImageData()
/// gives a buffer.
///
/// The decoded buffers are handed over: once GetImageData() or GetImageDataIndexed() has returned a buffer, it
/// belongs to the caller, who frees it with delete[] as unsigned char (every buffer is made by new unsigned char[]),
/// and the reader's destructor leaves it alone. Every buffer not handed out is the reader's. GetPixel and
/// GetPixelIndexed read the buffers without handing them out, so a caller that took a buffer keeps it alive while it
/// still asks for pixels.
class zlxImageFileFormat
{
public:
    zlxImageFileFormat() = default;
    /// Keeps nothing of the stream.
    explicit zlxImageFileFormat(qlBinaryInputStream& /*stream*/) {}
    zlxImageFileFormat(const zlxImageFileFormat&) = delete;
    zlxImageFileFormat& operator=(const zlxImageFileFormat&) = delete;
    virtual ~zlxImageFileFormat() = default;

    virtual bool IsValid() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// ARGB words, or the index bytes of an indexed image; null when nothing was read.
    virtual void* GetImageData() = 0;
    /// One palette index a byte; the base has none.
    virtual unsigned char* GetImageDataIndexed() { return nullptr; }
    /// The ARGB word of a pixel; 0 outside the image or without one.
    virtual uint32_t GetPixel(int x, int y);
    /// The palette index of a pixel; 0 outside the image or without one.
    virtual unsigned char GetPixelIndexed(int x, int y);
    virtual int GetPaletteEntryCount() const { return 0; }
    /// ARGB words; the base has none.
    virtual const uint32_t* GetPaletteEntryArray() const { return nullptr; }
    virtual bool IsOpaque() const { return true; }
    /// Alpha is only ever 0 or 255.
    virtual bool IsAlphaThreshold() const { return false; }

protected:
    /// The linear index of a pixel, or -1 outside the image.
    int PixelIndex(int x, int y) const;
    /// The buffers as the base reads them for GetPixel and GetPixelIndexed, without handing them out.
    virtual const void* PeekImageData() const = 0;
    virtual const unsigned char* PeekImageDataIndexed() const { return nullptr; }
};

/// A decoded buffer that the reader owns until a getter hands it to the caller. Words are kept in bytes from
/// new unsigned char[], aligned for any element.
template <typename Element>
class zlxImageBuffer
{
public:
    zlxImageBuffer() = default;
    zlxImageBuffer(const zlxImageBuffer&) = delete;
    zlxImageBuffer& operator=(const zlxImageBuffer&) = delete;
    ~zlxImageBuffer() { Free(); }

    /// `count` zeroed elements; the caller has checked that they can exist.
    void Allocate(size_t count)
    {
        Free();
        m_bytes = new unsigned char[count * sizeof(Element) + 1]();
        m_owned = true;
    }
    Element* Get() const { return reinterpret_cast<Element*>(m_bytes); }
    /// The buffer is the caller's from now on; the reader still reads it.
    Element* HandOver()
    {
        m_owned = false;
        return Get();
    }
    void Free()
    {
        if (m_owned)
        {
            delete[] m_bytes;
        }
        m_bytes = nullptr;
        m_owned = false;
    }

private:
    unsigned char* m_bytes = nullptr;
    bool m_owned = false;
};
