#include "ML_Trigonometry.h"

#include <cmath>

void mlSinCos(float angle, float& sine, float& cosine)
{
    sine = std::sin(angle);
    cosine = std::cos(angle);
}

float mlArcCosFast(float x)
{
    constexpr float rootTwo = 1.41421356f;
    constexpr float curvature = 0.15658283f;
    if (x >= 0.0f)
    {
        const float t = 1.0f - x;
        return rootTwo * mlSquareRoot(t) + curvature * t * t;
    }
    const float t = 1.0f + x;
    return mlPi - rootTwo * mlSquareRoot(t) - curvature * t * t;
}

float mlAngleNormalise(float angle)
{
    constexpr float turnsPerRadian = 0.15915494f;
    constexpr float offset = 100.5f;  // keeps the turn count positive for angles above -201 pi
    const float turns = angle * turnsPerRadian + offset;
    return mlTwoPi * (turns - std::trunc(turns) - 0.5f);
}

float mlAngleInterpolate(float t, float from, float to)
{
    const float difference = from - to;
    if (difference > mlPi || difference < -mlPi)
    {
        // The remainder to a whole number of turns lies in [-pi, pi] and is exact, however many turns there are.
        from = to + std::remainder(difference, mlTwoPi);
    }
    return from + t * (to - from);
}
