/*
 * Builds, multiplies, transposes and inverts the row-vector matrices. Both SetRotation methods
 * share one quaternion expansion, and the products push the rows of b through a. Results are
 * completed in temporaries before out is assigned, which is what lets out be one of the inputs.
 */
#include "ML_MatrixOperations.h"
#include "ML_Quaternion.h"

namespace
{
// The rows of the rotation of a unit quaternion; also what mlQuaternion::TransformVector computes.
void RotationRows(mlVector3D (&rows)[3], const mlQuaternion& q)
{
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float xy = q.x * q.y;
    const float xz = q.x * q.z;
    const float yz = q.y * q.z;
    const float wx = q.w * q.x;
    const float wy = q.w * q.y;
    const float wz = q.w * q.z;
    // The terms 1 - 2(...) hold only for unit length. A quarter turn about Z has w = z = 0.7071,
    // so zz = wz = 0.5 and this row is (0, 1, 0): X turns onto Y.
    rows[0] = {1.0f - 2.0f * yy - 2.0f * zz, 2.0f * xy + 2.0f * wz, 2.0f * xz - 2.0f * wy};
    rows[1] = {2.0f * xy - 2.0f * wz, 1.0f - 2.0f * xx - 2.0f * zz, 2.0f * yz + 2.0f * wx};
    rows[2] = {2.0f * xz + 2.0f * wy, 2.0f * yz - 2.0f * wx, 1.0f - 2.0f * xx - 2.0f * yy};
}
}  // namespace

void mlMatrix3x3::SetRotation(const mlQuaternion& rotation)
{
    RotationRows(row, rotation);
}

void mlMatrix3x4::SetRotation(const mlQuaternion& rotation)
{
    // RotationRows takes an array of exactly three rows and this matrix has four, hence the local
    // copy; row 3 stays untouched.
    mlVector3D rotationRows[3];
    RotationRows(rotationRows, rotation);
    row[0] = rotationRows[0];
    row[1] = rotationRows[1];
    row[2] = rotationRows[2];
}

void mlMatrix3x4::TransformPoints(mlVector3D* out, const mlVector3D* in, int count) const
{
    for (int index = 0; index < count; ++index)
    {
        // Each point is read in full before its slot is written, so working in place is fine; an
        // out that starts partway into in would overwrite points still to be read.
        out[index] = TransformPoint(in[index]);
    }
}

void mlMatrixMultiply(mlMatrix3x4& out, const mlMatrix3x4& a, const mlMatrix3x4& b)
{
    // Rows 0 to 2 of b are directions and skip a's translation; only b's translation is
    // transformed as a point.
    out = mlMatrix3x4(a.TransformVector(b.row[0]), a.TransformVector(b.row[1]), a.TransformVector(b.row[2]),
                      a.TransformPoint(b.GetTranslation()));
}

void mlMatrixMultiply(mlMatrix4x4& out, const mlMatrix4x4& a, const mlMatrix4x4& b)
{
    // No row needs special treatment: its w decides how much of a's row 3 it picks up, 0 for an
    // axis and 1 for an affine translation.
    out = mlMatrix4x4(a.TransformVector(b.row[0]), a.TransformVector(b.row[1]), a.TransformVector(b.row[2]),
                      a.TransformVector(b.row[3]));
}

void mlMatrixMultiply(mlMatrix3x3& out, const mlMatrix3x4& a, const mlMatrix3x3& b)
{
    out = mlMatrix3x3(a.TransformVector(b.row[0]), a.TransformVector(b.row[1]), a.TransformVector(b.row[2]));
}

void mlMatrixTranspose(mlMatrix3x3& out, const mlMatrix3x3& m)
{
    // This is a reference, not a copy, so out must not be written element by element.
    const mlVector3D(&r)[3] = m.row;
    out = mlMatrix3x3({r[0].x, r[1].x, r[2].x}, {r[0].y, r[1].y, r[2].y}, {r[0].z, r[1].z, r[2].z});
}

void mlMatrixTranspose(mlMatrix4x4& out, const mlMatrix4x4& m)
{
    const mlVector4D(&r)[4] = m.row;
    out = mlMatrix4x4({r[0].x, r[1].x, r[2].x, r[3].x}, {r[0].y, r[1].y, r[2].y, r[3].y},
                      {r[0].z, r[1].z, r[2].z, r[3].z}, {r[0].w, r[1].w, r[2].w, r[3].w});
}

void mlMatrixInvert(mlMatrix3x3& out, const mlMatrix3x3& m)
{
    // Column j of the inverse is the cross product of the other two rows, over the determinant.
    const mlVector3D column0 = mlVectorCross(m.row[1], m.row[2]);
    const mlVector3D column1 = mlVectorCross(m.row[2], m.row[0]);
    const mlVector3D column2 = mlVectorCross(m.row[0], m.row[1]);
    // The determinant is row 0 . (row 1 x row 2), which reuses column0. For a diagonal of 2, 4, 5
    // it is 2 * 20 = 40, and the first term becomes 20 / 40 = 0.5.
    const float inverseDeterminant = 1.0f / (m.row[0] * column0);
    out = mlMatrix3x3(mlVector3D(column0.x, column1.x, column2.x) * inverseDeterminant,
                      mlVector3D(column0.y, column1.y, column2.y) * inverseDeterminant,
                      mlVector3D(column0.z, column1.z, column2.z) * inverseDeterminant);
}

void mlMatrixInvert(mlMatrix3x4& out, const mlMatrix3x4& m)
{
    mlMatrix3x3 rows(m.row[0], m.row[1], m.row[2]);
    mlMatrixInvert(rows, rows);
    // Undoing p = v R + t gives v = p R^-1 - t R^-1, so the inverted rows must be ready first.
    // With rows scaled by 2 and translation (4, 0, 0), the result is (-2, 0, 0).
    const mlVector3D translation = rows.Transform(-m.GetTranslation());
    out = mlMatrix3x4(rows.row[0], rows.row[1], rows.row[2], translation);
}
