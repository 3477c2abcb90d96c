// Copies out of the embedded frame buffer: the display copy into the video interface's frame
// buffer, two bytes a pixel, and texture copies in any direct texel format.

#include <algorithm>
#include <cmath>
#include <vector>

#include "GXState.h"
#include "GXTexelCodec.h"
#include "PlatformControl.h"
#include "PlatformPicture.h"

namespace gx
{
namespace
{

// Fills colour and depth row by row, as a row of the rectangle is only part of a buffer row. There
// is no bounds check here: the rectangle must have come through Limit.
void Clear(const CopyRectangle& source)
{
    const State& state = GetState();
    const uint32_t color = uint32_t(state.clearColor.r) << 16 | uint32_t(state.clearColor.g) << 8 | state.clearColor.b;
    for (int y = source.top; y < source.top + source.height; ++y)
    {
        std::fill_n(Colors() + size_t(y) * c_efbWidth + size_t(source.left), size_t(source.width), color);
        std::fill_n(Depths() + size_t(y) * c_efbWidth + size_t(source.left), size_t(source.width), state.clearDepth);
    }
}

// Cuts a rectangle to the embedded frame buffer. The corner is limited first, so the subtractions
// cannot go below zero: in a buffer 640 wide, left 600 and width 100 give width 40, and left 700
// gives an empty rectangle at 640.
CopyRectangle Limit(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    CopyRectangle r;
    r.left = int(std::min(left, uint32_t(c_efbWidth)));
    r.top = int(std::min(top, uint32_t(c_efbHeight)));
    r.width = int(std::min(width, uint32_t(c_efbWidth) - uint32_t(r.left)));
    r.height = int(std::min(height, uint32_t(c_efbHeight) - uint32_t(r.top)));
    return r;
}

// Rounds to the nearest line and stops at the destination's height: 240 lines at 1.5 give 360, or
// 300 if the destination has only 300.
uint32_t ScaledLines(const State& state)
{
    const float lines = std::floor(float(state.displaySource.height) * state.displayScale + 0.5f);
    return uint32_t(std::clamp(lines, 0.0f, float(state.displayHeight)));
}

/// Two neighbouring pixels (0x00RRGGBB) as the external frame buffer holds them: luma of the left,
/// blue chroma of both, luma of the right, red chroma of both.
[[gnu::always_inline]] inline void EncodeFrameBufferPair(uint32_t left, uint32_t right, uint8_t out[4])
{
    // The weights are in 256ths and add up to 220, so black gives 16 and white (220 * 255 + 128)
    // >> 8 = 219, plus 16, is 235.
    const auto luma = [](int r, int g, int b) { return uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16); };
    const int r0 = int(left >> 16) & 255;
    const int g0 = int(left >> 8) & 255;
    const int b0 = int(left) & 255;
    const int r1 = int(right >> 16) & 255;
    const int g1 = int(right >> 8) & 255;
    const int b1 = int(right) & 255;
    // The pair shares its chroma, so it is taken from the mean of both pixels, halves rounded up.
    const int r = (r0 + r1 + 1) / 2;
    const int g = (g0 + g1 + 1) / 2;
    const int b = (b0 + b1 + 1) / 2;
    out[0] = luma(r0, g0, b0);
    // Each chroma row of weights adds up to zero, so a grey pair gives exactly 128. The extremes
    // are 16 and 240, so the cast to a byte loses nothing.
    out[1] = uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
    out[2] = luma(r1, g1, b1);
    out[3] = uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

}  // namespace

}  // namespace gx

// Undoes EncodeFrameBufferPair, apart from rounding and the shared chroma. Rows lie width * 2
// bytes apart, and `rgb` needs width * lines * 3 bytes.
void platform::DecodeFrameBuffer(const void* frameBuffer, int width, int lines, uint8_t* rgb)
{
    const auto* bytes = static_cast<const uint8_t*>(frameBuffer);
    // Some luma and chroma combinations lie outside RGB, so the results are limited before they
    // become bytes.
    const auto clamp = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    for (int y = 0; y < lines; ++y)
    {
        const uint8_t* row = bytes + size_t(y) * size_t(width) * 2;
        // Goes by pairs; with an odd width the last column of `rgb` is not written.
        for (int x = 0; x + 1 < width; x += 2)
        {
            const int u = row[2 * x + 1] - 128;
            const int v = row[2 * x + 3] - 128;
            for (int i = 0; i < 2; ++i)
            {
                // Stretches luma 16 to 235 back over the full range: 235 gives (298 * 219 + 128)
                // >> 8 = 255.
                const int c = 298 * (row[2 * (x + i)] - 16);
                uint8_t* out = rgb + (size_t(y) * size_t(width) + size_t(x + i)) * 3;
                out[0] = clamp((c + 409 * v + 128) >> 8);
                out[1] = clamp((c - 100 * u - 208 * v + 128) >> 8);
                out[2] = clamp((c + 516 * u + 128) >> 8);
            }
        }
    }
}

using namespace gx;

void GXSetCopyClear(GXColor color, uint32_t depth)
{
    GetState().clearColor = color;
    GetState().clearDepth = std::min(depth, c_maxDepth);
}

// Filter and gamma have no effect: the arguments are dropped and copies take the pixels as they
// are.
void GXSetCopyFilter(GXBool, const uint8_t[12][2], GXBool, const uint8_t[7]) {}
void GXSetDispCopyGamma(GXGamma) {}

void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height)
{
    GetState().displaySource = Limit(left, top, width, height);
}

void GXSetDispCopyDst(uint16_t width, uint16_t height)
{
    GetState().displayWidth = width;
    GetState().displayHeight = height;
}

// The answer rests on the source and destination set so far, so set those first. GXCopyDisp works
// the line count out again from the values it finds.
uint32_t GXSetDispCopyYScale(float scale)
{
    State& state = GetState();
    // A NaN or an infinity counts as 1, which keeps it out of the conversion to a line count.
    state.displayScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 4.0f) : 1.0f;
    return ScaledLines(state);
}

// A null destination skips the copy but still clears if asked.
void GXCopyDisp(void* destination, GXBool clear)
{
    State& state = GetState();
    const CopyRectangle& source = state.displaySource;
    if (destination != nullptr)
    {
        auto* out = static_cast<uint8_t*>(destination);
        // An odd width loses its last pixel, as pixels are written in pairs, but the distance
        // between rows still uses the full displayWidth.
        const int width = state.displayWidth & ~1;
        const uint32_t lines = ScaledLines(state);
        for (uint32_t line = 0; line < lines; ++line)
        {
            const int sourceRow = source.top + int(uint64_t(line) * uint32_t(source.height) / lines);
            const uint32_t* row = Colors() + size_t(sourceRow) * c_efbWidth + size_t(source.left);
            uint8_t* target = out + size_t(line) * size_t(state.displayWidth) * 2;
            // The pairs that lie wholly in the source go without a test of their own, so that they run as a
            // vector loop; a wider display takes black beyond the source.
            const int whole = std::min(width, source.width & ~1);
            for (int x = 0; x < whole; x += 2)
            {
                EncodeFrameBufferPair(row[x], row[x + 1], target + 2 * x);
            }
            for (int x = whole; x < width; x += 2)
            {
                // With an odd source width, the pair at the edge has the last source pixel on the
                // left and black on the right.
                const uint32_t left = x < source.width ? row[x] : 0;
                const uint32_t right = x + 1 < source.width ? row[x + 1] : 0;
                EncodeFrameBufferPair(left, right, target + 2 * x);
            }
        }
    }
    if (clear)
    {
        // Comes after the copy, which reads the very pixels this overwrites.
        Clear(source);
    }
}

void GXSetTexCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height)
{
    GetState().textureSource = Limit(left, top, width, height);
}

void GXSetTexCopyDst(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap)
{
    State& state = GetState();
    state.textureWidth = width;
    state.textureHeight = height;
    state.textureFormat = format;
    state.textureMipmap = mipmap != 0;
}

// Writes nothing for a null destination, an empty size, a format without a tile size or an indexed
// one; the clear is done all the same.
void GXCopyTex(void* destination, GXBool clear)
{
    State& state = GetState();
    const CopyRectangle& source = state.textureSource;
    const int width = state.textureWidth;
    const int height = state.textureHeight;
    if (destination != nullptr && width > 0 && height > 0 && gxTexelCodec::Tile(state.textureFormat).bytes != 0 &&
        !gxTexelCodec::IsIndexed(state.textureFormat))
    {
        platform::HostCodeScope host;
        // Each texel is the source pixel it covers, or the mean of the 2 x 2 it covers for a mip copy.
        const int step = state.textureMipmap ? 2 : 1;
        // Opaque black, red in the top byte and alpha in the lowest; texels wholly outside the
        // source keep it.
        std::vector<uint32_t> texels(size_t(width) * size_t(height), 0xFF);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                uint32_t sum[3] = {};
                int count = 0;
                for (int dy = 0; dy < step; ++dy)
                {
                    for (int dx = 0; dx < step; ++dx)
                    {
                        const int sx = x * step + dx;
                        const int sy = y * step + dy;
                        // Pixels beyond the source are left out of the mean instead of darkening
                        // it, so `count` may be less than step * step at the edge.
                        if (sx < source.width && sy < source.height)
                        {
                            const uint32_t c =
                                Colors()[size_t(source.top + sy) * c_efbWidth + size_t(source.left + sx)];
                            sum[0] += (c >> 16) & 255;
                            sum[1] += (c >> 8) & 255;
                            sum[2] += c & 255;
                            ++count;
                        }
                    }
                }
                if (count > 0)
                {
                    // Rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
                    const auto mean = [count](uint32_t s) { return (s + uint32_t(count) / 2) / uint32_t(count); };
                    texels[size_t(y) * size_t(width) + size_t(x)] =
                        mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | 0xFF;
                }
            }
        }
        auto* out = static_cast<uint8_t*>(destination);
        gxTexelCodec::Encode(texels.data(), width, height, state.textureFormat, out);
        ForgetTextures(out, out + gxTexelCodec::LevelSize(width, height, state.textureFormat));
    }
    if (clear)
    {
        Clear(source);
    }
}
