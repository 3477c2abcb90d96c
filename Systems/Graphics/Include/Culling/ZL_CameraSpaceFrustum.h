#pragma once

#include <cstdint>

class mlMatrix3x4;
class zlBoundingVolume;
class zlCamera;
class zlViewport;

/// Bits of a clip word: the low half names the planes a sphere straddles, the high half the one plane that
/// rejected it (the same bit shifted left by 16). 0 is wholly inside; c_clipUntested means test every plane.
enum zlClipPlane : uint32_t
{
    zlClipPlane_NegativeX = 0x1,
    zlClipPlane_PositiveX = 0x2,
    zlClipPlane_Far = 0x4,  ///< also spheres too small to see
    zlClipPlane_PositiveY = 0x8,
    zlClipPlane_NegativeY = 0x10,
    zlClipPlane_Near = 0x20,
};

inline constexpr uint32_t c_clipUntested = 0x3F;
inline constexpr int c_clipRejectShift = 16;
inline constexpr uint32_t c_clipRejectMask = 0x3F0000;

/// The view volume in camera space: depth is z, positive ahead; x and y span the screen. The side planes
/// are kept as the cosine and sine of their half angles.
class zlCameraSpaceFrustum
{
public:
    zlCameraSpaceFrustum() = default;
    zlCameraSpaceFrustum(const zlCamera& camera, const zlViewport& viewport);

    void GetClipRange(float& nearDistance, float& farDistance) const;
    /// Moving the far plane nearer also clears the traversal's all-in-view flag.
    void SetFarClip(float farDistance);

    /// The clip word of a sphere under `toCamera`. Costs at most six plane tests and one square root.
    uint32_t TestBoundingSphere(const zlBoundingVolume& volume, const mlMatrix3x4& toCamera) const;
    uint32_t TestBoundingSphereFullClipping(const zlBoundingVolume& volume, const mlMatrix3x4& toCamera) const;

    /// tan(half the field of view) per half screen width: a sphere of radius r at depth z covers
    /// r / (z * factor) half-widths.
    float GetScreenSizeFactor() const { return m_screenSizeFactor; }

    /// Sets the planes directly: half the horizontal field of view in radians, the height-to-width ratio times
    /// the pixel aspect, and the screen width in pixels.
    void SetPlanes(float nearDistance, float farDistance, float halfAngle, float aspect, float screenWidth);

private:
    float m_near = 0.0f;
    float m_far = 0.0f;
    float m_xCosine = 0.0f;
    float m_xSine = 0.0f;
    float m_yCosine = 0.0f;
    float m_ySine = 0.0f;
    float m_screenSizeFactor = 0.0f;
};

/// The sphere test scales its screen-size limit by this ratio (1 at start); the game may change it.
extern float g_currentScreenspaceCullingRatio;
