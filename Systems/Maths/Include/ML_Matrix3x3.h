#pragma once

#include "ML_Vector3D.h"

class mlQuaternion;

/// A 3x3 matrix for row vectors: its rows are the images of the X, Y and Z axes, and v maps to
/// v.x row[0] + v.y row[1] + v.z row[2].
class mlMatrix3x3
{
public:
    constexpr mlMatrix3x3() = default;
    constexpr mlMatrix3x3(const mlVector3D& imageOfX, const mlVector3D& imageOfY, const mlVector3D& imageOfZ)
        : row{imageOfX, imageOfY, imageOfZ}
    {
    }

    constexpr mlVector3D Transform(const mlVector3D& v) const { return row[0] * v.x + row[1] * v.y + row[2] * v.z; }

    /// The rotation of a unit quaternion, the same matrix as mlMatrix3x4::SetRotation builds.
    void SetRotation(const mlQuaternion& rotation);

    mlVector3D row[3];
};

extern const mlMatrix3x3 mlMatrix3x3Identity;
