#pragma once

#include "ML_Matrix3x3.h"

namespace mlMatrixUtility
{
/// The rotation that takes unit direction `from` onto unit direction `to`, about their common normal.
/// Parallel and opposite directions both give the identity: the half turn of opposite ones has no unique axis.
void MatrixFromVectorRotation(mlMatrix3x3& out, const mlVector3D& from, const mlVector3D& to);
}  // namespace mlMatrixUtility
