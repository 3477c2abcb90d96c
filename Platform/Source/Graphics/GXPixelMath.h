#pragma once

// The arithmetic that both pixel paths share, so that they give the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GXState.h"

namespace gx
{

inline constexpr uint32_t c_white = 0xFFFFFFFF;

/// Rounds to the nearest integer within [low, high]; NaN gives low.
inline int SaturatingRound(float value, int low, int high)
{
    if (!(value >= float(low)))
    {
        return low;
    }
    if (value >= float(high))
    {
        return high;
    }
    return int(value + 0.5f);
}

inline int ToByte(float value)
{
    return SaturatingRound(value, 0, 255);
}

inline uint32_t ToDepth(float value)
{
    return uint32_t(SaturatingRound(value, 0, int(c_maxDepth)));
}

/// x / 255, rounded, for 0 <= x <= 255 x 255 x 2.
inline int Divide255(int x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// A comparison of depths or alphas by one of the console's compare functions, of one value or of a lane of them:
/// `never` and `always` are what the two constant functions give in the result's type.
template <typename Value, typename Result>
[[gnu::always_inline]] inline Result CompareBy(uint32_t function, Value value, Value reference, Result never,
                                               Result always)
{
    switch (function)
    {
    case GX_NEVER:
        return never;
    case GX_LESS:
        return value < reference;
    case GX_EQUAL:
        return value == reference;
    case GX_LEQUAL:
        return value <= reference;
    case GX_GREATER:
        return value > reference;
    case GX_NEQUAL:
        return value != reference;
    case GX_GEQUAL:
        return value >= reference;
    default:
        return always;
    }
}

inline bool Compare(uint32_t function, uint32_t value, uint32_t reference)
{
    return CompareBy(function, value, reference, false, true);
}

inline bool AlphaPasses(const Pixel& pixel, int alpha)
{
    const bool first = Compare(pixel.alphaCompare0, uint32_t(alpha), pixel.alphaReference0);
    const bool second = Compare(pixel.alphaCompare1, uint32_t(alpha), pixel.alphaReference1);
    switch (pixel.alphaOp)
    {
    case GX_AOP_AND:
        return first && second;
    case GX_AOP_OR:
        return first || second;
    case GX_AOP_XOR:
        return first != second;
    default:
        return first == second;
    }
}

/// d + (1 - c) a + c b (or d minus it), biased and scaled, inputs 0 to 255.
inline int Combine(int a, int b, int c, int d, const CombinerInputs& inputs)
{
    const int mixed = Divide255(a * (255 - c) + b * c);
    int value = inputs.op == GX_TEV_SUB ? d - mixed : d + mixed;
    if (inputs.bias == GX_TB_ADDHALF)
    {
        value += 128;
    }
    else if (inputs.bias == GX_TB_SUBHALF)
    {
        value -= 128;
    }
    switch (inputs.scale)
    {
    case GX_CS_SCALE_2:
        value *= 2;
        break;
    case GX_CS_SCALE_4:
        value *= 4;
        break;
    case GX_CS_DIVIDE_2:
        value /= 2;
        break;
    default:
        break;
    }
    return inputs.clamp ? std::clamp(value, 0, 255) : std::clamp(value, -1024, 1023);
}

inline int BlendChannel(int source, int sourceFactor, int destination, int destinationFactor)
{
    return std::min(255, Divide255(source * sourceFactor + destination * destinationFactor));
}

/// 1 / (end - start) of a fog whose end lies beyond its start, else 0.
inline float FogScale(const Fog& fog)
{
    const float range = fog.end - fog.start;
    return range > 0.0f ? 1.0f / range : 0.0f;
}

/// The fog colour's share at an eye depth, 0 to 256.
inline int FogShare(const Fog& fog, float eyeZ)
{
    if (fog.type != GX_FOG_PERSP_LIN && fog.type != GX_FOG_PERSP_REVEXP)
    {
        return 0;
    }
    const float range = fog.end - fog.start;
    const float distance = -eyeZ - fog.start;
    float f = range > 0.0f ? distance * FogScale(fog) : (distance >= 0.0f ? 1.0f : 0.0f);
    f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
    if (fog.type == GX_FOG_PERSP_REVEXP)
    {
        f = f > 0.0f ? std::exp2(-8.0f * (1.0f - f)) : 0.0f;
    }
    return SaturatingRound(f * 256.0f, 0, 256);
}

/// log2 of a positive value, exact at powers of two and linear between them; very small for 0.
inline float ApproximateLog2(float value)
{
    if (!(value > 0.0f) || !std::isfinite(value))
    {
        return value > 0.0f ? 64.0f : -64.0f;
    }
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);  // 0.5 <= mantissa < 1
    return float(exponent - 1) + (2.0f * mantissa - 1.0f);
}

}  // namespace gx
