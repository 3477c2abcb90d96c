/*
 * Follows an effect group through its life in a scene: keeping its list of effects, stepping them
 * in the scene update, drawing them, merging their bounding volumes, cloning and transforming. In
 * the direct mode the group draws its effects during the display's Render; in the list mode that
 * Render hands them to display lists, and RenderDisplayLists draws them later. Tests read the
 * order of calls from the recording device, and the camera and counters from the noting effects.
 * Root level matters throughout, since below it the camera is converted into the group's own
 * space.
 */
#include "EffectTestSupport.h"
#include "ML_Matrix4x4.h"
#include "ML_MatrixOperations.h"
#include "ZLX_EffectDisplayListArray.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_EffectManager.h"
#include "ZLX_Sprite.h"
#include "ZL_Camera.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
/// A visible node that notes in the device's record that it was drawn.
class MarkerNode : public zlSceneNode
{
public:
    MarkerNode(RecordingDevice& device, const char* name) : m_device(device), m_name(name)
    {
        SetAttribute(zlSceneNodeAttribute_Visible);
    }
    void Render() override { m_device.Mark(m_name); }

private:
    // Held by reference, so the device must outlive the node.
    RecordingDevice& m_device;
    std::string m_name;
};

// Each test starts with one empty group placed directly under the scene without a transform, so at
// root level, and a camera at x = -10.
class EffectGroup : public ::testing::Test
{
protected:
    EffectGroup()
    {
        zlPerformanceManager::Startup();
        m_view.camera->SetPosition({-10.0f, 0.0f, 0.0f});
        m_group = new zlxEffectGroup;
        m_group->SetParent(&m_view.scene, zlSceneNode::c_lastPosition);
    }

    // The group takes over the new effect; the returned pointer is for setting it up and checking
    // it, and must not be deleted while the group is expected to keep the effect.
    NotingEffect* AddNotingEffect(const char* name)
    {
        auto* effect = new NotingEffect;
        effect->m_device = &m_device;
        effect->m_name = name;
        m_group->AddEffect(effect);
        return effect;
    }

    // Members are destroyed in reverse order, so the view with its scene goes first, while the
    // device that nodes and effects point to and the manager scope still exist.
    EffectManagerScope m_manager;
    EffectDevice m_device;
    CameraView m_view;
    zlxEffectGroup* m_group = nullptr;
};
}  // namespace

TEST_F(EffectGroup, KeepsItsEffectsInOrderAndOwnsThem)
{
    EXPECT_EQ(m_group->GetEffect(0), nullptr);
    // An empty group gives null for any index tried here; once it has effects, a negative index
    // gives the first one.
    EXPECT_EQ(m_group->GetEffect(-5), nullptr);
    NotingEffect* a = AddNotingEffect("a");
    NotingEffect* b = AddNotingEffect("b");
    NotingEffect* c = AddNotingEffect("c");
    EXPECT_EQ(m_group->GetEffect(0), a);
    EXPECT_EQ(m_group->GetEffect(-5), a);
    EXPECT_EQ(m_group->GetEffect(2), c);
    EXPECT_EQ(a->GetGroup(), m_group);

    // Removing only unlinks the effect and clears its group. It is not deleted, so b can be used
    // again below.
    m_group->RemoveEffect(b);
    EXPECT_EQ(m_group->GetEffectCount(), 2);
    EXPECT_EQ(m_group->GetEffect(1), c);
    EXPECT_EQ(b->GetGroup(), nullptr);

    // An effect that is not in the group leaves it as it is.
    zlxEffectGroup other;
    m_group->RemoveEffect(b);
    other.AddEffect(b);
    // At this point b belongs to the other group, and asking the wrong group to remove it must
    // disturb neither list.
    m_group->RemoveEffect(b);
    EXPECT_EQ(m_group->GetEffectCount(), 2);
    EXPECT_EQ(other.GetEffectCount(), 1);
    EXPECT_EQ(b->GetGroup(), &other);

    // Added again, or to another group, an effect leaves the list it was in: the effects after it stay there.
    m_group->AddEffect(a);
    EXPECT_EQ(m_group->GetEffectCount(), 2);
    EXPECT_EQ(m_group->GetEffect(1), a);
    // The list is now c, a. As the new last effect, a must have dropped its old link to c, or a
    // walk would go round in a circle.
    EXPECT_EQ(a->GetNext(), nullptr);
    // Moving c to the end gives a, c. Then a leaves from the front for the other group, which
    // leaves c here and makes the other list b, a.
    m_group->AddEffect(c);
    other.AddEffect(a);
    EXPECT_EQ(m_group->GetEffectCount(), 1);
    EXPECT_EQ(m_group->GetFirstEffect(), c);
    EXPECT_EQ(other.GetEffectCount(), 2);
    EXPECT_EQ(other.GetEffect(1), a);

    delete a;  // an effect deleted leaves its group
    EXPECT_EQ(other.GetEffectCount(), 1);
    EXPECT_EQ(other.GetFirstEffect(), b);
}

TEST_F(EffectGroup, IsAtRootLevelWithoutAGrandparentOrATransform)
{
    EXPECT_TRUE(m_group->IsRootLevel());
    m_group->SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(m_group->IsRootLevel());
    // Taking the offset away again makes the added grandparent the sole reason for the next
    // result.
    m_group->SetPosition({0.0f, 0.0f, 0.0f});
    auto* parent = new zlSceneNode;
    parent->SetParent(&m_view.scene, 0);
    m_group->SetParent(parent, 0);
    EXPECT_FALSE(m_group->IsRootLevel());
    zlxEffectGroup alone;
    EXPECT_TRUE(alone.IsRootLevel());
}

TEST_F(EffectGroup, TheSceneUpdateStepsEveryEffectWhileThatPathIsAllowed)
{
    NotingEffect* shown = AddNotingEffect("shown");
    NotingEffect* hidden = AddNotingEffect("hidden");
    // Hiding stops an effect from being drawn but not from being stepped, so its state keeps up
    // with the others.
    hidden->SetHidden(true);
    m_view.scene.Update();
    EXPECT_EQ(shown->m_updates, 1);
    EXPECT_EQ(hidden->m_updates, 1);
    zlxEffectManager::SetAllowUpdateViaSceneTree(false);
    m_view.scene.Update();
    EXPECT_EQ(shown->m_updates, 1);
}

// No display list is set up and the mode is left as the fixture has it, so the group draws during
// the display's Render.
TEST_F(EffectGroup, DrawsItsEffectsItselfInTheDirectMode)
{
    NotingEffect* a = AddNotingEffect("a");
    AddNotingEffect("hidden")->SetHidden(true);
    a->SetPixelBlend(zlPixelBlend_Additive);
    // Any value other than 0 will do: it must be back in the call right after the effect is drawn.
    m_device.m_states[zlRenderState_ZBias] = 3;
    m_view.display.Render();

    const std::vector<std::string> calls = m_device.GetCalls();
    const auto drawn = std::find(calls.begin(), calls.end(), "a");
    // Stops the test here if the effect was not drawn, since the iterator is moved and
    // dereferenced below.
    ASSERT_NE(drawn, calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hidden"), 0);
    EXPECT_EQ(a->m_culls, 1);
    // The z bias is off while effects draw and back after; each effect gets its texture and blend.
    ASSERT_GE(drawn - calls.begin(), 7);
    // The seven calls just before the draw. State 8 appears twice, first as 0 with the default
    // states and then as 4 for this effect, so the effect's own blend has to be applied after the
    // defaults.
    const std::vector<std::string> before(drawn - 7, drawn);
    EXPECT_EQ(before[0], "SetRenderState(24, 0)");
    EXPECT_EQ(before[2], "SetRenderState(8, 0)");
    EXPECT_EQ(before[3], "SetRenderState(4, 2)");
    EXPECT_EQ(before[4], "SetRenderState(7, 1)");
    EXPECT_EQ(before[6], "SetRenderState(8, 4)");
    EXPECT_EQ(*(drawn + 1), "SetRenderState(24, 3)");
    // At root level the camera is the camera node's own transform: looking along +x from x = -10.
    EXPECT_EQ(a->m_lastCamera.row[0], mlVector3D(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(a->m_lastCamera.GetTranslation(), mlVector3D(-10.0f, 0.0f, 0.0f));
}

// The offset takes the group off root level, so its space and world space differ. The world-space
// effect is added first but drawn last, which shows the two passes.
TEST_F(EffectGroup, BelowRootLevelWorldSpaceEffectsDrawInASecondPassThroughTheView)
{
    m_group->SetPosition({0.0f, 5.0f, 0.0f});
    NotingEffect* inWorld = AddNotingEffect("world");
    inWorld->m_inWorldSpace = true;
    NotingEffect* local = AddNotingEffect("local");
    m_view.display.Render();

    EXPECT_EQ(m_device.GetCalls("world").size(), 1u);
    const std::vector<std::string> calls = m_device.GetCalls();
    EXPECT_LT(std::find(calls.begin(), calls.end(), "local"), std::find(calls.begin(), calls.end(), "world"));
    // In the group's space the camera stands 5 lower; the world-space pass uses the camera node itself.
    ExpectNear(local->m_lastCamera.GetTranslation(), {-10.0f, -5.0f, 0.0f});
    ExpectNear(local->m_lastCamera.row[0], {1.0f, 0.0f, 0.0f});
    ExpectNear(local->m_lastCamera.row[1], {0.0f, 1.0f, 0.0f});
    ExpectNear(local->m_lastCamera.row[2], {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(inWorld->m_lastCamera.GetTranslation(), mlVector3D(-10.0f, 0.0f, 0.0f));
}

// Covers the ways an effect can find its list: by its own index, by the default for its blend
// mode, or not at all. An index that names an empty slot counts as having a list, so such an
// effect is neither listed nor drawn by the group.
TEST_F(EffectGroup, InTheListModeEffectsGoToTheirListsAndTheGroupDrawsOnlyWhatHasNone)
{
    zlxEffectManager::SetDisplayListMode(zlxEffectManager::DisplayListMode_DisplayLists);
    zlxEffectDisplayListArray list(8, "effects");
    zlxEffectManager::SetDisplayList(2, &list);
    zlxEffectManager::SetDefaultDisplayList(zlPixelBlend_Additive, 2);
    NotingEffect* own = AddNotingEffect("own");
    own->SetDisplayListIndex(2);
    NotingEffect* byBlend = AddNotingEffect("blend");
    byBlend->SetPixelBlend(zlPixelBlend_Additive);
    NotingEffect* emptySlot = AddNotingEffect("empty slot");
    emptySlot->SetDisplayListIndex(5);
    auto* child = new MarkerNode(m_device, "child");
    child->SetParent(m_group, 0);

    // Every effect has a list: the group is culled as invisible, and its child is still drawn.
    m_view.display.Render();
    // The two entries are own, through its index 2, and blend, through the default for additive
    // blending.
    EXPECT_EQ(list.GetEffectCount(), 2);
    EXPECT_EQ(m_device.GetCalls("own").size(), 0u);
    EXPECT_EQ(m_device.GetCalls("empty slot").size(), 0u);
    EXPECT_EQ(m_device.GetCalls("child").size(), 1u);
    EXPECT_EQ(emptySlot->m_culls, 1);

    m_device.ClearCalls();
    zlxEffectManager::RenderDisplayLists();
    EXPECT_EQ(m_device.GetCalls("own").size(), 1u);
    EXPECT_EQ(m_device.GetCalls("blend").size(), 1u);
    EXPECT_EQ(list.GetEffectCount(), 0);
    // The effect is drawn after the display's Render has ended, yet it still gets the camera that
    // applied when it was listed.
    ExpectNear(own->m_lastCamera.GetTranslation(), {-10.0f, 0.0f, 0.0f});
    ExpectNear(own->m_lastCamera.row[1], {0.0f, 1.0f, 0.0f});

    // One effect without a list makes the group draw itself, and only that effect.
    AddNotingEffect("direct");
    m_device.ClearCalls();
    m_view.display.Render();
    EXPECT_EQ(m_device.GetCalls("direct").size(), 1u);
    EXPECT_EQ(m_device.GetCalls("own").size(), 0u);
    // The second Render filled the list again; this draws and empties it before it goes out of
    // scope.
    zlxEffectManager::RenderDisplayLists();
}

// The group's volume decides for its effects. The camera at x = -10 looks along +x, so a sphere at
// -20 lies 10 behind it and one at 5 lies 15 ahead.
TEST_F(EffectGroup, OutOfViewNothingIsListed)
{
    zlxEffectManager::SetDisplayListMode(zlxEffectManager::DisplayListMode_DisplayLists);
    zlxEffectDisplayListArray list(8, "effects");
    zlxEffectManager::SetDisplayList(0, &list);
    AddNotingEffect("behind")->SetDisplayListIndex(0);
    m_group->SetBoundingVolume(zlBoundingVolume({-20.0f, 0.0f, 0.0f}, 1.0f));
    m_view.display.Render();
    EXPECT_EQ(list.GetEffectCount(), 0);
    m_group->SetBoundingVolume(zlBoundingVolume({5.0f, 0.0f, 0.0f}, 1.0f));
    m_view.display.Render();
    EXPECT_EQ(list.GetEffectCount(), 1);
    list.Clear();
}

// With flags 0 the volume is left alone. 0x80000 merges only when the group has no finite sphere
// yet, while 0x8 replaces even a finite one.
TEST_F(EffectGroup, OptimisingMergesTheEffectsVolumesWhenAsked)
{
    auto* sprite = new zlxSprite;
    sprite->SetPosition({2.0f, 0.0f, 0.0f});
    m_group->AddEffect(sprite);
    auto* far = new zlxSprite;
    far->SetPosition({-2.0f, 0.0f, 0.0f});
    m_group->AddEffect(far);

    zlSceneOptimiser::Optimise(m_group, 0, nullptr);
    EXPECT_FALSE(m_group->GetBoundingVolume().IsSphere());
    zlSceneOptimiser::Optimise(m_group, 0x80000, nullptr);
    const zlBoundingVolume& merged = m_group->GetBoundingVolume();
    ASSERT_TRUE(merged.IsSphere());
    EXPECT_TRUE(merged.Contains(sprite->GetBoundingVolume()));
    EXPECT_TRUE(merged.Contains(far->GetBoundingVolume()));
    // The sprites stand at x = 2 and x = -2, so a sphere around both centres needs a radius of at
    // least 2. The limit leaves 1.5 for their own size and catches a merge that is far too loose.
    EXPECT_LT(merged.GetSphereRadius(), 3.5f);

    m_group->SetBoundingVolume(zlBoundingVolume({0.0f, 0.0f, 0.0f}, 100.0f));
    zlSceneOptimiser::Optimise(m_group, 0x80000, nullptr);  // a finite sphere is kept
    EXPECT_EQ(m_group->GetBoundingVolume().GetSphereRadius(), 100.0f);
    zlSceneOptimiser::Optimise(m_group, 0x8, nullptr);
    EXPECT_LT(m_group->GetBoundingVolume().GetSphereRadius(), 3.5f);
}

TEST_F(EffectGroup, ACloneHasCopiesOfTheEffectsInPlaceOfItsOwn)
{
    auto* sprite = new zlxSprite;
    sprite->SetPosition({1.0f, 2.0f, 3.0f});
    sprite->SetDepthBias(0.5f);
    m_group->AddEffect(sprite);
    // This effect cannot be copied, so cloning passes over it and the target ends up with one
    // effect although the source has two.
    AddNotingEffect("no factory");

    zlxEffectGroup target;
    target.AddEffect(new zlxSprite);
    target.AddEffect(new zlxSprite);
    m_group->CloneData(target);
    ASSERT_EQ(target.GetEffectCount(), 1);
    // The cast checks that the copy has the sprite's real type and is not just a plain base
    // effect.
    const auto* copy = dynamic_cast<const zlxSprite*>(target.GetEffect(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sprite);
    EXPECT_EQ(copy->GetPosition(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->GetDepthBias(), 0.5f);
    EXPECT_EQ(copy->GetGroup(), &target);
    // In the source the sprite is followed by another effect. The copy must not carry that link
    // over, or the target's list would run into the source's.
    EXPECT_EQ(copy->GetNext(), nullptr);
}

TEST_F(EffectGroup, TransformingMovesTheEffects)
{
    auto* sprite = new zlxSprite;
    sprite->SetPosition({1.0f, 0.0f, 0.0f});
    sprite->SetRadius(2.0f);
    m_group->AddEffect(sprite);
    m_group->TransformCoordinates(mlTransform(mlQuaternion(), {0.0f, 0.0f, 1.0f}, 3.0f));
    // The scale comes before the translation: (1, 0, 0) times 3 plus (0, 0, 1) gives (3, 0, 1).
    // The other order would give z = 3. The radius is only scaled, from 2 to 6.
    EXPECT_EQ(sprite->GetPosition(), mlVector3D(3.0f, 0.0f, 1.0f));
    EXPECT_EQ(sprite->GetRadius(), 6.0f);
}
