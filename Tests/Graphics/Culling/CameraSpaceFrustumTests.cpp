/*
 * Checks the clip words that zlCameraSpaceFrustum returns for spheres, with and without a scaling
 * matrix, and how its far plane and the global culling ratio affect the result. The tests share
 * one small frustum whose side planes run at 45 degrees, so the expected words can be worked out
 * by hand. Two of them write to engine globals, which outlive the test.
 */
#include <gtest/gtest.h>

#include "ML_Matrix3x4.h"
#include "ZL_BoundingVolume.h"
#include "ZL_CameraSpaceFrustum.h"
#include "ZL_SceneTraversalInfo.h"

namespace
{
constexpr float c_quarterTurn = 0.78539816f;  // half of a 90-degree field of view

/// Near 1, far 100, a 90-degree field of view over a square screen 640 pixels wide.
zlCameraSpaceFrustum TestFrustum()
{
    zlCameraSpaceFrustum frustum;
    frustum.SetPlanes(1.0f, 100.0f, c_quarterTurn, 1.0f, 640.0f);
    return frustum;
}
}  // namespace

TEST(CameraSpaceFrustum, ClipWordsNameTheStraddledAndTheRejectingPlanes)
{
    const zlCameraSpaceFrustum frustum = TestFrustum();
    struct Case
    {
        mlVector3D centre;
        float radius;
        uint32_t clip;
    };
    // The low half names the planes a sphere straddles; a rejected sphere has its rejecting plane
    // in both halves, as in 0x200020 for the near plane. A sphere too small on screen is reported
    // as a far rejection, 0x40004. The last case spans z from -10 to 30 and lies 7.07 from each
    // side plane with radius 20, so it crosses the near plane and all four sides but not the far
    // one: 0x20 + 0x1B = 0x3B.
    const Case cases[] = {
        {{0, 0, 50}, 1.0f, 0x0},         {{0, 0, -5}, 1.0f, 0x200020},   {{0, 0, 200}, 1.0f, 0x40004},
        {{0, 0, 50}, 0.1f, 0x40004},     {{-100, 0, 50}, 1.0f, 0x10001}, {{100, 0, 50}, 1.0f, 0x20002},
        {{0, -100, 50}, 1.0f, 0x100010}, {{0, 100, 50}, 1.0f, 0x80008},  {{0, 0, 1.5f}, 1.0f, 0x20},
        {{0, 0, 99.5f}, 1.0f, 0x4},      {{-50, 0, 50}, 1.0f, 0x1},      {{50, 50, 50}, 1.0f, 0xA},
        {{0, 0, 10}, 20.0f, 0x3B},
    };
    for (const Case& c : cases)
    {
        const zlBoundingVolume sphere(c.centre, c.radius);
        EXPECT_EQ(frustum.TestBoundingSphere(sphere, mlMatrix3x4Identity), c.clip)
            << c.centre.x << ' ' << c.centre.y << ' ' << c.centre.z;
        EXPECT_EQ(frustum.TestBoundingSphereFullClipping(sphere, mlMatrix3x4Identity), c.clip);
    }
}

TEST(CameraSpaceFrustum, TheMatrixScalesTheRadius)
{
    const zlCameraSpaceFrustum frustum = TestFrustum();
    const zlBoundingVolume speck(mlVector3D(0, 0, 0), 0.1f);
    const mlMatrix3x4 placed({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 50});
    // The axes of length 3 turn the radius 0.1 into 0.3 at the same depth, enough to pass the size
    // test.
    const mlMatrix3x4 grown({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, 50});
    EXPECT_EQ(frustum.TestBoundingSphere(speck, placed), 0x40004u);  // too small on screen
    EXPECT_EQ(frustum.TestBoundingSphere(speck, grown), 0x0u);
}

TEST(CameraSpaceFrustum, TheCullingRatioScalesTheScreenSizeTest)
{
    const zlCameraSpaceFrustum frustum = TestFrustum();
    const zlBoundingVolume speck(mlVector3D(0, 0, 50), 0.1f);
    const float saved = g_currentScreenspaceCullingRatio;
    g_currentScreenspaceCullingRatio = 0.5f;
    EXPECT_EQ(frustum.TestBoundingSphere(speck, mlMatrix3x4Identity), 0x0u);
    // The ratio is global, so it has to go back or later culls would use 0.5.
    g_currentScreenspaceCullingRatio = saved;
}

TEST(CameraSpaceFrustum, PullingTheFarPlaneNearerEndsAllInView)
{
    zlCameraSpaceFrustum frustum = TestFrustum();
    // Set by hand, as if a traversal were inside a wholly visible tree. A farther plane cannot cut
    // into what was in view, so 200 keeps the flag, while 50 may, so it clears it.
    zlCullTraversalInternal::g_allInView = 1;
    frustum.SetFarClip(200.0f);
    EXPECT_EQ(zlCullTraversalInternal::g_allInView, 1);
    frustum.SetFarClip(50.0f);
    EXPECT_EQ(zlCullTraversalInternal::g_allInView, 0);
    float nearDistance = 0;
    float farDistance = 0;
    frustum.GetClipRange(nearDistance, farDistance);
    EXPECT_EQ(nearDistance, 1.0f);
    EXPECT_EQ(farDistance, 50.0f);
}
