#pragma once

#include "ML_Matrix3x4.h"
#include "ML_MatrixOperations.h"

/// The camera matrix that effects draw from, with the camera's forward, left and up axes and its position as rows,
/// from a matrix that takes effect space to camera space (x right, y up, z ahead).
inline mlMatrix3x4 zlxCameraMatrixFromModelToCamera(const mlMatrix3x4& modelToCamera)
{
    mlMatrix3x4 cameraToModel;
    mlMatrixInvert(cameraToModel, modelToCamera);
    return {cameraToModel.row[2], -cameraToModel.row[0], cameraToModel.row[1], cameraToModel.GetTranslation()};
}
