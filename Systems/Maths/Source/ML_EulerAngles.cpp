#include "ML_EulerAngles.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounding can carry a sine of a straight-up or straight-down turn just past 1, where asin has no answer.
float ArcSineClamped(float sine)
{
    return std::asin(std::clamp(sine, -1.0f, 1.0f));
}
}  // namespace

mlQuaternion mlQuaternionFromEulerAngles(const mlEulerAngles& angles)
{
    return mlQuaternion(mlAxis_Z, angles.z) * mlQuaternion(mlAxis_Y, angles.y) * mlQuaternion(mlAxis_X, angles.x);
}

mlQuaternion mlQuaternionFromHeadingPitchBank(float heading, float pitch, float bank)
{
    return mlQuaternion(mlAxis_Z, mlHalfPi - heading) * mlQuaternion(mlAxis_Y, -pitch) * mlQuaternion(mlAxis_X, bank);
}

mlEulerAngles mlEulerAnglesFromQuaternion(const mlQuaternion& q)
{
    constexpr float lockedCosine = 0.0005f;  // |cos y| at or below this: x and z turn about one axis
    mlMatrix3x3 m;
    m.SetRotation(q);
    const float y = -ArcSineClamped(m.row[0].z);
    if (std::fabs(std::cos(y)) > lockedCosine)
    {
        return {std::atan2(m.row[1].z, m.row[2].z), y, std::atan2(m.row[0].y, m.row[0].x)};
    }
    return {0.0f, y, std::atan2(-m.row[1].x, m.row[1].y)};
}

mlEulerAngles mlEulerAnglesFromDirection(const mlVector3D& d)
{
    return {0.0f, -ArcSineClamped(d.z), std::atan2(d.y, d.x)};
}
