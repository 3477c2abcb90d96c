/*
 * Builds the perspective and parallel projection matrices that scene culling hands to the device.
 * The aspect is height over width, so the horizontal scale comes first and the vertical one is
 * divided by it.
 */
#include "ZL_MatrixUtil.h"

#include "ML_Matrix4x4.h"
#include "ZL_SceneDisplay.h"

#include <cmath>

void zlMatrixUtil::SetProjectionMatrixPerspective(mlMatrix4x4& m, float near, float far, float aspect,
                                                  float fieldOfView)
{
    const float tanHalf = std::tan(0.5f * fieldOfView);
    // Cull reads this global straight after the call, so it must be written here.
    g_ps2CurrentTanHalfFOV = tanHalf;
    const float s = 1.0f / tanHalf;
    const float depth = far - near;
    m = mlMatrix4x4({s, 0.0f, 0.0f, 0.0f}, {0.0f, s / aspect, 0.0f, 0.0f}, {0.0f, 0.0f, -near / depth, -1.0f},
                    {0.0f, 0.0f, -(far * near) / depth, 0.0f});
}

// Width 200 gives s = 0.01, so x = 100 lands on 1. With near 1 and far 101, z = 51 gives 0.51 -
// 0.01 = 0.5.
void zlMatrixUtil::SetProjectionMatrixParallel(mlMatrix4x4& m, float near, float far, float aspect, float width)
{
    const float s = 2.0f / width;
    const float depth = far - near;
    m = mlMatrix4x4({s, 0.0f, 0.0f, 0.0f}, {0.0f, s / aspect, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f / depth, 0.0f},
                    {0.0f, 0.0f, -near / depth, 1.0f});
}
