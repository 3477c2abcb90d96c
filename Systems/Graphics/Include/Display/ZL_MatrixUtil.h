#pragma once

class mlMatrix4x4;

/// The projections of scene displays. The camera looks down +z; a matrix is for row vectors.
class zlMatrixUtil
{
public:
    /// fieldOfView in radians. A point at `near` maps to depth -1, one at `far` to 0. Also stores the tangent of
    /// half the field of view in g_ps2CurrentTanHalfFOV.
    static void SetProjectionMatrixPerspective(mlMatrix4x4& m, float near, float far, float aspect, float fieldOfView);
    /// `width` across at every depth.
    static void SetProjectionMatrixParallel(mlMatrix4x4& m, float near, float far, float aspect, float width);
};
