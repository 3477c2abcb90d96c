#pragma once

#include <bit>
#include <cstdint>

/// The largest float that the engine treats as a real value: 3.4028235e37, a tenth of the type's own maximum.
/// Radii, distances and getters that have no value to give use it as "unbounded".
inline constexpr float mlFloatMax = 3.4028235e37f;

/// Angles are radians, as single-precision constants.
inline constexpr float mlPi = 3.14159265f;
inline constexpr float mlHalfPi = 1.5707964f;
inline constexpr float mlTwoPi = 6.2831855f;

/// True unless the value is a NaN or an infinity, read from the bit pattern so that no comparison can trap.
constexpr bool mlIsValid(float value)
{
    constexpr uint32_t exponentMask = 0x7F800000u;
    return (std::bit_cast<uint32_t>(value) & exponentMask) != exponentMask;
}

/// The square root as the processor gives it: a reciprocal-root estimate refined by three Newton steps, times the
/// value. The steps run in double precision, as the processor's registers hold them, and the result is rounded once,
/// so that exact squares give exact roots (a unit vector keeps length 1) and any other root is within an ulp; the
/// same bits on every processor. A value at or below zero, a NaN and infinity come back unchanged.
constexpr float mlSquareRoot(float value)
{
    constexpr float smallestNormal = 1.17549435e-38f;
    constexpr float denormalScale = 16777216.0f;         // 2^24 lifts any denormal into the normal range...
    constexpr float denormalRootScale = 1.0f / 4096.0f;  // ...and 2^-12 takes its root back down.
    constexpr uint32_t estimateBias = 0x5F3759DFu;       // halving and negating the exponent gives 1/sqrt within 3.5%

    if (!(value > 0.0f) || !mlIsValid(value))
    {
        return value;
    }
    if (value < smallestNormal)
    {
        return mlSquareRoot(value * denormalScale) * denormalRootScale;
    }
    const double wide = value;
    double reciprocal = std::bit_cast<float>(estimateBias - (std::bit_cast<uint32_t>(value) >> 1));
    for (int step = 0; step < 3; ++step)
    {
        reciprocal = reciprocal * (3.0 - wide * reciprocal * reciprocal) * 0.5;
    }
    return static_cast<float>(wide * reciprocal);
}

/// a (1 - t) + b t.
constexpr float mlInterpolate(float t, float a, float b)
{
    return a * (1.0f - t) + b * t;
}
