/*
 * Exercises the state that the effect manager shares between all effects: the update list, the
 * time step and root-level flag seen during an update, the camera motion kept for each display,
 * and the display list slots. Update walks the list, and changes made by an effect during that
 * walk are held back until it ends, although queries already report them. Camera motion is
 * measured between frames, so a display has to be rendered before a new measurement is made.
 */
#include "EffectTestSupport.h"
#include "ML_Quaternion.h"
#include "RecordingDevice.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_EffectManager.h"
#include "ZL_Camera.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// The manager's state is static, so each test holds a scope object for it instead of creating a
// manager.
class EffectManager : public ::testing::Test
{
protected:
    EffectManagerScope m_manager;
};

}  // namespace

TEST_F(EffectManager, AnUpdateOfAnEmptyListOnlySetsTheTimeStep)
{
    zlxEffectManager::Update(0.25f);
    EXPECT_EQ(zlxEffectBase::s_timeStep, 0.25f);
    EXPECT_TRUE(zlxEffectBase::s_isRootLevel);
}

TEST_F(EffectManager, EditsDuringTheWalkTakeEffectAfterIt)
{
    NotingEffect first;
    NotingEffect removed;
    auto* deleted = new NotingEffect;
    NotingEffect last;
    std::unique_ptr<NotingEffect> made;
    for (NotingEffect* effect : {&first, &removed, deleted, &last})
    {
        zlxEffectManager::AddToUpdateList(effect);
    }
    // Runs while the first effect is being updated, with the other three still ahead in the walk.
    // This is where a list edited in place would lose its position.
    first.m_whileUpdating = [&] {
        made = std::make_unique<NotingEffect>();
        zlxEffectManager::AddToUpdateList(made.get());
        zlxEffectManager::RemoveFromUpdateList(&removed);
        delete deleted;
        // Queries answer as if the edits had already been made, even though the walk still uses
        // the old list.
        EXPECT_TRUE(zlxEffectManager::IsInUpdateList(made.get()));
        EXPECT_FALSE(zlxEffectManager::IsInUpdateList(&removed));
        EXPECT_TRUE(zlxEffectManager::IsInUpdateList(&last));
    };

    zlxEffectManager::Update(0.1f);
    // Removed but not deleted, it is still reached in this walk; the deleted one is not; the new one waits.
    EXPECT_EQ(removed.m_updates, 1);
    EXPECT_EQ(last.m_updates, 1);
    EXPECT_EQ(made->m_updates, 0);

    // Without this the next Update would run the same edits again and delete the same effect
    // twice.
    first.m_whileUpdating = nullptr;
    zlxEffectManager::Update(0.1f);
    EXPECT_EQ(first.m_updates, 2);
    EXPECT_EQ(removed.m_updates, 1);
    EXPECT_EQ(made->m_updates, 1);
    EXPECT_FALSE(zlxEffectManager::IsInUpdateList(&removed));

    // Added and removed again within one walk, an effect stays off; removed and added again, it stays on.
    first.m_whileUpdating = [&] {
        zlxEffectManager::AddToUpdateList(&removed);
        zlxEffectManager::RemoveFromUpdateList(&removed);
        // The last request for an effect decides: add then remove leaves it off, remove then add
        // leaves it on.
        zlxEffectManager::RemoveFromUpdateList(&last);
        zlxEffectManager::AddToUpdateList(&last);
    };
    zlxEffectManager::Update(0.1f);
    EXPECT_FALSE(zlxEffectManager::IsInUpdateList(&removed));
    EXPECT_TRUE(zlxEffectManager::IsInUpdateList(&last));
    zlxEffectManager::RemoveFromUpdateList(&first);
    zlxEffectManager::RemoveFromUpdateList(&last);
    zlxEffectManager::RemoveFromUpdateList(made.get());
}

// The nested group has a grandparent, so it is not at root level. Its world-space effect therefore
// sees the flag as false, while the effect in the group's own space sees true, as does the
// world-space effect that has no group.
TEST_F(EffectManager, EachEffectSeesItsGroupsSpaceAsWorldSpaceOnlyAtRootLevel)
{
    zlSceneNode root;
    auto* parent = new zlSceneNode;
    parent->SetParent(&root, 0);
    auto* nested = new zlxEffectGroup;
    nested->SetParent(parent, 0);
    auto* inWorld = new NotingEffect;
    inWorld->m_inWorldSpace = true;
    auto* inGroup = new NotingEffect;
    nested->AddEffect(inWorld);
    nested->AddEffect(inGroup);
    NotingEffect alone;
    alone.m_inWorldSpace = true;
    for (NotingEffect* effect : {inWorld, inGroup, &alone})
    {
        zlxEffectManager::AddToUpdateList(effect);
    }

    zlxEffectManager::Update(0.1f);
    EXPECT_FALSE(inWorld->m_rootLevelSeen);
    EXPECT_TRUE(inGroup->m_rootLevelSeen);
    EXPECT_TRUE(alone.m_rootLevelSeen);
    zlxEffectManager::RemoveFromUpdateList(&alone);
}

TEST_F(EffectManager, CameraMotionIsMeasuredOncePerFrameOfEachDisplay)
{
    zlPerformanceManager::Startup();
    RecordingDevice device;
    CameraView view;
    view.camera->SetPosition({1.0f, 2.0f, 3.0f});
    // The first request for a display stores its current camera matrix, which later motion is
    // measured against.
    const zlxEffectManager::DisplayInstance& first = zlxEffectManager::GetCurrentDisplayInstance(&view.display);
    EXPECT_EQ(first.display, &view.display);
    EXPECT_EQ(first.cameraMatrix.GetTranslation(), mlVector3D(1.0f, 2.0f, 3.0f));

    // A turn about z and a step: the angular delta is sin(angle) about z.
    const float angle = 0.3f;
    view.camera->SetOrientation(mlQuaternion(mlVector3D(0.0f, 0.0f, 1.0f), angle));
    view.camera->SetPosition({1.5f, 2.0f, 2.0f});
    EXPECT_EQ(zlxEffectManager::GetCurrentDisplayInstance(&view.display).cameraMatrix.GetTranslation(),
              mlVector3D(1.0f, 2.0f, 3.0f));  // still the same frame
    // Rendering starts a new frame for this display. Before it, a request returns the stored
    // matrix however far the camera has moved.
    view.display.Render();
    const zlxEffectManager::DisplayInstance& moved = zlxEffectManager::GetCurrentDisplayInstance(&view.display);
    // The step from (1, 2, 3) to (1.5, 2, 2) is (0.5, 0, -1).
    ExpectNear(moved.cameraDeltaLinear, {0.5f, 0.0f, -1.0f});
    // The sine of 0.3 is about 0.2955, so the angle itself would be the wrong value to expect
    // here.
    ExpectNear(moved.cameraDeltaAngular, {0.0f, 0.0f, std::sin(angle)});

    // Asked again in the same frame, the motion stays as it was measured.
    view.camera->SetPosition({9.0f, 9.0f, 9.0f});
    ExpectNear(zlxEffectManager::GetCurrentDisplayInstance(&view.display).cameraDeltaLinear, {0.5f, 0.0f, -1.0f});
}

// The table has four entries, handed out in the order displays are first asked for. A fifth
// display clears it and takes entry 0, and the next one asked for takes entry 1.
TEST_F(EffectManager, AFifthDisplayForgetsTheOthers)
{
    CameraView views[5];
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_EQ(&zlxEffectManager::GetCurrentDisplayInstance(&views[index].display),
                  &zlxEffectManager::GetCurrentDisplayInstance(&views[0].display) + index);
    }
    const zlxEffectManager::DisplayInstance* table = &zlxEffectManager::GetCurrentDisplayInstance(&views[0].display);
    EXPECT_EQ(&zlxEffectManager::GetCurrentDisplayInstance(&views[4].display), table);
    EXPECT_EQ(&zlxEffectManager::GetCurrentDisplayInstance(&views[1].display), table + 1);
    EXPECT_EQ(table[0].display, &views[4].display);
}

TEST_F(EffectManager, SlotsAndDefaultListsOutsideTheirRangesAreIgnored)
{
    // The test's own address serves as a pointer that is not null. It must be rejected for its
    // slot number and is not a real list, so nothing may call through it.
    zlxEffectManager::SetDisplayList(8, reinterpret_cast<zlxEffectDisplayList*>(this));
    zlxEffectManager::SetDisplayList(-1, reinterpret_cast<zlxEffectDisplayList*>(this));
    zlxEffectManager::SetDefaultDisplayList(static_cast<zlPixelBlendMode>(14), 3);
    // A default is only an index: 3 is stored for additive blending although slot 3 holds no list.
    zlxEffectManager::SetDefaultDisplayList(zlPixelBlend_Additive, 3);
    for (int index = 0; index < zlxEffectManager::c_displayListCount; ++index)
    {
        EXPECT_EQ(zlxEffectManager::GetDisplayList(index), nullptr) << index;
    }
    EXPECT_EQ(zlxEffectManager::GetDisplayList(8), nullptr);
    EXPECT_EQ(zlxEffectManager::GetDefaultDisplayList(zlPixelBlend_Additive), 3);
    // -1 stands for no default list, both for a blend mode out of range and for one that was not
    // set.
    EXPECT_EQ(zlxEffectManager::GetDefaultDisplayList(14), -1);
    EXPECT_EQ(zlxEffectManager::GetDefaultDisplayList(zlPixelBlend_Alpha), -1);
}
