/*
 * Loads a texture file by path into a zlTextureReaderImage through one of two format readers. Each
 * function opens the file, lets the format reader decode it, copies the flags and palette count
 * across, and passes the pixel buffer to TakeImage, which moves it into aligned memory. The two
 * functions are reached through pointers in zlTextureReaderBackEnd, set while this file's static
 * data is initialised.
 */
#include "NUX_MemoryAlignedBlock.h"
#include "QL_FileStreams.h"
#include "ZLX_JaskarTextureFormat.h"
#include "ZLX_PhotoshopFileFormat.h"
#include "ZL_TextureNative_GameCube.h"

#include <cstring>
#include <memory>

// The console texture's readers of ".jtf" and ".psd" files, installed before main.

namespace
{
/// Texture memory is read by the graphics processor in 32-byte lines.
constexpr int c_textureAlignment = 32;

/// The handed-over buffer of `bytes` bytes, copied into texture memory and freed.
bool TakeImage(void* data, int64_t bytes, zlTextureReaderImage& image)
{
    // Taking ownership first frees the buffer on every return, the failing ones included.
    const std::unique_ptr<unsigned char[]> owned(static_cast<unsigned char*>(data));
    // Allocate takes an int, so a larger size has to be refused before the cast.
    if (owned == nullptr || bytes <= 0 || bytes > INT_MAX)
    {
        return false;
    }
    auto block = std::make_unique<nuxMemoryAlignedBlock>();
    void* memory = block->Allocate(static_cast<int>(bytes), c_textureAlignment);
    if (memory == nullptr)
    {
        return false;
    }
    std::memcpy(memory, owned.get(), static_cast<size_t>(bytes));
    image.image = std::move(block);
    return true;
}

bool ReadJaskarTexture(const nuxString& path, zlTextureReaderImage& image)
{
    qlBinaryFileInputStream stream(path);
    if (!stream.Good())
    {
        return false;
    }
    zlxJaskarTextureFormat reader(stream);
    reader.Read();
    const int64_t pixels = int64_t{reader.GetWidth()} * reader.GetHeight();
    // Bits are rounded up to whole bytes: 15 pixels of 4 bits are 60 bits, and (60 + 7) / 8 gives
    // 8 bytes.
    const int64_t bytes = (pixels * reader.GetDepth() + 7) / 8;
    image.indexed = reader.IsIndexed();
    image.opaque = reader.IsOpaque();
    image.alphaThreshold = reader.IsAlphaThreshold();
    image.paletteEntries = reader.GetPaletteEntryCount();
    return TakeImage(reader.GetImageData(), bytes, image);
}

bool ReadPhotoshopImage(const nuxString& path, zlTextureReaderImage& image)
{
    qlBinaryFileInputStream stream(path);
    if (!stream.Good())
    {
        return false;
    }
    // The constructor already reads the file, so unlike the function above there is no call to
    // Read.
    zlxPhotoshopFileFormat reader(stream);
    const int64_t bytes = int64_t{reader.GetWidth()} * reader.GetHeight() * 4;
    image.indexed = reader.GetPaletteEntryCount() > 0;
    image.opaque = reader.IsOpaque();
    image.alphaThreshold = reader.IsAlphaThreshold();
    image.paletteEntries = reader.GetPaletteEntryCount();
    return TakeImage(reader.GetImageData(), bytes, image);
}

const bool s_areReadersInstalled = [] {
    zlTextureReaderBackEnd::g_readJaskarTexture = &ReadJaskarTexture;
    zlTextureReaderBackEnd::g_readPhotoshopImage = &ReadPhotoshopImage;
    return true;
}();
}  // namespace
