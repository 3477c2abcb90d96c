#pragma once

#include "ML_Scalar.h"
#include "PL_CollisionBoxCache.h"
#include "PL_CollisionModelBox.h"

// Small helpers of the models and the narrow-phase tests; the box sides are those of a box's normalised frame (-1 to
// 1 on each axis).

inline constexpr int plAxisCount = 3;
/// Face k + 3 of a box faces away from face k.
inline constexpr int plOppositeFace = 3;

/// Where a segment (parameter 0 to 1) enters and leaves a sphere: the roots of a t^2 + b t + c = 0, with `a`, the
/// squared length of the segment, held at `smallestA` or more so that a very short one still places them. False
/// when the line misses the sphere, or both roots lie before 0 or both past 1.
inline bool plSphereCrossing(float a, float b, float c, float smallestA, float& entry, float& exit)
{
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
    {
        return false;
    }
    const float root = mlSquareRoot(discriminant);
    const float divisor = a > smallestA ? a : smallestA;
    entry = 0.5f / divisor * (-b - root);
    exit = 0.5f / divisor * (-b + root);
    return !((entry < 0.0f && exit < 0.0f) || (entry > 1.0f && exit > 1.0f));
}

inline float plAbsolute(float value)
{
    return value < 0.0f ? -value : value;
}

/// The box that a path holds for a box source.
inline const plCollisionModelBox& plAsBox(const plCollisionModel* model)
{
    return static_cast<const plCollisionModelBox&>(*model);
}

inline float plComponent(const mlVector3D& vector, int axis)
{
    return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z);
}

/// A face of the normalised box: its index and the coordinate (1 or -1) where it lies; face -1 for none.
struct plBoxSide
{
    int m_face = -1;
    float m_bound = 0.0f;
};

/// The side along `axis` among the outcode bits: the positive one first.
inline plBoxSide plSideLeft(uint32_t outcode, int axis)
{
    const uint32_t positive = plCollisionOutcode_PositiveX << (2 * axis);
    const uint32_t negative = plCollisionOutcode_NegativeX << (2 * axis);
    if ((outcode & positive) != 0)
    {
        return {axis, 1.0f};
    }
    if ((outcode & negative) != 0)
    {
        return {axis + plOppositeFace, -1.0f};
    }
    return {};
}

/// Whether the two coordinates other than `axis` lie strictly within the face.
inline bool plWithinFace(const mlVector3D& point, int axis)
{
    const int u = (axis + 1) % plAxisCount;
    const int v = (axis + 2) % plAxisCount;
    return plAbsolute(plComponent(point, u)) < 1.0f && plAbsolute(plComponent(point, v)) < 1.0f;
}

inline void plSetComponent(mlVector3D& vector, int axis, float value)
{
    (axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z)) = value;
}

/// Whether the two coordinates other than `axis` lie within the face or on its border.
inline bool plWithinFaceOrOn(const mlVector3D& point, int axis)
{
    const int u = (axis + 1) % plAxisCount;
    const int v = (axis + 2) % plAxisCount;
    return plAbsolute(plComponent(point, u)) <= 1.0f && plAbsolute(plComponent(point, v)) <= 1.0f;
}
