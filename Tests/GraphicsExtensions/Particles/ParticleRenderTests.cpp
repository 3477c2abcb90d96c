#include "EffectTestSupport.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBase.h"
#include "ZL_Camera.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Emitter = zlxParticleEmitterBase;

/// Emitters drawn by a camera at the origin looking along +x with z up, so that the camera's left is +y.
class ParticleRender : public ::testing::Test
{
protected:
    /// An emitter of `count` particles, all alive at age 0.5, at (10, index, 0) moving by `velocity`.
    static std::unique_ptr<Emitter> LineOfParticles(int count, const mlVector3D& velocity)
    {
        auto emitter = std::make_unique<Emitter>(count, false);
        emitter->SetRadius(0.5f);
        for (int index = 0; index < count; ++index)
        {
            Emitter::ParticleBase& particle = emitter->GetParticleArray()[index];
            particle.age = 0.5f;
            particle.position = {10.0f, static_cast<float>(index), 0.0f};
            particle.velocity = velocity;
        }
        emitter->SetPosition({10.0f, static_cast<float>(count - 1), 0.0f});  // where the newest one is pinned
        return emitter;
    }

    static void ExpectQuad(const zlPrimitiveVertex* quad, const std::vector<mlVector3D>& corners)
    {
        for (size_t corner = 0; corner < corners.size(); ++corner)
        {
            ExpectNear(PositionOf(quad[corner]), corners[corner]);
        }
    }

    EffectManagerScope m_manager;
    EffectDevice m_device;
    const mlMatrix3x4 m_camera = CameraLookingAlong({}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
};
}  // namespace

TEST_F(ParticleRender, AStreakRunsAlongTheStepAndIsWidenedByTheRadius)
{
    // Moving along y at 6 a second for half a second: a step of 3, across the line of sight; the half-length grows
    // by the radius and the width runs along the cross product with the camera's forward axis, here -z.
    auto emitter = LineOfParticles(3, {0.0f, 6.0f, 0.0f});
    emitter->GetParticleArray()[1].age = 1.5f;     // dead
    emitter->GetParticleArray()[2].position = {};  // at the camera
    emitter->SetRenderStyle(Emitter::RenderStyle_Streaks);
    Emitter::SetTimeStep(0.5f);
    emitter->Render(m_camera);
    ASSERT_EQ(m_device.m_primitiveCalls, std::vector<std::string>{"RenderPrimitive(9, 4)"});
    ExpectQuad(m_device.m_primitives[0].data(),
               {{10.0f, -3.5f, 0.5f}, {10.0f, 3.5f, 0.5f}, {10.0f, -3.5f, -0.5f}, {10.0f, 3.5f, -0.5f}});

    // Straight at the camera, the streak has no length across the line of sight and is widened along the left axis.
    m_device.ClearPrimitives();
    emitter->GetParticleArray()[0].velocity = {-4.0f, 0.0f, 0.0f};
    emitter->Render(m_camera);
    ExpectQuad(m_device.m_primitives[0].data(),
               {{12.0f, -0.5f, 0.5f}, {8.0f, 0.5f, 0.5f}, {12.0f, -0.5f, -0.5f}, {8.0f, 0.5f, -0.5f}});
}

TEST_F(ParticleRender, StreaksGoToTheDeviceSixteenAtATime)
{
    auto emitter = LineOfParticles(17, {0.0f, 0.0f, 1.0f});
    emitter->SetEnabledParticleCount(1);  // streaks draw every live particle of the array
    emitter->SetRenderStyle(Emitter::RenderStyle_Streaks);
    emitter->Render(m_camera);
    EXPECT_EQ(m_device.m_primitiveCalls, (std::vector<std::string>{"RenderPrimitive(9, 64)", "RenderPrimitive(9, 4)"}));
    const std::vector<zlPrimitiveVertex> vertices = m_device.AllVertices();
    ASSERT_EQ(vertices.size(), 68u);
    // The default vertex function: the emitter's colour and the whole texture.
    EXPECT_EQ(vertices[64].color, 0xFFFFFFFFu);
    EXPECT_EQ(vertices[65].u, 1.0f);
    EXPECT_EQ(vertices[66].v, 1.0f);
}

TEST_F(ParticleRender, BallsAreSpritesOfTheEnabledLiveParticles)
{
    auto emitter = LineOfParticles(4, {});
    emitter->SetEnabledParticleCount(3);
    emitter->GetParticleArray()[1].age = 1.25f;
    emitter->SetColor({1.0f, 1.0f, 0.0f, 0.0f});
    emitter->Render(m_camera);
    ASSERT_EQ(m_device.m_batcher.m_spriteSets.size(), 1u);
    const std::vector<RecordedSprite>& sprites = m_device.m_batcher.m_spriteSets[0];
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].position, mlVector3D(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(sprites[1].color, 0xFFFF0000u);
    EXPECT_EQ(sprites[1].size, 0.5f);

    emitter->SetRadiusDelta(2.0f);
    emitter->SetColorFunction(Emitter::ColorFunction_FadeToBlack);
    emitter->Render(m_camera);
    EXPECT_EQ(m_device.m_batcher.m_spriteSets[1][0].size, 1.5f);
    EXPECT_EQ(m_device.m_batcher.m_spriteSets[1][0].color, 0x7F7F0000u);
    EXPECT_TRUE(m_device.m_primitiveCalls.empty());
}

TEST_F(ParticleRender, MotionBlurSetsTheAlphaOfTheLastParticleDrawn)
{
    // Without a scene display the camera is taken as still: the steps are the particles' own, 3 and 0.
    auto emitter = LineOfParticles(2, {0.0f, 6.0f, 0.0f});
    emitter->GetParticleArray()[1].velocity = {};
    emitter->SetRenderStyle(Emitter::RenderStyle_MotionBlur);
    Emitter::SetTimeStep(0.5f);
    emitter->Render(m_camera);
    const std::vector<zlPrimitiveVertex> vertices = m_device.AllVertices();
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[0].color >> 24, 0x2Au);  // r / m = 1/6
    EXPECT_EQ(vertices[4].color >> 24, 0xFFu);
    EXPECT_EQ(emitter->GetColor().a, 1.0f);
    emitter->GetParticleArray()[1].age = 1.5f;
    emitter->Render(m_camera);
    EXPECT_FLOAT_EQ(emitter->GetColor().a, 0.5f / 3.0f);
}

TEST_F(ParticleRender, MotionBlurStretchesParticlesAtRestByTheCamerasMotion)
{
    zlPerformanceManager::Startup();
    CameraView view;
    auto* group = new zlxEffectGroup;
    group->SetParent(&view.scene, zlSceneNode::c_lastPosition);
    std::unique_ptr<Emitter> emitter = LineOfParticles(2, {});
    emitter->GetParticleArray()[0].age = 1.5f;
    emitter->SetRenderStyle(Emitter::RenderStyle_MotionBlur);
    group->AddEffect(emitter.get());

    view.display.Render();  // the display's first frame: its motion is not known yet
    view.camera->SetPosition({0.0f, 1.0f, 0.0f});
    view.display.Render();
    // The camera stepped 1 along y, across its line of sight to the particle: the particle seems to step 1 back, a
    // streak 2 (1 + r) long and half covered.
    ExpectQuad(m_device.m_primitives.back().data(), {{10.0f, 2.5f, -0.5f}, {10.0f, -0.5f, -0.5f}});
    EXPECT_EQ(emitter->GetColor().a, 0.5f);
    group->RemoveEffect(emitter.get());
}

TEST_F(ParticleRender, AStripJoinsConsecutiveLiveParticlesWithQuads)
{
    auto emitter = LineOfParticles(4, {});
    emitter->SetRenderStyle(Emitter::RenderStyle_Strip);
    emitter->SetVertexFunction(Emitter::VertexFunction_StripTiling);
    emitter->Render(m_camera);
    ASSERT_EQ(m_device.m_primitiveCalls, std::vector<std::string>{"RenderPrimitive(9, 12)"});
    // Each rib runs across the line of sight and the tangent, here along z; the quads join rib k to rib k + 1.
    const zlPrimitiveVertex* quads = m_device.m_primitives[0].data();
    for (int quad = 0; quad < 3; ++quad)
    {
        const auto y = static_cast<float>(quad);
        ExpectQuad(quads + 4 * quad,
                   {{10.0f, y, 0.5f}, {10.0f, y, -0.5f}, {10.0f, y + 1, 0.5f}, {10.0f, y + 1, -0.5f}});
    }
    const uint32_t masks[] = {1, 3, 3, 2};
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_EQ(emitter->GetParticleArray()[index].pad, masks[index]) << index;
    }
    // The tiling: even places 1 and 0 at the ends, 1/3 and 2/3 inside.
    EXPECT_EQ(quads[0].u, 1.0f);
    EXPECT_EQ(quads[2].u, 2.0f / 3.0f);
    EXPECT_EQ(quads[6].u, 1.0f / 3.0f);
    EXPECT_EQ(quads[10].u, 0.0f);
    EXPECT_EQ(quads[1].v, 1.0f);
}

TEST_F(ParticleRender, AStripBreaksAtDeadParticlesAndLeavesIsolatedOnesOut)
{
    auto emitter = LineOfParticles(5, {});
    emitter->GetParticleArray()[1].age = 2.0f;
    emitter->SetRenderStyle(Emitter::RenderStyle_Strip);
    emitter->Render(m_camera);
    // Particle 0 has no live neighbour; 2, 3 and 4 make two quads.
    ASSERT_EQ(m_device.m_primitiveCalls, std::vector<std::string>{"RenderPrimitive(9, 8)"});
    EXPECT_EQ(m_device.m_primitives[0][0].y, 2.0f);

    // The ring starts at the next release index: the particle before it is the newest, pinned to the emitter.
    m_device.ClearPrimitives();
    auto ring = LineOfParticles(3, {});
    ring->SetPosition({10.0f, 7.0f, 0.0f});
    ring->SetReleaseRate(0.001f);
    Emitter::SetTimeStep(0.0f);
    ring->Backdate(0.0f);
    ring->SetRenderStyle(Emitter::RenderStyle_Strip);
    ring->Render(m_camera);
    EXPECT_EQ(ring->GetParticleArray()[2].position, mlVector3D(10.0f, 7.0f, 0.0f));

    Emitter empty(true);  // as a factory makes it
    empty.SetRenderStyle(Emitter::RenderStyle_Strip);
    empty.Render(m_camera);
    EXPECT_EQ(m_device.m_primitiveCalls.size(), 1u);
}

TEST_F(ParticleRender, AStripLongerThanOneBatchLosesNoQuad)
{
    const std::pair<int, std::vector<std::string>> cases[] = {
        {16, {"RenderPrimitive(9, 60)"}},
        {17, {"RenderPrimitive(9, 60)", "RenderPrimitive(9, 4)"}},
        {21, {"RenderPrimitive(9, 60)", "RenderPrimitive(9, 20)"}},
    };
    for (const auto& [ribs, calls] : cases)
    {
        m_device.ClearPrimitives();
        auto emitter = LineOfParticles(ribs, {});
        emitter->SetRenderStyle(Emitter::RenderStyle_Strip);
        emitter->Render(m_camera);
        EXPECT_EQ(m_device.m_primitiveCalls, calls) << ribs;
        // Each quad starts at the rib where the one before ended.
        const std::vector<zlPrimitiveVertex> vertices = m_device.AllVertices();
        for (size_t quad = 0; quad < vertices.size() / 4; ++quad)
        {
            EXPECT_EQ(vertices[4 * quad].y, static_cast<float>(quad)) << ribs;
            EXPECT_EQ(vertices[4 * quad + 2].y, static_cast<float>(quad + 1)) << ribs;
        }
    }
}

TEST_F(ParticleRender, VertexFunctionsChooseTheTexturePlaces)
{
    Emitter emitter(2, false);
    Emitter::ParticleBase& particle = emitter.GetParticleArray()[1];
    zlPrimitiveVertex quad[4];

    particle.age = 0.3f;  // the third of eight frames
    Emitter::VertexFunction_8FramesInU(quad, emitter, particle);
    EXPECT_EQ(quad[0].u, 0.25f);
    EXPECT_EQ(quad[3].u, 0.375f);
    EXPECT_EQ(quad[3].v, 1.0f);

    // One spin for every particle, which steps by one radian each call and so comes back every second call.
    Emitter::VertexFunction_Spinning(quad, emitter, particle);
    const float first = quad[0].u;
    Emitter::VertexFunction_Spinning(quad, emitter, particle);
    const float second = quad[0].u;
    Emitter::VertexFunction_Spinning(quad, emitter, particle);
    EXPECT_NEAR(quad[0].u, first, 1e-6f);
    EXPECT_NE(first, second);
    const float spin[2] = {first - 0.5f, second - 0.5f};
    EXPECT_TRUE((std::fabs(spin[0]) < 1e-6f && std::fabs(spin[1] - 0.4207355f) < 1e-5f) ||
                (std::fabs(spin[1]) < 1e-6f && std::fabs(spin[0] - 0.4207355f) < 1e-5f));
    EXPECT_NEAR(quad[0].u + quad[3].u, 1.0f, 1e-6f);

    particle.pad = 3;  // odd place, interior rib
    Emitter::VertexFunction_StripTiling(quad, emitter, particle);
    EXPECT_EQ(quad[0].u, 2.0f / 3.0f);
    EXPECT_EQ(quad[1].v, 1.0f);
}
