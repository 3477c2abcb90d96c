#pragma once

#include "ML_Matrix3x4.h"
#include "ML_Vector4D.h"

/// A 4x4 matrix for row vectors, as the device's transforms are; row 3 holds the translation of an affine one.
class mlMatrix4x4
{
public:
    constexpr mlMatrix4x4() = default;
    constexpr mlMatrix4x4(const mlVector4D& row0, const mlVector4D& row1, const mlVector4D& row2,
                          const mlVector4D& row3)
        : row{row0, row1, row2, row3}
    {
    }

    /// The rows of `m` with 0 appended and its translation with 1 appended.
    constexpr mlMatrix4x4(const mlMatrix3x4& m)
        : row{Widen(m.row[0], 0.0f), Widen(m.row[1], 0.0f), Widen(m.row[2], 0.0f), Widen(m.row[3], 1.0f)}
    {
    }

    /// v.x row[0] + v.y row[1] + v.z row[2] + v.w row[3].
    constexpr mlVector4D TransformVector(const mlVector4D& v) const
    {
        return row[0] * v.x + row[1] * v.y + row[2] * v.z + row[3] * v.w;
    }

    mlVector4D row[4];

private:
    static constexpr mlVector4D Widen(const mlVector3D& v, float w) { return {v.x, v.y, v.z, w}; }
};

extern const mlMatrix4x4 mlMatrix4x4Identity;
