/*
 * Turns pixel coordinates into an index into an image stored row by row, and answers 0 for a place
 * outside the image or when there is no image data.
 */
#include "ZLX_ImageFileFormat.h"

#include <algorithm>
#include <climits>

int zlxImageFileFormat::PixelIndex(int x, int y) const
{
    const int width = GetWidth();
    if (x < 0 || y < 0 || x >= width || y >= GetHeight())
    {
        return -1;
    }
    // Worked out in 64 bits and capped, since y * width can pass the range of int.
    return static_cast<int>(std::min<int64_t>(int64_t{x} + int64_t{y} * width, INT_MAX));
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
