#pragma once

#include "ML_Vector3D.h"

class mlQuaternion;

/// An affine transform for row vectors: rows 0 to 2 are the images of the X, Y and Z axes and row 3 is the
/// translation, so a point p maps to p.x row[0] + p.y row[1] + p.z row[2] + row[3].
class mlMatrix3x4
{
public:
    static constexpr int c_translationRow = 3;

    constexpr mlMatrix3x4() = default;
    constexpr mlMatrix3x4(const mlVector3D& imageOfX, const mlVector3D& imageOfY, const mlVector3D& imageOfZ,
                          const mlVector3D& translation)
        : row{imageOfX, imageOfY, imageOfZ, translation}
    {
    }

    constexpr const mlVector3D& GetTranslation() const { return row[c_translationRow]; }
    constexpr void SetTranslation(const mlVector3D& translation) { row[c_translationRow] = translation; }

    /// Sets rows 0 to 2 to the rotation of a unit quaternion and keeps the translation.
    void SetRotation(const mlQuaternion& rotation);

    constexpr mlVector3D TransformVector(const mlVector3D& v) const
    {
        return row[0] * v.x + row[1] * v.y + row[2] * v.z;
    }
    constexpr mlVector3D TransformPoint(const mlVector3D& p) const { return TransformVector(p) + GetTranslation(); }

    /// TransformPoint of each of `count` points; nothing for a count below 1. `out` may be `in`.
    void TransformPoints(mlVector3D* out, const mlVector3D* in, int count) const;

    /// Component i is row[i] . v: the inverse of TransformVector when rows 0 to 2 are a rotation.
    constexpr mlVector3D TransformVectorByTranspose(const mlVector3D& v) const
    {
        return {row[0] * v, row[1] * v, row[2] * v};
    }
    /// Component i is row[i] . (p - translation): the inverse of TransformPoint for a rigid transform.
    constexpr mlVector3D TransformPointByTranspose(const mlVector3D& p) const
    {
        return TransformVectorByTranspose(p - GetTranslation());
    }

    mlVector3D row[4];
};

extern const mlMatrix3x4 mlMatrix3x4Identity;
