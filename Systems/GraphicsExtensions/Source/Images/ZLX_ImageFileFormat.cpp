#include "ZLX_ImageFileFormat.h"

int zlxImageFileFormat::PixelIndex(int x, int y) const
{
    const int width = GetWidth();
    if (x < 0 || y < 0 || x >= width || y >= GetHeight())
    {
        return -1;
    }
    return x + y * width;
}

uint32_t zlxImageFileFormat::GetPixel(int x, int y)
{
    const auto* pixels = static_cast<const uint32_t*>(PeekImageData());
    const int index = PixelIndex(x, y);
    return pixels != nullptr && index >= 0 ? pixels[index] : 0;
}

unsigned char zlxImageFileFormat::GetPixelIndexed(int x, int y)
{
    const unsigned char* indices = PeekImageDataIndexed();
    const int index = PixelIndex(x, y);
    return indices != nullptr && index >= 0 ? indices[index] : 0;
}
