#pragma once

// The exact colours of the embedded frame buffer, read back through a texture copy, for every test that
// draws in pixels.

#include <cstdint>
#include <vector>

namespace gxTest
{

/// The colours of a rectangle, 0xRRGGBBFF, row by row.
std::vector<uint32_t> Read(int left, int top, int width, int height);
uint32_t ReadPixel(int x, int y);

/// Packs r, g, b into the form Read gives.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r << 24 | g << 16 | b << 8 | 0xFF;
}

}  // namespace gxTest
