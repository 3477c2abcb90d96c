#pragma once

#include "ZL_SceneNode.h"

#include <cstdint>

/// The node a scene display looks through. It looks down its x axis with z up; the field of view is
/// horizontal, in degrees.
class zlCamera : public zlSceneNode
{
public:
    enum ProjectionType : int32_t
    {
        ProjectionType_Perspective = 0,
        ProjectionType_Parallel = 1,
    };

    static constexpr float c_minimumFieldOfView = 0.01f;
    static constexpr float c_maximumFieldOfView = 170.0f;

    /// Clip range 1 to 10000, field of view 90, parallel width 100, perspective, named "(unnamed camera)".
    zlCamera();

    void GetClipRange(float& nearClip, float& farClip) const;
    void SetClipRange(float nearClip, float farClip);
    float GetFieldOfView() const { return m_fieldOfView; }
    /// Held between 0.01 and 170 degrees.
    void SetFieldOfView(float degrees);
    float GetTanHalfFieldOfView() const { return m_tanHalfFieldOfView; }
    /// The width a parallel projection shows at every depth.
    float GetParallelFrustumWidth() const { return m_parallelFrustumWidth; }
    void SetParallelFrustumWidth(float width) { m_parallelFrustumWidth = width; }
    ProjectionType GetProjectionType() const { return m_projectionType; }
    void SetProjectionType(ProjectionType type) { m_projectionType = type; }

    /// The record holds near, far and the field of view, read as they stand.
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

private:
    void RefreshTanHalfFieldOfView();

    float m_nearClip = 1.0f;
    float m_farClip = 10000.0f;
    float m_fieldOfView = 90.0f;
    float m_tanHalfFieldOfView = 1.0f;
    float m_parallelFrustumWidth = 100.0f;
    ProjectionType m_projectionType = ProjectionType_Perspective;
};

/// Conversions of camera values from the scene tools.
class zlCameraUtil
{
public:
    /// A field of view of the scene tools, in degrees, converted for this camera: 2 atan(tan(fov / 2) / aspect).
    static float ConvertSoftImageFieldOfView(float fieldOfView, float aspect);
};
