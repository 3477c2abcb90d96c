/*
 * Checks the quads that plain, cylinder and ellipse sprites hand to the render device against
 * corners worked out by hand. A test places a sprite, renders it through the fixture's fixed
 * camera and reads back the vertices that the recording device kept. DrawnQuad expects exactly one
 * quad since the last clear, so a test that reads a second one through it has to call
 * ClearPrimitives in between. Views from which a sprite has no direction or width to draw across
 * are checked by the absence of any call.
 */
#include "EffectTestSupport.h"
#include "ZLX_Sprite.h"
#include "ZLX_SpriteCylinder.h"
#include "ZLX_SpriteEllipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
/// Sprites 10 ahead of a camera at the origin that looks along +x with z up; its left is +y.
class Sprite : public ::testing::Test
{
protected:
    // Answers a pointer into the device's stored vertices, which ClearPrimitives makes invalid. A
    // wrong call count does not stop the test, so null is answered when nothing was drawn and the
    // helpers below test for it.
    const zlPrimitiveVertex* DrawnQuad()
    {
        EXPECT_EQ(m_device.m_primitiveCalls, std::vector<std::string>{"RenderPrimitive(9, 4)"});
        return m_device.m_primitives.empty() ? nullptr : m_device.m_primitives.back().data();
    }

    static void ExpectQuad(const zlPrimitiveVertex* quad, const std::vector<mlVector3D>& corners)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(quad, nullptr);
        for (size_t corner = 0; corner < corners.size(); ++corner)
        {
            ExpectNear(PositionOf(quad[corner]), corners[corner]);
        }
    }

    static void ExpectUVs(const zlPrimitiveVertex* quad, const std::vector<mlVector2D>& uvs)
    {
        ASSERT_NE(quad, nullptr);
        for (size_t corner = 0; corner < uvs.size(); ++corner)
        {
            EXPECT_FLOAT_EQ(quad[corner].u, uvs[corner].x) << corner;
            EXPECT_FLOAT_EQ(quad[corner].v, uvs[corner].y) << corner;
        }
    }

    EffectDevice m_device;
    const mlMatrix3x4 m_camera = CameraLookingAlong({}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
};
}  // namespace

TEST_F(Sprite, APlainSpriteIsASquareFacingTheCameraWithItsTextureUpright)
{
    zlxSprite sprite;
    sprite.SetPosition({10.0f, 0.0f, 0.0f});
    sprite.SetRadius(2.0f);
    // Alpha comes first, and each component is scaled by 255 and cut down: 0.5 gives 127 (7F) and
    // 0.25 gives 63 (3F).
    sprite.SetColor({0.5f, 1.0f, 0.0f, 0.25f});
    sprite.Render(m_camera);
    const zlPrimitiveVertex* quad = DrawnQuad();
    // q0 at -left -up, q1 at +left -up, q2 at -left +up, q3 at +left +up.
    ExpectQuad(quad, {{10.0f, -2.0f, -2.0f}, {10.0f, 2.0f, -2.0f}, {10.0f, -2.0f, 2.0f}, {10.0f, 2.0f, 2.0f}});
    ExpectUVs(quad, {{1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(quad[3].color, 0x7FFF003Fu);
    // The corners lie 2 * sqrt(2), about 2.828, from the centre, just inside this radius of 2.83.
    EXPECT_EQ(sprite.GetBoundingVolume().GetSphereRadius(), 1.415f * 2.0f);
}

TEST_F(Sprite, AFramedTextureMapsItsRectangleTheSameWayUp)
{
    zlxSprite sprite;
    sprite.SetPosition({10.0f, 0.0f, 0.0f});
    // The second argument is the far corner, not a size: u runs from 0.25 to 0.5 and v from 0 to
    // 0.5.
    sprite.FrameTexture({0.25f, 0.0f}, {0.5f, 0.5f});
    sprite.Render(m_camera);
    ExpectUVs(DrawnQuad(), {{0.5f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.0f}, {0.25f, 0.0f}});

    // Spinning: UV data A is the half-diagonal of the texture square on the quad.
    m_device.ClearPrimitives();
    sprite.SetTextureUVFunction(&zlxSprite::TextureUVFunction_Spinning);
    // With A = (0.5, 0) the corners are the texture centre plus A at q2, minus A at q1, and plus
    // or minus A turned by a right angle at q3 and q0. The frame set above no longer counts.
    sprite.SetUVDataA({0.5f, 0.0f});
    sprite.Render(m_camera);
    ExpectUVs(DrawnQuad(), {{0.5f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f}});
}

TEST_F(Sprite, ADepthBiasMovesTheQuadTowardsTheCameraWithoutResizingIt)
{
    zlxSprite sprite;
    sprite.SetPosition({6.0f, 8.0f, 0.0f});  // 10 away
    // The direction to the sprite is (0.6, 0.8, 0), so one unit nearer puts the centre at (5.4,
    // 7.2, 0); the corners keep the default radius of 1 around it.
    sprite.SetDepthBias(1.0f);
    sprite.Render(m_camera);
    const zlPrimitiveVertex* quad = DrawnQuad();
    ExpectQuad(quad, {{5.4f, 6.2f, -1.0f}, {5.4f, 8.2f, -1.0f}, {5.4f, 6.2f, 1.0f}, {5.4f, 8.2f, 1.0f}});

    m_device.ClearPrimitives();
    sprite.SetPosition({});  // at the camera, the direction to it is unknown
    sprite.Render(m_camera);
    EXPECT_TRUE(m_device.m_primitiveCalls.empty());
}

TEST_F(Sprite, ACylinderStretchesAlongItsAxisAndTurnsOnlyAboutIt)
{
    zlxSpriteCylinder cylinder;
    cylinder.SetPosition({10.0f, 0.0f, 0.0f});
    cylinder.SetRadius(0.5f);
    // The axis length is the half-length of the quad: 3 gives corners at z = -3 and z = 3.
    cylinder.SetAxis({0.0f, 0.0f, 3.0f});
    cylinder.Render(m_camera);
    // W = axis x D = (0, 0, 3) x (10, 0, 0) = (0, 30, 0), scaled to the radius.
    ExpectQuad(DrawnQuad(), {{10.0f, -0.5f, -3.0f}, {10.0f, 0.5f, -3.0f}, {10.0f, -0.5f, 3.0f}, {10.0f, 0.5f, 3.0f}});
    // A corner is sqrt(9 + 0.25) from the centre, so this sphere encloses the quad.
    EXPECT_FLOAT_EQ(cylinder.GetBoundingVolume().GetSphereRadius(), std::sqrt(9.0f + 0.5f));

    m_device.ClearPrimitives();
    cylinder.SetAxis({2.0f, 0.0f, 0.0f});  // seen along its axis
    cylinder.Render(m_camera);
    // A zero axis, like one along the line of sight, makes the cross product zero and leaves no
    // width direction.
    cylinder.SetAxis({});
    cylinder.Render(m_camera);
    EXPECT_TRUE(m_device.m_primitiveCalls.empty());

    cylinder.SetAxis({0.0f, 1.0f, 0.0f});
    // A quarter turn about z takes +y to -x, and the scale of 2 doubles the length as well.
    cylinder.TransformCoordinates(mlTransform(mlQuaternion(mlVector3D(0.0f, 0.0f, 1.0f), 1.5707964f), {}, 2.0f));
    ExpectNear(cylinder.GetAxis(), {-2.0f, 0.0f, 0.0f});
}

TEST_F(Sprite, AnEllipseOfEqualAxesIsASquareAcrossTheLineOfSight)
{
    zlxSpriteEllipse ellipse;
    ellipse.SetPosition({10.0f, 0.0f, 0.0f});
    ellipse.SetAxes({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    ellipse.SetScale({1.5f, 1.5f, 1.5f});
    // The corners come out as -A-B, +A-B, -A+B, +A+B, so q0 is at the top here, whereas a plain
    // sprite has it at the bottom.
    ellipse.Render(m_camera);
    // X = normalise(up x D) = (0, 1, 0), Y = normalise(X x D) = (0, 0, -1): A = r Y, B = r X.
    ExpectQuad(DrawnQuad(), {{10.0f, -1.5f, 1.5f}, {10.0f, -1.5f, -1.5f}, {10.0f, 1.5f, 1.5f}, {10.0f, 1.5f, -1.5f}});

    // Flattened along the line of sight and stretched up, it is seen as a tall rectangle.
    m_device.ClearPrimitives();
    // The 0.25 lies along the line of sight and does not show in the quad, but it still enters the
    // bounding radius as 0.0625.
    ellipse.SetScale({0.25f, 1.0f, 4.0f});
    ellipse.Render(m_camera);
    ExpectQuad(DrawnQuad(), {{10.0f, -1.0f, 4.0f}, {10.0f, -1.0f, -4.0f}, {10.0f, 1.0f, 4.0f}, {10.0f, 1.0f, -4.0f}});
    EXPECT_FLOAT_EQ(ellipse.GetBoundingVolume().GetSphereRadius(), std::sqrt(0.0625f + 1.0f + 16.0f));

    // Straight above the camera there is no side to draw across.
    m_device.ClearPrimitives();
    ellipse.SetPosition({0.0f, 0.0f, 10.0f});
    ellipse.Render(m_camera);
    EXPECT_TRUE(m_device.m_primitiveCalls.empty());
}

TEST_F(Sprite, CopiesOfCylindersAndEllipsesDrawWhatTheirOriginalsDraw)
{
    zlxSpriteCylinder cylinder;
    cylinder.SetAxis({0.0f, 1.0f, 2.0f});
    zlxSpriteEllipse ellipse;
    ellipse.SetAxes({1.0f, 0.0f, 0.0f}, {0.0f, 0.6f, 0.8f}, {0.0f, -0.8f, 0.6f});
    ellipse.SetScale({0.5f, 2.0f, 3.0f});
    zlxSpriteCylinder cylinderCopy;
    zlxSpriteEllipse ellipseCopy;
    // The copies keep their defaults until CloneData, so a property it failed to carry over would
    // show wherever it shapes the corners.
    const std::pair<zlxSprite*, zlxSprite*> pairs[] = {{&cylinder, &cylinderCopy}, {&ellipse, &ellipseCopy}};
    for (const auto& [original, copy] : pairs)
    {
        original->SetPosition({10.0f, 1.0f, -1.0f});
        original->SetRadius(0.75f);
        original->SetDepthBias(0.5f);
        // Called through the base pointer, yet the axes of the derived types have to arrive too.
        original->CloneData(*copy);
        m_device.ClearPrimitives();
        original->Render(m_camera);
        copy->Render(m_camera);
        ASSERT_EQ(m_device.m_primitives.size(), 2u) << original->GetEffectType().c_str();
        for (size_t corner = 0; corner < m_device.m_primitives[0].size(); ++corner)
        {
            ExpectNear(PositionOf(m_device.m_primitives[1][corner]), PositionOf(m_device.m_primitives[0][corner]));
        }
    }
}
