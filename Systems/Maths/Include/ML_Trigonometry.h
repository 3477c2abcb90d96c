#pragma once

#include "ML_Scalar.h"

/// Sine and cosine of an angle in radians, through the C library.
void mlSinCos(float angle, float& sine, float& cosine);

/// Polynomial sine for per-frame use, meant for x in [-pi, pi]: within 6e-6 of the true sine on [-pi/2, pi/2]
/// and within 5e-4 towards the ends.
constexpr float mlSinFast(float x)
{
    const float c = x * x;
    return x * (1.0000069f + c * (-0.16666771f + c * (0.0083330255f + c * (-0.0001980755f + c * 2.4928e-6f))));
}

/// atan(a / b) for positive a and b, by a polynomial about pi/4; within 3e-7 of the true angle.
/// Other signs are outside its range and give meaningless angles.
constexpr float mlArcTan2Fast(float a, float b)
{
    constexpr float quarterPi = 0.78539819f;
    const float u = (a - b) / (a + b);
    const float c = u * u;
    const float arcTanU =
        u * (0.99999934f +
             c * (-0.33329856f +
                  c * (0.19946536f +
                       c * (-0.13908534f +
                            c * (0.096420042f + c * (-0.055909887f + c * (0.021861229f + c * -0.0040540579f)))))));
    return quarterPi + arcTanU;
}

/// A rough arccosine for x in [-1, 1], within 0.01 rad, for per-frame use; exact at 1 and close at 0 and -1.
float mlArcCosFast(float x);

/// The same angle in [-pi, pi). Exact in range for angles above -201 pi; below that the result lies below -pi.
float mlAngleNormalise(float angle);

/// from + t (to - from) the shorter way round: `from` first moves by whole turns to within pi of `to`.
/// Any difference ends; an infinite or NaN angle gives NaN.
float mlAngleInterpolate(float t, float from, float to);
