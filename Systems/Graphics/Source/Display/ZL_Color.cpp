/*
 * Packs a float colour into one 32-bit word with alpha in the top byte, then red, green and blue,
 * and clamps colours in place.
 */
#include "ZL_Color.h"

#include "ML_FloatToInteger.h"

namespace
{
constexpr float c_channelScale = 255.0f;
constexpr uint32_t c_channelMask = 0xFF;
constexpr int c_alphaShift = 24;
constexpr int c_redShift = 16;
constexpr int c_greenShift = 8;

// Channels must already lie in 0 to 1: the mask wraps rather than saturates, so 2.0 becomes 510,
// which is 0x1FE, and keeps 0xFE.
uint32_t PackChannel(float value, int shift)
{
    return (static_cast<uint32_t>(mlFloatToInteger(value * c_channelScale)) & c_channelMask) << shift;
}

float ClampChannel(float value)
{
    // The negated test also sends NaN to 0, which a plain value < 0 test would let through.
    if (!(value >= 0.0f))
    {
        return 0.0f;
    }
    return value > 1.0f ? 1.0f : value;
}
}  // namespace

uint32_t zlColorPack(const zlColor& color)
{
    return PackChannel(color.a, c_alphaShift) | PackChannel(color.r, c_redShift) | PackChannel(color.g, c_greenShift) |
           PackChannel(color.b, 0);
}

void zlColorClampToValidRange(zlColor& color)
{
    color.r = ClampChannel(color.r);
    color.g = ClampChannel(color.g);
    color.b = ClampChannel(color.b);
    color.a = ClampChannel(color.a);
}
