#pragma once

#include "ML_Matrix3x3.h"
#include "ML_Matrix3x4.h"
#include "ML_Vector3D.h"

/// Scales `vector` back to `limit` when it is longer.
inline void plClampMagnitude(mlVector3D& vector, float limit)
{
    const float squared = vector.MagnitudeSquared();
    if (squared > limit * limit)
    {
        vector *= limit / mlSquareRoot(squared);
    }
}

/// R diag(moments) R^T for the rotation whose rows are the images of the body's axes (`rotation`'s rows 0 to 2).
inline mlMatrix3x3 plRotateDiagonal(const mlMatrix3x4& rotation, const mlVector3D& moments)
{
    const mlVector3D& x = rotation.row[0];
    const mlVector3D& y = rotation.row[1];
    const mlVector3D& z = rotation.row[2];
    return {x * (moments.x * x.x) + y * (moments.y * y.x) + z * (moments.z * z.x),
            x * (moments.x * x.y) + y * (moments.y * y.y) + z * (moments.z * z.y),
            x * (moments.x * x.z) + y * (moments.y * y.z) + z * (moments.z * z.z)};
}
