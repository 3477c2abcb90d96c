/*
 * Runs a scene of emitters and sprites for three warm-up frames, then counts allocations over five
 * more and expects none. The effects sit in two groups so that both ways of drawing are covered:
 * straight from a group, and through display lists that the display's Render fills and
 * RenderDisplayLists then draws and empties. The device's vertex and sprite totals are read at the
 * end, because a scene that drew nothing could pass without allocating.
 */
#include "EffectTestSupport.h"
#include "QuietDevice.h"
#include "SceneTestSupport.h"
#include "ZLX_EffectDisplayListArray.h"
#include "ZLX_EffectDisplayListSortingArray.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZLX_Sprite.h"
#include "ZLX_SpriteCylinder.h"
#include "ZLX_SpriteEllipse.h"
#include "ZL_Camera.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
}  // namespace

TEST(EffectAllocation, UpdatingAndDrawingEffectsAllocatesNothingOnceRunning)
{
    const EffectManagerScope manager;
    zlPerformanceManager::Startup();
    QuietDevice device;
    CameraView view;

    // One group drawn directly, one below root level whose effects go to a plain and a sorting list.
    auto* direct = new zlxEffectGroup;
    direct->SetParent(&view.scene, zlSceneNode::c_lastPosition);
    auto* listed = new zlxEffectGroup;
    // With the direct group as parent and the scene as grandparent, this group is off root level
    // even before it gets its offset.
    listed->SetParent(direct, 0);
    listed->SetPosition({0.0f, 1.0f, 0.0f});
    // Twelve effects are made below (eight emitters, one ballistic, three sprites), so even a
    // single list taking all of them stays under 16.
    zlxEffectDisplayListArray plain(16, "plain");
    zlxEffectDisplayListSortingArray sorted(16, "sorted");
    zlxEffectManager::SetDisplayList(0, &plain);
    zlxEffectManager::SetDisplayList(1, &sorted);
    zlxEffectManager::SetDefaultDisplayList(zlPixelBlend_Alpha, 1);
    zlxEffectManager::SetDisplayListMode(zlxEffectManager::DisplayListMode_DisplayLists);
    for (const auto style : {zlxParticleEmitterBase::RenderStyle_Balls, zlxParticleEmitterBase::RenderStyle_Streaks,
                             zlxParticleEmitterBase::RenderStyle_MotionBlur, zlxParticleEmitterBase::RenderStyle_Strip})
    {
        for (zlxEffectGroup* group : {direct, listed})
        {
            auto* emitter = new zlxParticleEmitterBase(40, true);
            emitter->SetPosition({10.0f, 0.0f, 0.0f});
            emitter->SetReleaseVelocity({0.0f, 1.0f, 2.0f});
            emitter->SetReleaseRate(60.0f);
            emitter->SetRenderStyle(style);
            emitter->SetVertexFunction(zlxParticleEmitterBase::VertexFunction_Spinning);
            emitter->SetDisplayListIndex(group == listed ? 0 : -1);
            group->AddEffect(emitter);
        }
    }
    auto* ballistic = new zlxParticleEmitterBallistic;
    zlxParticleEmitterBase(40, false).CloneData(*ballistic);
    ballistic->SetReleaseVelocitySpread(1.0f);
    ballistic->SetAcceleration({0.0f, 0.0f, -9.8f});
    listed->AddEffect(ballistic);
    auto* cylinder = new zlxSpriteCylinder;
    cylinder->SetAxis({0.0f, 0.0f, 1.0f});
    // The element type is spelled out because the three pointers differ in type, and a plain
    // braced list could not be deduced.
    for (zlxSprite* sprite : std::initializer_list<zlxSprite*>{new zlxSprite, cylinder, new zlxSpriteEllipse})
    {
        sprite->SetPosition({10.0f, 0.0f, 0.0f});
        // The sprites name no list of their own, so this blend mode sends them to slot 1, the
        // sorting list.
        sprite->SetPixelBlend(zlPixelBlend_Alpha);
        listed->AddEffect(sprite);
    }

    const auto frame = [&] {
        zlxEffectManager::Update(1.0f / 30.0f);
        view.scene.Update();
        view.camera->Translate(zlSceneNode::TranslationType_Parent, {0.0f, 0.1f, 0.0f});  // for the motion blur
        view.display.Render();
        zlxEffectManager::RenderDisplayLists();
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp)
    {
        frame();
    }
    // Warm-up drawing must not count towards the vertex check at the end.
    device.m_vertices = 0;
    {
        const AllocationCounter counter;
        for (int running = 0; running < 5; ++running)
        {
            frame();
        }
        EXPECT_EQ(AllocationCounter::Count(), 0);
    }
    EXPECT_GT(device.m_vertices, 5 * 4 * 4);
    EXPECT_GT(device.m_batcher.m_sprites, 5 * 2);
}
