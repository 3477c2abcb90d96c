/*
 * Tests bounding spheres in camera space, where z is the depth, against the six planes of a
 * symmetric view. One sine and cosine pair serves both side planes of an axis, with only the sign
 * of the coordinate changed. SetPlanes must have prepared these before a test. The result is 0 for
 * a sphere wholly inside, the bits of the planes it crosses, or a rejection by one plane.
 */
#include "ZL_CameraSpaceFrustum.h"

#include <cmath>

#include "ML_Matrix3x4.h"
#include "ML_Scalar.h"
#include "ZL_BoundingVolume.h"
#include "ZL_Camera.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_Viewport.h"

float g_currentScreenspaceCullingRatio = 1.0f;

namespace
{
/// Half the field of view in radians from the whole of it in degrees.
constexpr float c_halfDegreesToRadians = 0.0087266462f;

constexpr uint32_t Straddles(bool straddled, uint32_t plane)
{
    return straddled ? plane : 0u;
}

// Sets the plane's bit twice, plain and shifted, so a rejection can be told from a mere crossing.
constexpr uint32_t Rejected(uint32_t plane)
{
    return plane | (plane << c_clipRejectShift);
}
}  // namespace

zlCameraSpaceFrustum::zlCameraSpaceFrustum(const zlCamera& camera, const zlViewport& viewport)
{
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    camera.GetClipRange(nearDistance, farDistance);
    const zlDeviceRect rect = viewport.GetScreenRect();
    const float width = rect.x1 - rect.x0;
    const float height = rect.y1 - rect.y0;
    const zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    const float pixelAspect = device != nullptr ? device->GetDisplayModeInfo(-1).pixelAspect : 1.0f;
    SetPlanes(nearDistance, farDistance, camera.GetFieldOfView() * c_halfDegreesToRadians,
              (height / width) * pixelAspect, width);
}

void zlCameraSpaceFrustum::SetPlanes(float nearDistance, float farDistance, float halfAngle, float aspect,
                                     float screenWidth)
{
    m_near = nearDistance;
    m_far = farDistance;
    m_xSine = std::sin(halfAngle);
    m_xCosine = std::cos(halfAngle);
    // The width one pixel covers at depth 1. A half angle of 45 degrees and a width of 640 give
    // 1/320.
    m_screenSizeFactor = m_xSine / m_xCosine / (screenWidth * 0.5f);

    // The vertical tangent is the horizontal one times `aspect`. Normalising makes the plane sums
    // true distances, comparable with a radius: tangent 1 and aspect 0.75 give sine 0.6 and cosine
    // 0.8.
    const float yCosine = m_xCosine / aspect;
    const float length = mlSquareRoot(yCosine * yCosine + m_xSine * m_xSine);
    m_yCosine = yCosine / length;
    m_ySine = m_xSine / length;
}

void zlCameraSpaceFrustum::GetClipRange(float& nearDistance, float& farDistance) const
{
    nearDistance = m_near;
    farDistance = m_far;
}

void zlCameraSpaceFrustum::SetFarClip(float farDistance)
{
    // A nearer far plane can cut what lay wholly inside before; a farther one cannot.
    if (farDistance < m_far)
    {
        zlCullTraversalInternal::g_allInView = 0;
    }
    m_far = farDistance;
}

uint32_t zlCameraSpaceFrustum::TestBoundingSphere(const zlBoundingVolume& volume, const mlMatrix3x4& toCamera) const
{
    const mlVector3D centre = toCamera.TransformPoint(volume.GetSphereCentre());
    // The length of one column stands for the scale of the whole matrix, so the matrix must scale
    // all axes alike.
    const mlVector3D firstColumn(toCamera.row[0].x, toCamera.row[1].x, toCamera.row[2].x);
    const float radius = volume.GetSphereRadius() * firstColumn.Magnitude();
    const float x = centre.x;
    const float y = centre.y;
    const float z = centre.z;

    if (z + radius <= m_near)
    {
        return Rejected(zlClipPlane_Near);
    }
    if (z - radius >= m_far)
    {
        return Rejected(zlClipPlane_Far);
    }
    // With a factor of 1/320 and a ratio of 1, a sphere at depth 320 needs a radius of at least 1.
    // A higher ratio drops larger spheres.
    if (radius < z * m_screenSizeFactor * g_currentScreenspaceCullingRatio)
    {
        return Rejected(zlClipPlane_Far);  // too small to see
    }

    // Signed distances to the side planes, positive inside. At 45 degrees, z = 10 and x = -12 give
    // about -1.41: radius 1 is rejected, radius 2 straddles.
    const float negativeX = m_xSine * z + m_xCosine * x;
    const float positiveX = m_xSine * z - m_xCosine * x;
    const float negativeY = m_ySine * z + m_yCosine * y;
    const float positiveY = m_ySine * z - m_yCosine * y;
    if (negativeX + radius <= 0.0f)
    {
        return Rejected(zlClipPlane_NegativeX);
    }
    if (positiveX + radius <= 0.0f)
    {
        return Rejected(zlClipPlane_PositiveX);
    }
    if (negativeY + radius <= 0.0f)
    {
        return Rejected(zlClipPlane_NegativeY);
    }
    if (positiveY + radius <= 0.0f)
    {
        return Rejected(zlClipPlane_PositiveY);
    }

    // Nothing rejected the sphere, so it may cross several planes at once, and each adds its bit.
    uint32_t straddled = 0;
    straddled |= Straddles(z - radius < m_near, zlClipPlane_Near);
    straddled |= Straddles(z + radius > m_far, zlClipPlane_Far);
    straddled |= Straddles(negativeX - radius < 0.0f, zlClipPlane_NegativeX);
    straddled |= Straddles(positiveX - radius < 0.0f, zlClipPlane_PositiveX);
    straddled |= Straddles(negativeY - radius < 0.0f, zlClipPlane_NegativeY);
    straddled |= Straddles(positiveY - radius < 0.0f, zlClipPlane_PositiveY);
    return straddled;
}

uint32_t zlCameraSpaceFrustum::TestBoundingSphereFullClipping(const zlBoundingVolume& volume,
                                                              const mlMatrix3x4& toCamera) const
{
    return TestBoundingSphere(volume, toCamera);
}
