/*
 * Holds a camera's clip range and field of view, and keeps the tangent of half that angle ready
 * beside it. Whatever changes the angle must refresh the tangent or copy it along, as the setter,
 * the reader and the clone do here.
 */
#include "ZL_Camera.h"

#include "QL_Serialiser.h"

#include <cmath>

namespace
{
constexpr float c_degreesToRadians = 0.017453292f;
constexpr float c_radiansToDegrees = 57.295776f;
}  // namespace

zlCamera::zlCamera()
{
    SetName("(unnamed camera)");
}

void zlCamera::GetClipRange(float& nearClip, float& farClip) const
{
    nearClip = m_nearClip;
    farClip = m_farClip;
}

void zlCamera::SetClipRange(float nearClip, float farClip)
{
    m_nearClip = nearClip;
    m_farClip = farClip;
}

void zlCamera::SetFieldOfView(float degrees)
{
    if (degrees < c_minimumFieldOfView)
    {
        degrees = c_minimumFieldOfView;
    }
    if (degrees > c_maximumFieldOfView)
    {
        degrees = c_maximumFieldOfView;
    }
    m_fieldOfView = degrees;
    RefreshTanHalfFieldOfView();
}

void zlCamera::RefreshTanHalfFieldOfView()
{
    // The angle is in degrees: 90 gives tan(45 degrees), which is 1.
    m_tanHalfFieldOfView = std::tan(m_fieldOfView * 0.5f * c_degreesToRadians);
}

void zlCamera::SerialiseData(qlSerialiser& serialiser)
{
    // A field of view read from a file is not clamped: files may rely on it.
    serialiser.Serialise(m_nearClip);
    serialiser.Serialise(m_farClip);
    serialiser.Serialise(m_fieldOfView);
    serialiser.TextNewLine();
    if (serialiser.IsInput())
    {
        // The tangent is not in the record, so it is worked out from the angle just read.
        RefreshTanHalfFieldOfView();
    }
    zlSceneNode::SerialiseData(serialiser);
}

void zlCamera::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    // The cast is unchecked, so the target must already be a zlCamera.
    zlCamera& camera = static_cast<zlCamera&>(target);
    camera.m_nearClip = m_nearClip;
    camera.m_farClip = m_farClip;
    camera.m_fieldOfView = m_fieldOfView;
    camera.m_tanHalfFieldOfView = m_tanHalfFieldOfView;
    camera.m_parallelFrustumWidth = m_parallelFrustumWidth;
    camera.m_projectionType = m_projectionType;
}

float zlCameraUtil::ConvertSoftImageFieldOfView(float fieldOfView, float aspect)
{
    // Converts through the half-angle tangent, which scales linearly with the image side while the
    // angle does not. For 90 degrees and an aspect of 4/3, 1 / 1.333 is 0.75, and twice its
    // arctangent is about 73.7 degrees. An aspect of 1 gives the same angle back.
    return 2.0f * std::atan(std::tan(fieldOfView * c_degreesToRadians * 0.5f) / aspect) * c_radiansToDegrees;
}
