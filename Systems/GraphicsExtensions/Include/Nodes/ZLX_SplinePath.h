#pragma once

#include "ML_Vector3D.h"

#include <cstdint>
#include <vector>

/// A closed path through control points, sampled by a parameter measured in control points: t = i + f
/// reaches point i at f = 0, and after the last point comes the first. Owned by its spline node.
struct zlxSplinePath
{
    enum InterpolationMode : int32_t
    {
        InterpolationMode_Linear = 0,
        InterpolationMode_Cubic = 1,  ///< uniform cubic B-spline: passes near, not through, the points
    };

    /// By the mode: linear, cubic, or for any other mode the zero vector; also zero without points. A negative
    /// t counts back from the first point.
    mlVector3D GetPosition(float t) const;
    mlVector3D GetPositionCubic(float t) const;

    int GetPointCount() const { return static_cast<int>(m_points.size()); }

    std::vector<mlVector3D> m_points;  ///< in the node's space
    int32_t m_interpolationMode = InterpolationMode_Cubic;

private:
    /// Point i, wrapped round the closed path.
    const mlVector3D& Point(int64_t index) const;
};
