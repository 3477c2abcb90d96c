#pragma once

#include "ML_Matrix3x4.h"

#include <cstdint>

/// Outcode bits: the sides of the normalised box (-1 to 1 on each axis) that a point lies beyond.
enum plCollisionOutcode : uint32_t
{
    plCollisionOutcode_PositiveX = 0x1,
    plCollisionOutcode_NegativeX = 0x2,
    plCollisionOutcode_PositiveY = 0x4,
    plCollisionOutcode_NegativeY = 0x8,
    plCollisionOutcode_PositiveZ = 0x10,
    plCollisionOutcode_NegativeZ = 0x20,
    plCollisionOutcode_All = 0x3F,
};

/// The outcode of a point in a box's normalised frame; a point on a face counts as inside.
uint32_t plCollisionGetOutcode(const mlVector3D& point);

/// One corner of the other box, in this box's normalised frame.
struct plCollisionBoxPointCache
{
    mlVector3D m_point;
    uint32_t m_outcode = 0;
};

/// The other box seen from one box, in that box's normalised frame: the matrix of GetCacheMatrix
/// (plCollisionModelBox), the outcode of the other box's bounding box, and its 8 corners numbered as the box's own.
struct plCollisionBoxCache
{
    static constexpr int c_pointCount = 8;

    /// The outcode of the bounding box of the other box, from the matrix alone.
    void BuildOutcode();

    mlMatrix3x4 m_matrix;
    uint32_t m_outcode = 0;
    plCollisionBoxPointCache m_points[c_pointCount];
};
