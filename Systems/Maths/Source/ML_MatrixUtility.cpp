/*
 * Builds a rotation between two unit vectors from their cross and dot products, without
 * trigonometry; each row of the result is the image of one axis.
 */
#include "ML_MatrixUtility.h"

void mlMatrixUtility::MatrixFromVectorRotation(mlMatrix3x3& out, const mlVector3D& from, const mlVector3D& to)
{
    constexpr float parallelLimit = 1.1754944e-37f;  // |from x to|^2 at or below this: no axis to turn about
    const mlVector3D c = mlVectorCross(from, to);
    const float lengthSquared = c.MagnitudeSquared();
    if (!(lengthSquared > parallelLimit))
    {
        out = mlMatrix3x3Identity;
        return;
    }
    const float d = from * to;
    // For unit vectors this equals 1 / (1 + d): turning X onto Y has d = 0 and k = 1, so row 0
    // becomes (0, 1, 0).
    const float k = (1.0f - d) / lengthSquared;
    out = mlMatrix3x3({d + k * c.x * c.x, k * c.x * c.y + c.z, k * c.x * c.z - c.y},
                      {k * c.x * c.y - c.z, d + k * c.y * c.y, k * c.y * c.z + c.x},
                      {k * c.x * c.z + c.y, k * c.y * c.z - c.x, d + k * c.z * c.z});
}
