#pragma once

#include "ML_Matrix3x3.h"
#include "ML_Matrix3x4.h"
#include "ML_Matrix4x4.h"

// Products give the transform that applies b first and then a: out = b a in row-vector terms. The output may be
// either input; the inputs are read in full before it is written.

/// The 3x4 product; the translation is b's translation taken through a's rows plus a's translation.
void mlMatrixMultiply(mlMatrix3x4& out, const mlMatrix3x4& a, const mlMatrix3x4& b);
void mlMatrixMultiply(mlMatrix4x4& out, const mlMatrix4x4& a, const mlMatrix4x4& b);
/// Uses only the rows of a, not its translation.
void mlMatrixMultiply(mlMatrix3x3& out, const mlMatrix3x4& a, const mlMatrix3x3& b);

/// The output may be the input.
void mlMatrixTranspose(mlMatrix3x3& out, const mlMatrix3x3& m);
void mlMatrixTranspose(mlMatrix4x4& out, const mlMatrix4x4& m);

/// The adjugate divided by the determinant. A singular matrix is not tested for: it gives infinities and NaNs.
/// The output may be the input.
void mlMatrixInvert(mlMatrix3x3& out, const mlMatrix3x3& m);
/// The rows inverted as above; the translation becomes the negated translation taken through the inverted rows.
void mlMatrixInvert(mlMatrix3x4& out, const mlMatrix3x4& m);
