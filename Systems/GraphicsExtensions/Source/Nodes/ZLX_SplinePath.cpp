/*
 * Evaluates a looping path over control points, as straight segments or as a uniform cubic
 * B-spline. The whole part of `t` picks the segment, the fraction the place on it, and Point wraps
 * the index, so the path closes on itself. An empty path gives a default vector.
 */
#include "ZLX_SplinePath.h"

#include "ML_FloatToInteger.h"

#include <cmath>

namespace
{
constexpr float c_sixth = 0.16666667f;

/// The whole points before `t` and the fraction after them.
void Split(float t, int64_t& index, float& fraction)
{
    const float whole = std::floor(t);
    index = mlFloatToInteger<int64_t>(whole);
    fraction = t - whole;
}
}  // namespace

const mlVector3D& zlxSplinePath::Point(int64_t index) const
{
    const auto count = static_cast<int64_t>(m_points.size());
    // A remainder keeps the dividend's sign, hence the second step: index -1 of 5 points gives 4.
    // Callers rule out an empty list first.
    return m_points[static_cast<size_t>((index % count + count) % count)];
}

mlVector3D zlxSplinePath::GetPosition(float t) const
{
    if (m_interpolationMode == InterpolationMode_Cubic)
    {
        return GetPositionCubic(t);
    }
    if (m_interpolationMode != InterpolationMode_Linear || m_points.empty())
    {
        return {};
    }
    int64_t index = 0;
    float fraction = 0.0f;
    Split(t, index, fraction);
    return mlInterpolate(fraction, Point(index), Point(index + 1));
}

mlVector3D zlxSplinePath::GetPositionCubic(float t) const
{
    if (m_points.empty())
    {
        return {};
    }
    int64_t index = 0;
    float f = 0.0f;
    Split(t, index, f);
    const float f2 = f * f;
    const float f3 = f2 * f;
    // The weights add up to 6. At f = 0 they are 1, 4, 1, 0, so the curve passes near its points,
    // not through them.
    return (Point(index) * (1.0f - 3.0f * f + 3.0f * f2 - f3) + Point(index + 1) * (4.0f - 6.0f * f2 + 3.0f * f3) +
            Point(index + 2) * (1.0f + 3.0f * f + 3.0f * f2 - 3.0f * f3) + Point(index + 3) * f3) *
           c_sixth;
}
